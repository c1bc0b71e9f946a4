/*
 * Draws and operates a button whose kind number selects its face, icon placement and caption
 * layout. Setters and mouse handlers change the state fields and ask for a repaint; draw then
 * reads them and paints in layers: theme face, tint, arrows, icon, caption, and last the hover and
 * press shading. A press sets m_state to 2 and a release sets it back to 1, raising the action of
 * the held modifier if the pointer is inside. open has to run first, since it derives the resting
 * state and the modifier polling from the button's settings.
 */
#include "controls/TembryButton.h"
#include "controls/ButtonIconTint.h"

#include "controls/QuickdrawTextModul.h"
#include "controls/TembryThemes.h"
#include "foundation/Exc.h"
#include "foundation/NilObjectException.h"
#include "desktop/KeyTracker.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <algorithm>
#include <exception>

namespace {

// A kind number not listed here gets the full control rectangle in drawFace and is passed to the
// theme unchanged.
enum Kind {
    kPush = 0,
    kCheck = 1,
    kArrowKind = 4,
    kPopup = 5,
    kListHeader = 10,
    kRoundedBevel = 15,
    kPlain = -1,
    kDarkening = 50,
    kSample = 51,
    kPlain57 = 57,
    kGroupBox = 100,
    kGroupFrame = 101,
};

const QColor kDisabledInk(130, 130, 130);

QColor grey(int n)
{
    return QColor(n, n, n);
}

// The blue appearance, as the first start step read it from the desktop.
bool blueAppearance()
{
    return Masse::Eaquacolor == 2;
}

// Where and how the caption of a kind is drawn: x, baseline, wrap width (0: none).
struct CaptionPlace {
    int x;
    int baseline;
    int wrap;
};

}

TembryButton::TembryButton(QWidget* parent)
    : TTcanvas2(parent)
{
}

TembryButton::~TembryButton() = default;

// Column 0 and row 0 count as outside: in a button 40 wide, x from 1 to 39 is inside.
bool TembryButton::inside(int x, int y) const
{
    return x >= 1 && x <= width() - 1 && y >= 1 && y <= height() - 1;
}

// The first match wins, and a modifier whose m_hasmodkey flag is off is passed over. With Command
// and Shift held and only m_hasmodkey4 set, the result is 4. mouseUp uses the result as an index
// into its handlers, so the numbering must match that table.
int TembryButton::heldModifier() const
{
    const KeyTracker& keys = KeyTracker::current();
    if (m_hasmodkey1 && keys.commandKey())
        return 1;
    if (m_hasmodkey2 && keys.optionKey())
        return 2;
    if (m_hasmodkey3 && keys.controlKey())
        return 3;
    if (m_hasmodkey4 && keys.shiftKey())
        return 4;
    return 0;
}

void TembryButton::redraw()
{
    if (isVisible())
        Canvas::redraw();
}

void TembryButton::setCaption(const QString& s)
{
    m_caption = s;
    refresh();
}

// A button's own visibility, not its window's: a button of a window not shown yet, or
// parked, is still set.
void TembryButton::setvisible(bool on)
{
    // The two are equal exactly when a change is needed: hidden and wanted visible, or not hidden
    // and wanted hidden.
    if (isHidden() == on)
        setVisible(on);
}

void TembryButton::enable(bool on)
{
    // A hidden button drops the request and does not remember it, so show the button before
    // changing its enabled state.
    if (!isHidden() && isEnabled() != on)
        setEnabled(on);
}

// 1 means on, -1 means mixed and any other number means off. A mixed button also has m_value true,
// so it is drawn as on, with m_mixedMaskicon where there is one.
void TembryButton::setValue(int v)
{
    m_mixed = false;
    if (isHidden())
        return;
    if (v == -1) {
        m_mixed = true;
        m_value = true;
    } else {
        m_value = v == 1;
    }
    if (m_dontrefresh)
        redraw();
    else
        refresh();
}

PictureRef TembryButton::getMIcon()
{
    if (m_mixed && m_mixedMaskicon)
        return m_mixedMaskicon;
    return m_maskIcon;
}

PictureRef TembryButton::getmaskicon()
{
    if (m_gin) {
        // Index 0 is a filler that keeps the indexes equal to the modifier numbers 1 to 4. Unlike
        // heldModifier, the loop skips a held modifier that has no picture and tries the next,
        // ending at the normal icon.
        const PictureRef byModifier[] = {nullptr, m_maskicon1, m_maskicon2, m_maskicon3, m_maskicon4};
        const KeyTracker& keys = KeyTracker::current();
        const bool held[] = {false, m_hasmodkey1 && keys.commandKey(), m_hasmodkey2 && keys.optionKey(),
                             m_hasmodkey3 && keys.controlKey(), m_hasmodkey4 && keys.shiftKey()};
        for (int k = 1; k <= 4; ++k)
            if (held[k] && byModifier[k])
                return byModifier[k];
    }
    return getMIcon();
}

