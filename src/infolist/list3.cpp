/*
 * Runs the separate info window: it builds two views that share one place, the edit field with its
 * frame, and a background that takes focus clicks. The list reaches the edit field through two
 * callbacks set in the constructor, and the field reports hiding and height changes by signals.
 * Opening prepares the list, places the window from its stored frame and ends in Mresize, which
 * lays out the views and stores the current size in Masse. A single window is kept at a time, and
 * a closed one is replaced at the next instance().
 */
#include "infolist/list3.h"

#include "controls/EinfoeRectangle.h"
#include "foundation/Exc.h"
#include "foundation/ProcessManager.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListbox.h"
#include "infolist/catinfoListbox.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"
#include "windows/WindowPlacement.h"
#include "windows/ttWindow.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace {

QPointer<list3>& theInfoWindow()
{
    // The pointer does not own the window; it turns null by itself when the window is deleted.
    static QPointer<list3> window;
    return window;
}

// The window's background under its views: a press on it focuses the window.
class FocusSurface : public QWidget {
public:
    explicit FocusSurface(QWidget* window) : QWidget(window) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        WindowModul::focusOnClick(window());
        // Accepted, so the press does not travel on to the parent widget.
        event->accept();
    }
};

}

list3::list3()
    : AreaWindow(QStringLiteral("Info"), QSize(298, 215), {QSize(128, 128), QSize(800, 1600), QSize(240, 210)},
                 {&Masse::ew3x, &Masse::ew3y, &Masse::ew3w, &Masse::ew3h})
{
    m_t1n = new InfoListbox(this);
    m_t1n->setObjectName(QStringLiteral("t1n"));
    m_t1n->setGeometry(0, 16, width(), height() - 16 - kBottomStrip);
    QFont font = m_t1n->font();
    font.setFamily(QStringLiteral("System"));
    font.setPointSize(12);
    m_t1n->setFont(font);
    // The two views share the place; showinfo picks the one shown.
    m_Cati = new catinfoListbox(this);
    m_Cati->setGeometry(m_t1n->geometry());
    m_Cati->hide();

    // Outside the window until the list lays them over a value cell.
    m_r = new EinfoeRectangle(this);
    m_r->setObjectName(QStringLiteral("r"));
    m_r->setFrameShape(QFrame::Box);
    m_r->setLineWidth(1);
    QPalette colours = m_r->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(127, 127, 127));
    m_r->setPalette(colours);
    m_r->setAutoFillBackground(true);
    m_r->setGeometry(106, 233, 28, 19);
    m_r->hide();
    // Made after the frame and therefore stacked above it, so the frame does not cover the text
    // being edited.
    m_infoes = new InfoEF(this);
    m_infoes->setObjectName(QStringLiteral("infoes"));
    m_infoes->setGeometry(138, 232, 16, 19);
    m_infoes->setFont(font);
    m_infoes->hide();
    m_dragC = new FocusSurface(this);
    m_dragC->setObjectName(QStringLiteral("dragC"));
    m_dragC->setGeometry(0, 0, width(), height());
    // Lowest of the siblings: it gets just the presses that no visible view or field above it
    // takes.
    m_dragC->lower();

    m_t1n->EHideEditfield = [this] { hideEditfield(); };
    m_t1n->EsetTexttoexternal = [this](const QString& text, int row, bool replace) {
        return EsetTexttoexternal(text, row, replace);
    };
    connect(m_infoes, &InfoEF::hide, this, [this] { hideEditfield(); });
    // The frame's line is one pixel wide above and below, hence the 2: a field 19 high gets a
    // frame 21 high. The width stays as it is.
    connect(m_infoes, &InfoEF::setnewHeight, this, [this](int height) { m_r->resize(m_r->width(), height + 2); });
    m_infoes->onMouseDown = [this](int, int) {
        WindowModul::focusOnClick(this);
        return false;
    };
}

list3::~list3() = default;

list3* list3::instance()
{
    QPointer<list3>& window = theInfoWindow();
    // A closed window may still exist as an object, so both conditions are tested before the old
    // one is used again.
    if (!window || window->isClosed()) {
        window = new list3();
        window->openWindow();
    }
    return window;
}

list3* list3::existing()
{
    const QPointer<list3>& window = theInfoWindow();
    return window && !window->isClosed() ? window.data() : nullptr;
}

void list3::opened()
{
    // The list is opened before mopen, because mopen ends in a layout that already works on the
    // list.
    m_t1n->Mopen();
    mopen();
}

void list3::mopen()
{
    placeFromSettings();
    // Called directly, since placing the window at the size it already has need not bring a
    // resize.
    Mresize();
}

void list3::resized()
{
    Mresize();
}

void list3::Mresize()
{
    try {
        // A resize that comes before the list is made stops here, so its size does not overwrite
        // the stored one.
        if (!m_t1n)
            return;
        const int top = std::max(headingHeight(), 16);
        // With a height of 215 and a heading of at most 16, the views start at 16 and are 215 - 16
        // - 13 = 186 high. The lower limit of 0 keeps a very small window from giving a negative
        // height.
        const QRect views(0, top, width(), std::max(height() - top - kBottomStrip, 0));
        m_t1n->setGeometry(views);
        m_t1n->Mresize();
        m_Cati->setGeometry(views);
        Masse::ew3h = height();
        Masse::ew3w = width();
        if (m_dragC)
            m_dragC->setGeometry(0, 0, width(), height());
        // The cell under an open edit field may have moved with the layout, so the edit is ended.
        m_t1n->hideEditfield();
        m_Cati->mresized();
        globalrunning::ccc(QStringLiteral(" t1n.width %1 t1n.height %2").arg(m_t1n->width()).arg(m_t1n->height()));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list3.Mresize"));
    }
}

void list3::showinfo(int which)
{
    if (m_Cati)
        m_Cati->setVisible(which == 1);
    if (m_t1n)
        m_t1n->setVisible(which != 1);
}

void list3::MStartSlideShow()
{
    try {
        ProcessManager::PrMBringMeToFront();
        // With no screen reported the window keeps its geometry.
        const QList<ScreenArea> screens = WindowModul::screenAreas();
        if (!screens.isEmpty())
            setGeometry(screens.first().full);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list3.MStartSlideShow"));
    }
}

bool list3::EsetTexttoexternal(const QString& text, int row, bool replace)
{
    try {
        // Without a field, or after an exception, the answer is false and the value stays with the
        // list.
        return m_infoes && m_infoes->takePickedValue(m_t1n, text, row, replace);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list3.t1n.EsetTexttoexternal"));
        return false;
    }
}

void list3::hideEditfield()
{
    // setVisible instead of hide: InfoEF::hide is connected to this method, and calling it here
    // would lead straight back in.
    if (m_infoes)
        m_infoes->setVisible(false);
    if (m_r)
        m_r->setVisible(false);
}

void list3::MouseExit()
{
    try {
        // While gOpenDialog is set, leaving the window hides nothing.
        if (!globalrunning::gOpenDialog)
            ttWindow()->hide();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list3.MouseExit"));
    }
}
