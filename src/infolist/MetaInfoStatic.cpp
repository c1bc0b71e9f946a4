#include "infolist/MetaInfoStatic.h"

#include "formats/MacRoman.h"
#include "foundation/Exc.h"
#include "infolist/InfoListboxModul.h"
#include "metadata/TembryMovieManager.h"
#include "settings/Masse.h"

#include <QByteArray>
#include <QFont>
#include <QPalette>

#include <exception>

namespace {

constexpr int kFirstIptcRow = 80;
constexpr int kFirstQtudRow = 130;
constexpr int kQtudMaxChars = 255;
const QChar CR(13);
const QChar Q(34);

struct IptcField {
    const char* standardName;
    const char* title;
    int dataset;
    int maxChars;   // 0: the urgency note instead
    bool multiple;
    bool warning;
};
const IptcField kIptcFields[] = {
    {"Caption", "Caption", 120, 2000, false, false},
    {"Writer", "Writer", 122, 32, true, true},
    {"Headline", "Headline", 105, 256, false, false},
    {"Instructions", "Special Instructions", 40, 256, false, false},
    {"Keywords", "Keywords", 25, 64, true, false},
    {"Category", "Category", 15, 3, false, false},
    {"Sup. Category", "Supplemental Category", 20, 32, true, false},
    {"Urgency", "Urgency", 10, 0, false, false},
    {"By-Line", "By-line", 80, 32, true, true},
    {"By-Line Title", "By-line title", 85, 32, true, true},
    {"Credit", "Credit", 110, 32, false, false},
    {"Source", "Source", 115, 32, false, false},
    {"Object Name", "Object Name", 5, 64, false, false},
    {"Date Created", "Date Created", 55, 8, false, false},
    {"City", "City", 90, 32, false, false},
    {"Prov./State", "Province/State", 95, 32, false, false},
    {"Country", "Country/Primary Location Name", 101, 64, false, false},
    {"O .Trans. Ref.", "Original Transmission Reference", 103, 32, false, false},
    {"Copyright", "Copyright Notice", 116, 128, false, false},
    {"URL", "URL", 130, 256, false, false},
};

const QString kUrgencyNote = QStringLiteral("Numbers from 1 to 8, 5 means \"normal\".");

QString typeText(std::uint32_t type)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(type >> (24 - 8 * i));
    return MacRoman::decode(bytes);
}

}

MetaInfoStatic::MetaInfoStatic(QWidget* parent)
    : QLabel(parent)
{
    QFont font(Masse::EsystemFont);
    font.setPointSize(Masse::Esystemfontsize);
    setFont(font);
    setWordWrap(true);
}

QString MetaInfoStatic::description(const QString& name, int row)
{
    QString heading;
    QString titleLine;
    bool multiple = false;
    bool warning = false;
    int maxChars = 0;
    bool urgency = false;
    if (row >= kFirstIptcRow && row <= InfoListboxModul::klastIPTC) {
        const QString standard = row < static_cast<int>(InfoListboxModul::EEinfoBezeichnerStandard.size())
                                     ? InfoListboxModul::EEinfoBezeichnerStandard[row]
                                     : QString();
        for (const IptcField& field : kIptcFields) {
            if (standard.compare(QLatin1String(field.standardName), Qt::CaseInsensitive) != 0)
                continue;
            heading = QStringLiteral("Meta data IPTC");
            titleLine = QStringLiteral("( %1, # %2 )").arg(QLatin1String(field.title)).arg(field.dataset);
            multiple = field.multiple;
            warning = field.warning;
            maxChars = field.maxChars;
            urgency = field.maxChars == 0;
            break;
        }
        if (heading.isEmpty())
            return QStringLiteral("-");
    } else if (row >= kFirstQtudRow && row <= InfoListboxModul::klastqtud) {
        heading = QStringLiteral("Meta data QT user data");
        const auto index = static_cast<std::size_t>(row - kFirstQtudRow);
        if (index < TembryMovieManager::QTUDTags.size())
            titleLine = QStringLiteral("User data type: ") + typeText(TembryMovieManager::QTUDTags[index]);
        multiple = true;
        maxChars = kQtudMaxChars;
    } else {
        return QStringLiteral("Click on a Quicktime or IPTC field to get information");
    }

    QString text = heading + QStringLiteral(": ") + CR + CR;
    if (!name.isEmpty())
        text += Q + name + Q + CR;
    if (!titleLine.isEmpty())
        text += titleLine + CR + CR;
    if (multiple) {
        text += QStringLiteral("Multiple occurence possible: Yes") + CR;
        if (warning)
            text += QStringLiteral("(Some Applications do not support multiple occurences in this field!)") + CR;
        text += QStringLiteral("Separator: ") + Q + QStringLiteral(", ") + Q + QStringLiteral("  ( comma+space )") + CR + CR;
        text += QStringLiteral("(Return will be converted)") + CR + CR;
    }
    if (urgency)
        text += kUrgencyNote + CR;
    else if (maxChars != 0)
        text += QStringLiteral("Max char: ") + QString::number(maxChars) + CR;
    return text;
}

void MetaInfoStatic::SHowiptcinfo(const QString& name, int row, const QString& extra)
{
    Q_UNUSED(extra)
    try {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
        currfieldnum = row;
        currfieldname = name;
        // The label breaks lines at newlines; the description keeps its carriage returns.
        setText(description(name, row).replace(QChar(13), QChar(10)));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaInfoStatic.SHowiptcinfo"));
    }
}