// Acts only when the held modifier differs from the one seen at the last call, so it can be called
// repeatedly without needless repaints.
void TembryButton::checkstate()
{
    const int k = heldModifier();
    if (k != m_oldkeyd) {
        showTTnow();
        refresh();
    }
    m_oldkeyd = k;
}

void TembryButton::DrawMask(const QColor& c, const QColor& m, Graphics& g)
{
    try {
        TembryThemes::wash(c, m, g, 0);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryButton.DrawMask"));
    }
}

void TembryButton::DrawDarker(const QColor& m, Graphics& g)
{
    DrawMask(Qt::black, m, g);
}

void TembryButton::DrawLighter(const QColor& m, Graphics& g)
{
    DrawMask(Qt::white, m, g);
}

void TembryButton::DrawColor(const QColor& c, const QColor& m, Graphics& g)
{
    // Opaque black stands for no colour here, which is why DrawDarker calls DrawMask directly.
    if (c.rgb() != QColor(Qt::black).rgb())
        DrawMask(c, m, g);
}

// The tint comes from m_coloringIcon, and c has no influence on it. A theme bevel drawn into the
// picture's mask confines the tint to the shape of a button.
void TembryButton::colorme(const QColor& c, Graphics& g)
{
    Q_UNUSED(c);
    try {
        if (!m_coloringIcon || !TembryThemesModul::SThemes)
            return;
        Picture colouring(g.width(), g.height());
        colouring.graphics().drawPicture(*m_coloringIcon, 0, 0);
        Picture bevel(g.width(), g.height());
        TembryThemesModul::SThemes->DrawThemebuttonTB(&bevel.graphics(), 3, 1, 1, 0, 0, 0, g.width(), g.height());
        colouring.mask().graphics().drawPicture(bevel, 0, 0);
        g.drawPicture(colouring, 0, 0);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryButton.colorme"));
    }
}

void TembryButton::DrawSample(int v, int s, Graphics& g)
{
    const int W = g.width();
    const int H = g.height();
    if (v == 1) {
        // When the button is on and the picture for the current appearance is not set, no sample
        // is drawn; m_sample does not step in.
        const PictureRef on = blueAppearance() ? m_sampleMDb : m_sampleMDg;
        if (on) {
            // The on-pictures take their source size from Sample: owners set all three together.
            if (!m_sample)
                throw NilObjectException("sample picture missing");
            g.drawPicture(*on, 0, 0, W, H, 0, 0, m_sample->width(), m_sample->height());
        }
    } else if (m_sample) {
        g.drawPicture(*m_sample, 0, 0, W, H, 0, 0, m_sample->width(), m_sample->height());
    }
    // The line changes tone at half height: with H 20 the first tone runs from y 1 to 10 and the
    // second from 10 to 18. Both are darker while the button is on.
    const auto twoTone = [&](int x) {
        g.setForeColor(m_value ? QColor(150, 150, 150) : QColor(210, 210, 220));
        g.drawLine(x, 1, x, H / 2);
        g.setForeColor(m_value ? grey(100) : grey(180));
        g.drawLine(x, H / 2, x, H - 2);
    };
    if (m_drawRightLine)
        twoTone(W - 1);
    if (m_drawleftline)
        twoTone(0);
    g.setForeColor(QColor(120, 130, 149));
    if (m_drawrightend)
        g.drawLine(W - 1, 0, W - 1, H);
    if (m_drawleftend)
        g.drawLine(0, 0, 0, H);
    if (s == 2)
        DrawDarker(grey(240), g);
    if (!isEnabled())
        DrawLighter(grey(150), g);
}

