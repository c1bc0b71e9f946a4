/*
 * Turns clicks on an attribute toggle into batch commands. The index picks one table row, which
 * supplies the tooltip, both icons and the command text; an index outside the table leaves the
 * button without them. Both click handlers end in send, which looks the command up again and
 * raises action afterwards.
 */
#include "inspector/Attributecheckbox2.h"

#include "foundation/Exc.h"
#include "inspector/InspectorShell.h"
#include "resources/ProjectPictures.h"

#include <exception>

namespace {

struct AttributeButton {
    const char* tooltip;
    PictureRef (*symbol)();
    PictureRef (*mixedSymbol)();
    const char* command;
};

// Rows are found by position, so their order must follow the index constants of the class, with
// one row for each index below kButtons.
constexpr AttributeButton kAttributeButtons[] = {
    {"Locked", XBschloss, XBMIXschloss, "Lock"},
    {"Stationery Pad", XBstationery, XBMIXstationery, "Set stationary"},
    {"Custom Icon", XBcustomicon, XBMIXcustomicon, "Custom icon"},
    {"Invisible", XBinvisible, XBMIXinvisible, "Invisible"},
    {"Hide extension", XBextension, XBMIXextension, "Extension visible"},
};

}

Attributecheckbox2::Attributecheckbox2(int index, QWidget* parent)
    : TembryButton(parent)
    , m_index(index)
{
    events.action = [this] { send(value()); };
    events.actionoption = [this] { send(!value()); };
}

Attributecheckbox2::~Attributecheckbox2() = default;

QString Attributecheckbox2::command() const
{
    if (m_index < 0 || m_index >= kButtons)
        return {};
    return QString::fromLatin1(kAttributeButtons[m_index].command);
}

void Attributecheckbox2::open()
{
    setButtonType(3);
    setToggles(true);
    try {
        if (m_index >= 0 && m_index < kButtons) {
            const AttributeButton& button = kAttributeButtons[m_index];
            setBalloonhelp(QString::fromLatin1(button.tooltip));
            setMaskIcon(button.symbol());
            setMixedMaskicon(button.mixedSymbol());
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Attributecheckbox2.Open"));
    }
    // A failed icon or tooltip is reported above, and the button still opens.
    TembryButton::open();
    emit opened();
}

void Attributecheckbox2::send(bool flag)
{
    try {
        const QString text = command();
        if (!text.isEmpty())
            InspectorShell::current().MfileExeBatchBool(text, flag);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Attributecheckbox2.Action"));
    }
    // Raised even when the index has no command or sending it threw.
    emit action();
}
