/*
 * Maps label numbers to swatches and names through one table, and hands the writing of a label to
 * SFolderitem. The colour and name lookups check the number first, so one outside the table gives
 * black or an empty name.
 */
#include "filesystem/Labels.h"

#include "filesystem/SFolderitem.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"

#include <array>

namespace Labels {

namespace {

struct Label {
    QRgb swatch;
    const char* name;     // as the Finder names it; Linux desktops have no names of their own
};

// The position in the table is the label number, so the order must stay as it is: kLabels[2] is
// Green.
constexpr std::array<Label, 8> kLabels = {{
    {0xF2F2F2, "None"},
    {0x7F7F7F, "Gray"},
    {0x96D100, "Green"},
    {0xD778FF, "Purple"},
    {0x0099FF, "Blue"},
    {0xFFEA00, "Yellow"},
    {0xFF2837, "Red"},
    {0xFFBC11, "Orange"},
}};

bool isLabel(int label)
{
    return label >= 0 && label < int(kLabels.size());
}

}

int MLabel(const FolderItem& item, int label)
{
    try {
        // The number is not checked here: csetFinderLabel keeps the old label for one outside 0 to
        // 7.
        return SFolderitem(item).csetFinderLabel(label);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MLabel"));
        return SFolderitem::kNoWorkingObject;
    }
}

QColor MgetLabelcolor(int label)
{
    return QColor::fromRgb(isLabel(label) ? kLabels[std::size_t(label)].swatch : 0x000000);
}

QString MgetLabelname(int label)
{
    globalrunning::ccc(QStringLiteral("••label ") + QString::number(label));
    return isLabel(label) ? QString::fromLatin1(kLabels[std::size_t(label)].name) : QString();
}

}