// Needs SThemes to be set, which draw checks before calling. The rectangles for the theme are
// offset by the control's position L and T, while the lines drawn directly on g start from 0.
void TembryButton::drawFace(Graphics& g, int S, int V)
{
    TembryThemes& themes = *TembryThemesModul::SThemes;
    const int W = width();
    const int H = height();
    const int L = left();
    const int T = top();
    const int adornment = m_buttonType == kArrowKind ? 256 : 0;
    // The two kinds with a check box pass their real value, or the mark would not follow it. For
    // the others m_hasdarkmd forces 0, so such a button keeps its off face even when on.
    const int faceValue = (m_buttonType == kCheck || m_buttonType == kGroupBox) ? V : (m_hasdarkmd ? 0 : V);

    QRect rect;               // left, top, right, bottom as the theme takes them
    bool themeFace = true;
    switch (m_buttonType) {
    case kPush: {
        // A standard button has a fixed face height of 20, or 18 when small, whatever the
        // control's height. Otherwise the face ends 2 above the control's bottom: T 10 and H 30
        // give 38.
        const int bottom = m_standardbutt ? (m_small ? T + 18 : T + 20) : T + H - 2;
        rect.setCoords(L + 1, T, L + W - 1, bottom);
        break;
    }
    case kCheck:
        g.clearRect(0, 0, g.stringWidth(m_caption) + 20, 20);
        rect.setCoords(L, T, L + 20, T + 20);
        break;
    case kArrowKind:
        rect.setCoords(L, T, L + W + 10, T + H + 10);
        break;
    case kPopup:
        rect.setCoords(L, T, L + W, T + H - 1);
        break;
    case kListHeader:
        rect.setCoords(L - 1, T, L + W + 14, T + H);
        break;
    case kGroupBox:
        g.setForeColor(isEnabled() ? grey(100) : grey(200));
        g.drawRect(0, 14, W - 1, H - 15);
        // Must follow the frame: it erases the stretch of the top line that would run behind the
        // check box and the title.
        g.clearRect(15, 0, g.stringWidth(m_caption) + 35, 20);
        rect.setCoords(L + 20, T, L + 40, T + 20);
        break;
    case kGroupFrame: {
        g.setForeColor(isEnabled() ? grey(100) : grey(200));
        // The top line is drawn in two pieces around this gap. A caption 60 wide leaves x 15 to
        // 105 open; drawCaption draws nothing for this kind.
        const int gap = g.stringWidth(m_caption) + 45;
        g.drawLine(0, 11, 15, 11);
        g.drawLine(0, 11, 0, H);
        g.drawLine(0, H - 1, W, H - 1);
        g.drawLine(gap, 11, W, 11);
        g.drawLine(W - 1, 11, W - 1, H);
        themeFace = false;
        break;
    }
    case kDarkening:
    case kSample:
    case kPlain57:
    case kPlain:
        themeFace = false;
        break;
    default:
        rect.setCoords(L, T, L + W, T + H);
        break;
    }
    if (themeFace) {
        // setCoords keeps right and bottom as given; the theme takes them as they are.
        int left = rect.left();
        int right = rect.right();
        if (m_norightLine)
            right += 1;
        // Pushes one edge of the face 10 beyond the control on the side that joins a neighbour.
        // With L 50 and W 40 in the default kind, -1 moves the right edge from 90 to 100, and 1
        // moves the left edge from 50 to 40. For -1, draw adds a grey line at the right edge.
        if (m_tiled == -1)
            right += 10;
        else if (m_tiled == 1)
            left -= 10;
        // The group box's title is a check box; every other kind is its own theme kind.
        const int themeKind = m_buttonType == kGroupBox ? kCheck : m_buttonType;
        themes.DrawThemebuttonTB(&g, themeKind, faceValue, S, adornment, left, rect.top(), right, rect.bottom());
    }
    if (m_buttonType == kSample)
        DrawSample(V, S, g);
}

void TembryButton::drawIcon(Graphics& g)
{
    const int W = width();
    const int H = height();
    const PictureRef M = getmaskicon();
    QImage tinted;
    if (m_icon) {
        // A full icon takes precedence over the mask shapes, so the modifier pictures have no
        // effect while m_icon is set.
        tinted = ButtonIconTint::fromIcon(*m_icon, !isEnabled(), grey(150));
    } else if (M) {
        // The picture for the on state replaces the shape only; the size still comes from M, and
        // without M it is not used at all.
        const PictureRef shape = m_value && m_maskiconvalue ? m_maskiconvalue : M;
        tinted = ButtonIconTint::fromShape(m_maskColor, *shape, M->size(), !isEnabled(), grey(150));
    }
    if (tinted.isNull())
        return;
    const Picture P(tinted);
    // The icon is fitted into 14 by 14 at x 6 and so ends at 20, which leaves space before the
    // caption at 25.
    if (m_buttonType == kPopup && m_drawpopupicon) {
        g.drawPicture(P, 6, 2, 14, 14, 0, 0, P.width(), P.height());
        return;
    }
    // Alignment 2 puts the icon at the left edge and other values centre it: 16 wide in a button
    // of 40 gives x 12.
    const int x = m_iconalign == 2 ? 0 : (W - P.width()) / 2;
    const int y = (H - P.height()) / 2;
    if (m_resizeicon)
        g.drawPicture(P, x, y, W - 2, H - 2, 0, 0, P.width(), P.height());
    else
        g.drawPicture(P, x, y);
}

