/*
 * Shows the message alert with a check box under the text and returns both the button and the
 * box's state. The box reports into gcheck as it is toggled, and Mshowmodal copies that to the
 * caller once runModal has ended.
 */
#include "windows/dialog4.h"

#include "controls/Pushbutton12p.h"
#include "controls/selfresizeableTextCanvas.h"
#include "foundation/Exc.h"
#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

#include <QCheckBox>

namespace {

constexpr int kDesignHeight = 168;
constexpr int kCheckBoxTop = 145;

}

// Takes the same two position variables as dialog2, so the two alerts share them.
dialog4::dialog4()
    : AlertWindow({420, kDesignHeight, 123, 310, 205, 79, QRect(24, 8, 64, 64), "caut", true},
                  &Masse::dialog1x, &Masse::dialog1y)
{
    c1 = new selfresizeableTextCanvas(this);
    c1->setObjectName(QStringLiteral("c1"));
    c1->setGeometry(106, 8, 305, 105);
    checkbox1 = new QCheckBox(QStringLiteral("Don't show this message again"), this);
    checkbox1->setObjectName(QStringLiteral("checkbox1"));
    checkbox1->setGeometry(5, kCheckBoxTop, 248, 20);
    ControlFonts::setTextSize(checkbox1, 11);
    ControlFonts::setTextFont(checkbox1, Masse::EsystemFont);
    connect(checkbox1, &QCheckBox::toggled, this, [this](bool on) { gcheck = on; });
}

dialog4::~dialog4() = default;

void dialog4::setbutts(const QString& caption1, const QString& caption2, const QString& caption3,
                       const QString& message)
{
    fillMessage(*c1, caption1, caption2, caption3, message);
}

int dialog4::Mshowmodal(const QString& caption1, const QString& caption2, const QString& caption3,
                        const QString& message, bool& checkState)
{
    // Marks how far the call came: a throw out of runModal is reported as "mshowmodal 2".
    int step = 0;
    try {
        step = 1;
        setbutts(caption1, caption2, caption3, message);
        step = 2;
        const int button = runModal();
        step = 3;
        checkState = gcheck;
        return button;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("mshowmodal ") + QString::number(step));
        return 0;
    }
}

// Keeps the box's top 168 - 145 = 23 pixels above the bottom edge: at height 200 it stands at 177.
void dialog4::bottomMoved(int height)
{
    checkbox1->move(checkbox1->x(), height - (kDesignHeight - kCheckBoxTop));
}
