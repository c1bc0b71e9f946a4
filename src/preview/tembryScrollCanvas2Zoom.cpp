/*
 * Draws a strip of zoom and page controls and turns clicks on it into calls on the picture view of
 * the same window. The view hands its state to takeZoomState, which copies it and asks for a
 * repaint that draw carries out from those copies. A press finds its field by x and remembers it,
 * and the release acts if it lands in the same field; the menu and the info window start on the
 * press. Until definefields has set the borders, nothing is drawn and no click finds a field.
 */
#include "preview/tembryScrollCanvas2Zoom.h"

#include "controls/HCMenu.h"
#include "controls/MenuShowing.h"
#include "controls/TembryThemes.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "multimedia/Graphics.h"
#include "multimedia/SystemBeep.h"
#include "platform/TickCount.h"
#include "preview/PPictureClass.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/TembryScrollCanvas2Editfield.h"

#include <cmath>
#include <exception>

namespace {

const QColor kDisabled(150, 150, 150);

// Uses the shared theme object when one is set, otherwise a private one made on first need, so
// draw has its arrows in either case.
TembryThemes& themes()
{
    if (TembryThemes* shared = TembryThemesModul::SThemes.get())
        return *shared;
    static TembryThemes own;
    return own;
}

// The first control of the window, in its control order, that is a T.
template <typename T>
T* firstInWindow(const QWidget* control)
{
    // The search covers the whole top-level window, so the panel and what it looks for need not
    // share a parent.
    const QWidget* root = control->window();
    const QList<T*> found = root->findChildren<T*>();
    return found.isEmpty() ? nullptr : found.first();
}

constexpr int kTextSize = 10;
constexpr int kSmallestReadOut = 6;
// From x 2 up to the end of the read-out's field at 37, a pixel clear of it.
constexpr int kReadOutWidth = 37 - 2 - 1;

// A positive code is a zoom in percent, a negative one a command for zoomFromMenu, and 0 goes with
// the separators.
struct MenuRow {
    const char* text;
    double code;
};

const MenuRow kMenuRows[] = {
    {"Load Original", -4},
    {"Create Preview", -5},
    {"-", 0},
    {"Use Current Preset", -1},
    {"-", 0},
    {"Zoom To Fit", -2},
    {"Zoom To Printsize", -3},
    {"-", 0},
    {"Zoom To 12,5%", 12.5},
    {"Zoom To 25%", 25},
    {"Zoom To 50%", 50},
    {"Zoom To 75%", 75},
    {"Zoom To 100%", 100},
    {"Zoom To 200%", 200},
    {"Zoom To 300%", 300},
    {"Zoom To 400%", 400},
    {"Zoom To 500%", 500},
    {"Zoom To 1000%", 1000},
};

}

tembryScrollCanvas2Zoom::tembryScrollCanvas2Zoom(QWidget* parent)
    : Canvas(parent)
    , m_tickCount(&TickCount::now)
{
}

tembryScrollCanvas2Zoom::~tembryScrollCanvas2Zoom() = default;

void tembryScrollCanvas2Zoom::open()
{
    definefields();
}

void tembryScrollCanvas2Zoom::definefields()
{
    // Borders between the fields: field i lies between entries i - 1 and i, so 37 to 49 is field
    // 2, the minus sign. draw and mouseUp repeat some of these numbers as literals, so a moved
    // border has to be changed there too.
    m_ffields = {0, 37, 49, 61, 73, 85, 97, 109, 121, 161, 173, 185};
    Iniscrollcanvas();
    m_bigset = true;
    m_visiblewidth = kFieldsWidth;
}

int tembryScrollCanvas2Zoom::visiblewidth() const
{
    // The view may ask before the panel was first shown.
    const_cast<tembryScrollCanvas2Zoom*>(this)->ensureOpened();
    return m_visiblewidth;
}

void tembryScrollCanvas2Zoom::Iniscrollcanvas()
{
    // A view found once is kept; while there is none, each call searches again, so the panel may
    // be opened before the view exists.
    if (!m_mysc)
        m_mysc = firstInWindow<TembryScrollCanvas2>(this);
}

void tembryScrollCanvas2Zoom::Geteditfield()
{
    if (!m_ssce)
        m_ssce = firstInWindow<TembryScrollCanvas2Editfield>(this);
}