void TembryButton::drawCaption(Graphics& g)
{
    if (m_caption.isEmpty() || m_buttonType == kGroupFrame)
        return;
    const int W = width();
    const int H = height();
    g.setTextFont(m_textfont.isEmpty() ? Masse::EsystemFont : m_textfont);
    g.setTextSize(m_textsize == 0 ? Masse::Esystemfontsize : m_textsize);
    // Overrides the size set just above, so m_textsize has no effect on a standard push button.
    if (m_buttonType == kPush && m_standardbutt)
        g.setTextSize(m_small ? 11 : 12);
    // Has to come before the measuring below, since bold text can be wider.
    g.setBold(m_bold);
    g.setForeColor(isEnabled() ? m_captioncolor : kDisabledInk);
    // Centring measures in the caption's own font, so the caption really sits in the middle.
    const int captionWidth = g.stringWidth(m_caption);
    QString text = m_caption;
    // Used as it stands by kinds without a case below: left-aligned, baseline 4 above the bottom.
    CaptionPlace place{4, H - 4, W - 18};
    switch (m_buttonType) {
    case kPush:
        // A caption 40 wide in a standard button 80 wide starts at x 21, one right of the exact
        // centre.
        place = m_standardbutt ? CaptionPlace{(W - captionWidth) / 2 + 1, m_small ? 14 : 15, 0}
                             : CaptionPlace{(W - captionWidth) / 2, H - 7, 0};
        break;
    case kCheck:
        place = {20, 15, W - 30};
        break;
    case kGroupBox:
        place = {40, 15, W - 30};
        break;
    case kPopup: {
        // The caption and its ellipsis end a little left of the style's arrow.
        const int left = m_drawpopupicon ? 25 : 5;
        // The tighter of two limits wins. Without an icon, W 120 and an arrow starting at 100 give
        // min(105, 92), so the text may take 92.
        const int room = std::min(m_drawpopupicon ? W - 38 : W - 15, TembryThemes::popupArrowLeft(W, H) - 3 - left);
        text = QuickdrawTextModul::TruncText(m_caption, std::max(0, room), g.font());
        place = {left, H - 5, 0};
        break;
    }
    case kRoundedBevel:
        place = {(W - captionWidth) / 2, H - 6, 0};
        break;
    default:
        break;
    }
    // A narrow control can make the wrap width negative: a check box 20 wide gives -10, which
    // becomes 0, meaning no wrapping.
    g.drawString(text, place.x, place.baseline, qMax(0, place.wrap));
}

