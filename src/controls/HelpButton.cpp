#include "controls/HelpButton.h"

#include "controls/TembryThemes.h"
#include "foundation/Exc.h"
#include "foundation/Help.h"
#include "desktop/SystemIcons.h"
#include "resources/ProjectPictures.h"

#include <QPainter>

namespace {

constexpr int kIconSide = 16;

}

HelpButton::HelpButton(QWidget* parent)
    : TembryButton(parent)
{
    TembryButton::events.open = [this] { opened(); };
    TembryButton::events.action = [this] { Help::MSHowHelp(m_hs); };
}

HelpButton::~HelpButton() = default;

void HelpButton::opened()
{
    if (events.open)
        events.open();
    setButtonType(kRoundButton);
    setUsetransBack(true);
}

PictureRef HelpButton::getMIcon()
{
    // Looked up as the button is first drawn, not as it is made: the first look at the desktop's
    // icon theme reads the theme's whole index, and a window made at start is drawn only after
    // the start has answered whoever called.
    if (!m_iconLookedUp) {
        m_iconLookedUp = true;
        lookUpIcon();
    }
    return TembryButton::getMIcon();
}

void HelpButton::lookUpIcon()
{
    const QIcon help = SystemIcons::forTypeAndCreator(QStringLiteral("help"), QStringLiteral("MACS"));
    if (help.isNull()) {
        // Without a desktop icon theme the button would be a blank disc: the program's own
        // help picture stands in, in its own colours (a shape in one colour would lose the
        // question mark inside the disc).
        setIcon(builtInHelpIcon());
        return;
    }
    PictureRef picture = newPicture(kIconSide, kIconSide);
    picture->graphics().withPainter([&](QPainter& p) { help.paint(&p, QRect(0, 0, kIconSide, kIconSide)); });
    setMaskIcon(picture);
}

PictureRef HelpButton::builtInHelpIcon()
{
    try {
        const PictureRef drawn = Xhilfe();
        if (!drawn)
            return nullptr;
        PictureRef picture = newPicture(kIconSide, kIconSide);
        picture->graphics().drawPicture(*drawn, 0, 0, kIconSide, kIconSide, 0, 0, drawn->width(), drawn->height());
        return picture;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HelpButton.builtInHelpIcon"));
        return nullptr;                          // the round shape alone
    }
}