bool tembryScrollCanvas2Zoom::infield(int x, int i) const
{
    // Both borders are excluded: x 37 belongs to no field, x 38 to field 2. Index 0 has no left
    // border and never matches, which lets callers loop from 0.
    return i >= 1 && i < int(m_ffields.size()) && m_ffields[i - 1] < x && x < m_ffields[i];
}

void tembryScrollCanvas2Zoom::setwidth(int width)
{
    resize(width, height());
}

void tembryScrollCanvas2Zoom::setvisible(bool visible)
{
    if (isVisible() != visible)
        setVisible(visible);
    // Runs even if the visibility did not change, so an open entry field does not outlast the
    // call.
    hideEditfield();
}

void tembryScrollCanvas2Zoom::takeZoomState(const ZoomPanelState& state)
{
    m_mode = state.mode;
    m_modewarner = state.modewarner;
    m_imagecount = state.imagecount;
    m_totalcount = state.totalcount;
    m_usebgcolor = state.usebgcolor;
    m_forecolor = state.forecolor;
    m_EnableZoom = state.EnableZoom;
    m_EnablePage = state.EnablePage;
    m_EnableInfo = state.EnableInfo;
    m_ismovie = state.ismovie;
    m_originalloaded = state.originalloaded;
    m_Zoomvalue = state.Zoomvalue;
    // Comes after all values are copied; update only schedules the paint, so several states in a
    // row can end in one repaint.
    redraw();
}

// The read-out follows every change the view writes, not only the next repaint of the window.
void tembryScrollCanvas2Zoom::redraw()
{
    update();
}

void tembryScrollCanvas2Zoom::Mrefresh()
{
    hideEditfield();
    update();
}

void tembryScrollCanvas2Zoom::hideEditfield()
{
    Geteditfield();
    if (m_ssce)
        m_ssce->hide();
}

void tembryScrollCanvas2Zoom::beep()
{
    SystemBeep::current().beep();
}