void TembryButton::draw(Graphics& g)
{
    try {
        // Worked out again at each draw unless the owner supplies a colour, so a changed window
        // palette is picked up.
        if (!m_useBackcolor)
            m_backColor = m_useWinbackcolor ? window()->palette().color(QPalette::Window) : QColor(Qt::white);
        g.setBackColor(m_backColor);
        const int W = width();
        const int H = height();
        int S = 0;
        if (TembryThemesModul::SThemes) {
            TembryThemes& themes = *TembryThemesModul::SThemes;
            // A disabled button is drawn with state 0, which also keeps it out of the press
            // shading at the end.
            S = isEnabled() ? m_state : 0;
            // List headers count as on whenever XXusedarkHeaders is set, whatever their own value.
            const int V = (m_value || (m_buttonType == kListHeader && ZelmoGlobals::XXusedarkHeaders)) ? 1 : 0;
            drawFace(g, S, V);
            if (m_tiled == -1) {
                g.setForeColor(grey(200));
                g.drawLine(W - 1, 0, W - 1, H);
            }
            // Goes over the face but before the arrows, icon and caption, which would otherwise be
            // tinted too.
            if (m_colored)
                colorme(m_mycolor, g);
            const QColor ink = isEnabled() ? QColor(Qt::black) : kDisabledInk;
            if (m_drawmenuArrow) {
                if (const PictureRef arrow = themes.DrawBlackArrow(ink, 5, 10))
                    g.drawPicture(*arrow, g.width() - 8, (g.height() - arrow->height()) / 2);
            }
            if (m_arrow == 20) {
                Picture triangle(10, 10);
                triangle.setTransparent(1);
                triangle.graphics().fillPolygon(QPolygon({QPoint(0, 0), QPoint(8, 0), QPoint(4, 6)}));
                g.drawPicture(triangle, W - 10, H - 5);
            } else if (m_arrow == 11 || m_arrow == 10) {
                g.drawPicture(*themes.DrawDirBlackArrow(Qt::black, 10, 12, m_arrow == 11 ? 1 : 0, 1), 7, 5);
            }
            drawIcon(g);
            drawCaption(g);
            if (m_arrow == 21) {
                if (const PictureRef arrow = themes.DrawSmallBlackArrowDown(ink))
                    g.drawPicture(*arrow, W - 8, H - 6);
            }
        }
        // The shading comes last so that it also covers the icon and caption. Hover shading works
        // without a theme, but S then stays 0 and the press shading does not appear.
        if (isEnabled() && m_hasMo && m_mo) {
            if (m_buttonType == kDarkening)
                DrawDarker(grey(220), g);
            else
                DrawLighter(grey(220), g);
        }
        if (S == 2 && m_buttonType != kPopup) {
            if (m_buttonType == kDarkening)
                DrawDarker(grey(150), g);
            else if (m_hasdarkmd)
                DrawDarker(grey(220), g);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryButton.draw"));
    }
}

void TembryButton::paint(Graphics& g)
{
    draw(g);
}

void TembryButton::open()
{
    m_vis = true;
    m_captioncolor = palette().color(QPalette::Active, QPalette::WindowText);
    // The owner's handler runs before the lines below, so a kind or modifier help text it sets
    // still counts. Help texts first set after open do not switch on the polling timer.
    if (events.open)
        events.open();
    if (m_buttonType == kCheck)
        m_toggles = true;
    m_state = 1;
    m_useTTtimer = !balloonhelp1().isEmpty() || !balloonhelp2().isEmpty() || !balloonhelp3().isEmpty()
        || !balloonhelp4().isEmpty();
}

void TembryButton::MouseEnter()
{
    // Lets getmaskicon consider the modifier pictures, so it has to be set before the refresh.
    m_gin = true;
    if (m_hasMo) {
        m_mo = true;
        refresh();
    }
    // Repeats every 250 ms until MouseExit destroys the timer.
    if (m_useTTtimer) {
        m_sbt = std::make_unique<TembryButtonTimer>(this);
        m_sbt->setPeriod(250);
        m_sbt->setMode(Timer::ModeMultiple);
    }
    if (events.mouseenter)
        events.mouseenter();
}

void TembryButton::MouseExit()
{
    m_gin = false;
    m_mo = false;
    if (m_useTTtimer)
        m_sbt.reset();
    if (m_hasMo)
        refresh();
    // TTcanvas2 has already released the hover timer by now, so the showTTnow inside finds none
    // and cannot bring the tooltip back.
    checkstate();
    if (events.eMouseExit)
        events.eMouseExit();
}

bool TembryButton::MouseDown(int X, int Y)
{
    try {
        // A disabled button takes no press at all, so it never stays drawn pressed.
        if (!isEnabled())
            return false;
        m_state = 2;
        refresh();
        if (events.mousedown)
            events.mousedown(X, Y);
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryButton.MouseDown"));
        return false;
    }
}

void TembryButton::mouseDrag(int x, int y)
{
    // Without m_candrag the button keeps its pressed look wherever the pointer goes, and mouseUp
    // alone decides from the release point.
    if (!m_candrag)
        return;
    const bool in = inside(x, y);
    m_state = in ? 2 : 1;
    m_mo = in;
    m_gin = in;
    refresh();
    if (events.mousedrag)
        events.mousedrag(x, y);
}

void TembryButton::mouseUp(int x, int y)
{
    m_state = 1;
    if (inside(x, y)) {
        // The value changes before the handler is raised, so the handler reads the new one. A
        // mixed button turns on rather than flipping, because its m_value is already true.
        if (m_toggles)
            m_value = m_mixed ? true : !m_value;
        const std::function<void()>* byModifier[] = {&events.action, &events.actioncommand, &events.actionoption,
                                                     &events.actioncontrol, &events.actionshift};
        const std::function<void()>& raise = *byModifier[heldModifier()];
        // A held modifier without a handler raises nothing; the plain action is not used in its
        // place.
        if (raise)
            raise();
    }
    refresh();
    // Raised for a release outside the button too, unlike the actions above.
    if (events.mouseup)
        events.mouseup(x, y);
}
