#include "controls/HelpButton.h"

#include "controls/TembryThemes.h"
#include "foundation/Help.h"
#include "platform/SystemIcons.h"

#include <QPainter>

namespace {

constexpr int kIconSide = 16;

}

HelpButton::HelpButton(QWidget* parent)
    : TembryButton(parent)
{
    TembryButton::events.open = [this] { opened(); };
    TembryButton::events.action = [this] { Help::MSHowHelp(hs); };
}

HelpButton::~HelpButton() = default;

void HelpButton::opened()
{
    if (events.open)
        events.open();
    ButtonType = kRoundButton;
    usetransBack = true;
    const QIcon help = SystemIcons::forTypeAndCreator(QStringLiteral("help"), QStringLiteral("MACS"));
    if (help.isNull())
        return;                                  // the round shape alone
    PictureRef picture = newPicture(kIconSide, kIconSide);
    picture->graphics().withPainter([&](QPainter& p) { help.paint(&p, QRect(0, 0, kIconSide, kIconSide)); });
    MaskIcon = picture;
}