QString tembryScrollCanvas2Zoom::zoomText(double value)
{
    if (value == -1)
        return QStringLiteral("I / P");
    if (value == -2)
        return QStringLiteral("Exif");
    // The negated comparison also catches NaN, along with zero and the remaining negative values.
    if (!(value > 0) || !std::isfinite(value))
        return QStringLiteral("0%");
    if (value < 25) {
        // One or two decimals: 12.5%, 20.0%, 3.13%.
        const double rounded = std::round(value * 100) / 100;
        QString text = QString::number(rounded, 'f', 2);
        if (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        return text + QLatin1Char('%');
    }
    return QString::number(std::round(value), 'f', 0) + QLatin1Char('%');
}

void tembryScrollCanvas2Zoom::paint(Graphics& g)
{
    draw(g);
}

void tembryScrollCanvas2Zoom::draw(Graphics& g)
{
    if (!isVisible() || m_DONTREDRAW || m_ffields.empty())
        return;
    // Kept in a member because Showeditfield places the entry field by the same offset.
    if (height() > 12)
        m_space = 2;
    const int s = m_space;
    g.setBold(false);
    g.setTextFont(QStringLiteral("System"));
    g.setTextSize(kTextSize);

    // Only the top side of the frame lies inside the panel; no background of its own.
    g.setForeColor(QColor(135, 135, 135));
    g.drawRect(-1, 0, width() + 2, height() + 2);

    // The read-out keeps to its field: a long one ("1200%", "18.18%") is set smaller rather
    // than running into the minus sign.
    g.setForeColor(m_forecolor);
    const QString readOut = zoomText(m_Zoomvalue);
    // Tries 9, 8, 7 and 6 in turn and stops at the first size that fits 34 pixels; at 6 the text
    // is drawn even if it is still too wide.
    for (int size = kTextSize; size > kSmallestReadOut && g.stringWidth(readOut) > kReadOutWidth; --size)
        g.setTextSize(size - 1);
    g.drawString(readOut, 2, s + 9);
    g.setTextSize(kTextSize);

    g.setForeColor(m_EnableZoom ? m_forecolor : kDisabled);
    // The minus covers x 40 to 46. The plus covers 52 to 58, and its upright at 55 runs from s + 1
    // to s + 7, so the two bars cross in the middle.
    g.fillRect(37 + 3, s + 4, 7, 1);
    g.fillRect(49 + 3, s + 4, 7, 1);
    g.fillRect(49 + 6, s + 1, 1, 7);
    themes().DrawArrow(g, 61 + 1, s + 3, 10, 6, 3, 0);

    g.setForeColor(m_EnablePage ? m_forecolor : kDisabled);
    themes().DrawArrow(g, 97 + 3, s, 10, 6, 0, 1);
    themes().DrawArrow(g, 109 + 2, s, 10, 6, 0, 0);
    themes().DrawArrow(g, 161 + 4, s, 10, 6, 1, 0);
    themes().DrawArrow(g, 173 + 3, s, 10, 6, 1, 1);
    if (m_bigset) {
        const QString pages = m_totalcount > 0
            ? QString::number(m_imagecount) + QLatin1Char('/') + QString::number(m_totalcount)
            : QStringLiteral("N/A");
        g.drawString(pages, 121 + 2, s + 9, 40);
    }
    g.setBold(true);
    if (!infoEnabled())
        g.setForeColor(kDisabled);
    g.drawString(QStringLiteral("i"), 85 + 4, s + 9);
    g.setForeColor(m_EnablePage ? m_forecolor : kDisabled);
    g.drawString(m_mode, 73 + 3, s + 9);
}

// Returns true when the release still has something to do; opening the menu, closing the info
// window or hitting a border is finished here.
bool tembryScrollCanvas2Zoom::mouseDown(int x, int y)
{
    m_oldx = x;
    m_oldy = y;
    m_MDTime = double(m_tickCount());
    m_winshow = false;
    hideEditfield();
    m_buttonn = -1;
    if (m_mysc && !m_mysc->iiw().isNull()) {
        m_mysc->iwin_close();
        return false;
    }
    for (int i = 0; i < int(m_ffields.size()); ++i) {
        if (!infield(x, i))
            continue;
        if (i == 4) {
            const QPoint corner = mapToGlobal(QPoint(0, height()));
            showmenu(corner.x(), corner.y());
            return false;
        }
        if (i == 6) {
            if (m_mysc && infoEnabled()) {
                m_mysc->iwin_show();
                // Taken again once the window is up, so the time spent opening it does not count
                // towards the length of the press in mouseUp.
                m_MDTime = double(m_tickCount());
                m_winshow = true;
                return true;
            }
            return false;
        }
        m_buttonn = i;
        return true;
    }
    return false;
}

void tembryScrollCanvas2Zoom::mouseDrag(int x, int y)
{
    // Leaving the panel drops the pressed field for good: coming back before the release does not
    // arm it again.
    if (x < 0 || y < 0 || x > width() || y > height()) {
        m_buttonn = -1;
        update();
    }
    if (m_mysc && !m_mysc->iiw().isNull())
        m_mysc->iwin_Update(false);
}

void tembryScrollCanvas2Zoom::mouseUp(int x, int y)
{
    try {
        Iniscrollcanvas();
        if (!m_mysc) {
            beep();
            m_buttonn = -1;
            update();
            return;
        }
        // After a quick click in place the info window stays open until the next press; a longer
        // press or a moved pointer shows it only until the release.
        const bool quickClick = double(m_tickCount()) - m_MDTime < 30 && x == m_oldx && y == m_oldy;
        if (m_winshow && !quickClick) {
            m_mysc->iwin_close();
            m_buttonn = -1;
            update();
            return;
        }
        bool editing = false;
        for (int i = 0; i < int(m_ffields.size()); ++i) {
            // Press and release must share a field: pressed at 40 and released at 55 means fields
            // 2 and 3, so nothing happens.
            if (!infield(x, i) || i != m_buttonn)
                continue;
            switch (i) {
            case 1:
                if (m_EnableZoom) {
                    // The negative marks for a reduced picture, an icon or the Exif thumbnail are
                    // not percentages that could be edited.
                    if (m_Zoomvalue > 0) {
                        Showeditfield(left(), m_Zoomvalue, QStringLiteral("zoom"), 37);
                        editing = true;
                    } else {
                        beep();
                    }
                }
                break;
            case 2:
                if (m_EnableZoom && m_mysc->zoomdown(-1, -1))
                    m_mysc->StartCheckTimer();
                break;
            case 3:
                if (m_EnableZoom && m_mysc->ZoomUp(-1, -1))
                    m_mysc->StartCheckTimer();
                break;
            case 5:
                if (m_EnableZoom)
                    m_mysc->ZoomToOrFit();
                break;
            case 7:
                if (m_EnablePage)
                    m_mysc->ToStart();
                break;
            case 8:
                if (m_EnablePage)
                    m_mysc->toprev();
                break;
            case 9:
                if (m_EnablePage) {
                    if (m_imagecount != 0 && m_totalcount > 0) {
                        Showeditfield(left() + 121, m_imagecount, QStringLiteral("choosepic"), 40);
                        editing = true;
                    } else {
                        beep();
                    }
                }
                break;
            case 10:
                if (m_EnablePage)
                    m_mysc->ToNext();
                break;
            case 11:
                if (m_EnablePage)
                    m_mysc->ToEnd();
                break;
            default:
                break;
            }
            break;
        }
        m_buttonn = -1;
        if (!editing)
            update();
        globalrunning::ccc((editing ? QStringLiteral("dontredraw ") : QStringLiteral("refresh "))
                           + QString::number(m_buttonn));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("tembryScrollCanvas2Zoom.MouseUp"));
    }
}

