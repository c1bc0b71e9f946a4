/*
 * Draws a button from one picture and derives its hover and pressed looks by shifting that
 * picture's colours pixel by pixel. Mouse events pick the look: entering builds the hover picture,
 * pressing builds the darker one and then runs the menu callback, and leaving or releasing goes
 * back to rest. The look state and the buffer work as a pair, since painting uses the buffer for
 * any look but the normal one. The submenu getters build a fresh menu on each call and pass its
 * ownership to the caller.
 */
#include "commands/CMorebutts.h"

#include "commands/HCContext.h"
#include "controls/HCMenu.h"
#include "foundation/Exc.h"
#include "multimedia/Graphics.h"
#include "resources/ProjectPictures.h"

#include <QPainter>

#include <algorithm>
#include <exception>

namespace {

// Adds a signed step to each channel, stops at 0 and 255 and keeps alpha. A red of 240 raised by
// 30 gives 255, not a wrapped 14.
QRgb shifted(QRgb color, int red, int green, int blue)
{
    return qRgba(std::clamp(qRed(color) + red, 0, 255), std::clamp(qGreen(color) + green, 0, 255),
                 std::clamp(qBlue(color) + blue, 0, 255), qAlpha(color));
}

}

CMorebutts::CMorebutts(QWidget* parent)
    : TTcanvas2(parent)
{
}

CMorebutts::~CMorebutts() = default;

QRgb CMorebutts::hoverColor(QRgb color)
{
    return shifted(color, 30, 30, 20);
}

QRgb CMorebutts::pressedColor(QRgb color)
{
    // White is the picture's see-through ground and stays so.
    if ((color & 0x00FFFFFFu) == 0x00FFFFFFu)
        return color;
    // For example (20, 200, 255) becomes (0, 140, 215).
    return shifted(color, -60, -60, -40);
}

void CMorebutts::open()
{
    try {
        EIconID1 = icon471();
        setBalloonhelp(QStringLiteral("Others..."));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CMorebutts.Open"));
    }
}

void CMorebutts::paint(Graphics& g)
{
    try {
        if (m_look != Look::Normal && buffer) {
            g.drawPicture(*buffer, 0, 0);
            return;
        }
        if (EIconID1) {
            EIconID1->setTransparent(1);
            g.drawPicture(*EIconID1, 0, 0);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CMorebutts.Paint"));
    }
}

void CMorebutts::makeLook(QRgb (*step)(QRgb))
{
    // At least 1 by 1, so a button without a size yet still gets a picture to work on.
    buffer = std::make_shared<Picture>(std::max(width(), 1), std::max(height(), 1));
    buffer->setTransparent(1);
    if (EIconID1)
        buffer->graphics().drawPicture(*EIconID1, 0, 0);
    // With 32 bits per pixel each scan line can be walked as an array of QRgb.
    QImage pixels = buffer->pixels().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            line[x] = step(line[x]);
    }
    buffer->graphics().withPainter([&](QPainter& painter) {
        // Replaces the pixels outright; the default mode would blend partly transparent ones over
        // the unshifted picture.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, pixels);
    });
}

void CMorebutts::Mbuttnormal()
{
    try {
        // The row asks the button to rest on every display of an item, once a second while the
        // selection is followed; drawn again at rest it would change no pixel.
        if (m_look == Look::Normal)
            return;
        // Reset even while hidden, so the next paint uses the plain picture and not the buffer.
        m_look = Look::Normal;
        if (isVisible() && EIconID1)
            redraw();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CMorebutts.Mbuttnormal"));
    }
}

void CMorebutts::MbuttMouseover()
{
    try {
        makeLook(&CMorebutts::hoverColor);
        // Set only once the picture is made, so a throw in makeLook leaves the state as it was.
        m_look = Look::Hover;
        redraw();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CMorebutts.MbuttMouseover"));
    }
}

void CMorebutts::MbuttMousedown()
{
    try {
        makeLook(&CMorebutts::pressedColor);
        m_look = Look::Pressed;
        redraw();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CMorebutts.MbuttMousedown"));
    }
}

// Does nothing until a callback has been set.
void CMorebutts::MShowMenu()
{
    if (NshowMenu)
        NshowMenu();
}

std::unique_ptr<HCMenu> CMorebutts::mgetjpegmenu(bool enable)
{
    return HCContext().LosslessJPEGTransMenu(enable);
}

std::unique_ptr<HCMenu> CMorebutts::mgetitemmenu()
{
    return HCContext().itemmenu();
}

std::unique_ptr<HCMenu> CMorebutts::mgetshellmenu()
{
    return HCContext().shellmenu();
}

void CMorebutts::MouseEnter()
{
    vis = true;
    Estate = QStringLiteral("over");
    MbuttMouseover();
    refresh();
}

void CMorebutts::MouseExit()
{
    Estate = QStringLiteral("norm");
    Mbuttnormal();
    refresh();
}

bool CMorebutts::MouseDown(int X, int Y)
{
    Q_UNUSED(X) Q_UNUSED(Y)
    try {
        // The base has already put the tooltip away.
        MbuttMousedown();
        refresh();
        // Comes after the pressed look is made and a refresh requested, so the menu is run from a
        // button already in that state.
        MShowMenu();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CMorebutts.MouseDown"));
    }
    return true;
}

// Rests the button even if the pointer is still over it; the hover look returns with the next
// MouseEnter, and Estate is left alone.
void CMorebutts::mouseUp(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    Mbuttnormal();
    refresh();
}