void tembryScrollCanvas2Zoom::zoomTo(double percent)
{
    Iniscrollcanvas();
    if (m_mysc && m_mysc->ZoomTo(percent))
        m_mysc->StartCheckTimer();
}

void tembryScrollCanvas2Zoom::ToPage(int page)
{
    Iniscrollcanvas();
    if (m_mysc)
        m_mysc->ToPage(page);
}

// Lays the window's one entry field over a read-out, with target and type set before it is shown.
// If the window has no such field, nothing happens.
void tembryScrollCanvas2Zoom::Showeditfield(int x, double value, const QString& type, int width)
{
    Geteditfield();
    if (!m_ssce)
        return;
    TembryScrollCanvas2Editfield& field = *m_ssce;
    QPalette colours = field.palette();
    colours.setColor(QPalette::Text, m_forecolor);
    field.setPalette(colours);
    field.setTarget(this, type);
    field.setVisible(true);
    // x is in the coordinates of the window; the field may sit in another parent.
    const QPoint windowPoint(x + 1, top() + m_space - 1);
    const QPoint inParent = field.parentWidget() ? field.parentWidget()->mapFrom(window(), windowPoint) : windowPoint;
    field.setGeometry(inParent.x(), inParent.y(), width - 1, height() - 1);
    // Up to 15 significant digits, so the field holds a finer value than the rounded read-out:
    // 133.333 shows as 133% on the panel but as 133.333 here.
    field.setString(value > 0 ? QString::number(value, 'g', 15) : QString());
    field.selectAll();
    field.raise();
    field.update();
    field.setFocus(Qt::OtherFocusReason);
}

void tembryScrollCanvas2Zoom::showmenu(int x, int y)
{
    HCMenu menu;
    for (const MenuRow& row : kMenuRows) {
        const bool first = &row == &kMenuRows[0];
        // For a movie only the text of the first row changes; its code stays -4, so telling the
        // two meanings apart is left to the view.
        menu.append(std::make_unique<ConItem>(
            first && m_ismovie ? QStringLiteral("Show Controller") : QString::fromUtf8(row.text)));
        menu.x().setUserDouble(row.code);
    }
    if (m_mysc && m_mysc->myPPictureClass() && m_mysc->myPPictureClass()->originalWasLoaded()) {
        menu.Items()[0]->setEnabled(false);
        menu.Items()[0]->setChecked(true);
    }
    if (!m_EnableZoom || m_Zoomvalue < 0)
        menu.DisableItems(2, menu.len());
    // Comes last so that it overrides the settings above: without an original picture, or with an
    // icon, the whole menu is off.
    if (m_mysc && (!m_mysc->originalPic() || m_mysc->isicon()))
        menu.EnableAllitems(false);

    MenuShowing showing(this);
    HCMenu* chosen = menu.Open(x, y, window());
    // The panel may be destroyed while the menu is open, so its members are touched only after
    // this check.
    if (!showing.controlAlive() || !chosen)
        return;
    if (m_mysc)
        m_mysc->zoomFromMenu(chosen->Items()[chosen->SelectedItem()]->userDouble());
}
