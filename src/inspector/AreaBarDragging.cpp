/*
 * Turns mouse gestures on the header bars of areas 2 to 4 into resizing, tearing an area off into
 * its own window, or a click on the window button. The press picks one gesture, the drag moves
 * only a feedback line or a grey ghost, and the release changes the layout. Each object filters
 * the events of one bar and holds the gesture's state between them. Changes of an area run through
 * AreaLayoutModel, the stored frames in Masse and the shell's MposAll, which lays the window out.
 */
#include "inspector/AreaBarDragging.h"

#include "foundation/Exc.h"
#include "foundation/HideShowModul.h"
#include "infolist/InfoListShell.h"
#include "inspector/AreaDragging.h"
#include "inspector/AreaLayout.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaWindows.h"
#include "inspector/Bpop.h"
#include "inspector/InspectorShell.h"
#include "inspector/UnbuiltControl.h"
#include "inspector/list.h"
#include "settings/Masse.h"
#include "windows/DragVisWin.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"
#include "windows/WindowPlacement.h"
#include "windows/ghostwindow.h"
#include "windows/WindowShell.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

namespace {

constexpr int kFeedbackTransparency = 50;
const QColor kGhostGrey(188, 188, 188);

// The stored frame of an area's own window.
struct AreaFrame {
    // References, so what tearOffDrop writes to left and top lands directly in the settings.
    int& left;
    int& top;
    int& width;
    int& height;
};

AreaFrame frameOf(int index)
{
    switch (index) {
    case 2:
        return {Masse::ew2x, Masse::ew2y, Masse::ew2w, Masse::ew2h};
    case 3:
        return {Masse::ew3x, Masse::ew3y, Masse::ew3w, Masse::ew3h};
    // Stands for area 4; attach makes objects for 2 to 4 only, so no other index gets here from
    // it.
    default:
        return {Masse::ew4x, Masse::ew4y, Masse::ew4w, Masse::ew4h};
    }
}

// The preview shown again with its button and reloaded; the info and comment the same without
// the picture's extra check.
void showItemAgain(int index)
{
    InfoListShell::ShowOptions options;
    options.previewButton = true;
    options.forceReload = true;
    if (index == 2)
        InspectorShell::current().MShowItemmmmmmmmmmmCheckImage(options);
    else
        InfoListShell::current().MShowItemmmmmmmmmmm(options);
}

void openListOf(int index)
{
    if (index == 2)
        InspectorShell::current().MopenList2();
    else if (index == 3)
        InspectorShell::current().MopenList3();
    else
        InspectorShell::current().MopenList4();
}

QPoint screenTopLeft(const QWidget* w)
{
    return w->mapToGlobal(QPoint(0, 0));
}

}

AreaBarDragging::AreaBarDragging(QWidget* bar, int index, QWidget* window)
    : QObject(bar)
    , m_bar(bar)
    , m_window(window)
    , m_index(index)
{
    // The object is a child of the bar and is deleted with it, so the filter does not outlive what
    // it watches.
    if (bar)
        bar->installEventFilter(this);
}

AreaBarDragging::~AreaBarDragging()
{
    // A drag cut short by the bar's end would otherwise leave its line or ghost on the screen.
    closeFeedback();
}

DragVisWin* AreaBarDragging::dragvis() const
{
    // Null except while a resize is being dragged.
    return m_dragvis;
}

ghostwindow* AreaBarDragging::ghostwin() const
{
    return m_ghostwin;
}

void AreaBarDragging::attach(class list& window)
{
    for (int index = 2; index <= 4; ++index) {
        QWidget* bar = window.wdrag()[static_cast<std::size_t>(index)];
        // A bar that already has its object is passed over, so attach may run again; a second
        // filter would carry out each gesture twice.
        if (!bar || bar->findChild<AreaBarDragging*>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        // A bar not built yet lets clicks through; its place takes them now.
        bar->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // Owned by the bar, hence no pointer is kept here.
        new AreaBarDragging(bar, index, &window);
    }
}

bool AreaBarDragging::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (watched != m_bar)
            return false;
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A move reports no button in button(), so it is let through here and checked by the
        // buttons held, further down.
        if (mouse->button() != Qt::LeftButton && type != QEvent::MouseMove)
            return false;
        const QPoint local = mouse->position().toPoint();
        const QPoint global = mouse->globalPosition().toPoint();
        if (type == QEvent::MouseButtonPress)
            mouseDown(local, global);
        else if (type == QEvent::MouseMove && mouse->buttons().testFlag(Qt::LeftButton))
            mouseDrag(local, global);
        else if (type == QEvent::MouseButtonRelease)
            mouseUp(local, global);
    } catch (...) {
        // Caught here because an exception must not run out into Qt's event delivery.
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.MouseEvent"));
    }
    // A drawn bar sees every event too: it draws the pressed look and runs its own buttons. The
    // place of a bar not built yet keeps them, or the window would take them as background clicks.
    return qobject_cast<UnbuiltControl*>(m_bar.data()) != nullptr;
}

void AreaBarDragging::mouseDown(QPoint local, QPoint global)
{
    // The state of an earlier gesture is cleared first, also when its release never arrived, so at
    // most one of m_move, m_drag and m_windowButton is set afterwards.
    Q_UNUSED(global)
    m_move = 0;
    m_drag = false;
    m_windowButton = false;
    closeFeedback();
    if (!m_bar)
        return;
    switch (AreaDragging::pressAt(m_index, local.x(), m_bar->width(), false)) {
    case AreaDragging::Press::WindowButton:
        m_windowButton = true;
        break;
    case AreaDragging::Press::Resize:
        // Holds the area's index, so any value above 0 means that a resize is under way.
        m_move = m_index;
        m_starty = local.y();
        break;
    case AreaDragging::Press::TearOff:
        m_drag = true;
        // m_starty has two meanings. For a resize it is the press position in the bar and is
        // subtracted later; here it is an offset that is added. A press at y 5 gives -3, and with
        // the pointer at screen y 400 the ghost's top is at 397.
        m_starty = local.y() - 8;
        break;
    case AreaDragging::Press::Refused:
    case AreaDragging::Press::Other:
        break;
    }
}

void AreaBarDragging::mouseDrag(QPoint local, QPoint global)
{
    try {
        if (!m_bar || !m_window)
            return;
        if (m_drag) {
            const AreaFrame area = frameOf(m_index);
            // The ghost's size comes from the stored frame of the area's own window, not from the
            // area as it is now in the main window.
            const QSize ghost = AreaDragging::ghostSize(QSize(area.width, area.height));
            showghostwin(global.x() - AreaDragging::kGrabOffset, global.y() + m_starty, ghost.width(), ghost.height());
            return;
        }
        // A press on the window button or on a spot without a gesture leaves nothing to drag.
        if (m_move <= 0)
            return;
        // The line follows the bar's top edge: pressed at y 5, with the pointer at screen y 400,
        // it goes to 395.
        int y = global.y() - m_starty;
        if (m_move == 4) {
            // The comment's line also depends on its stored height and on the screen position of
            // the bar's lower edge, so both are handed over.
            const int commentTop = screenTopLeft(m_bar).y() + m_bar->height();
            y = AreaDragging::commentDragLineY(y, local.y(), Masse::eb4h, commentTop);
        }
        Dragtrack(y);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.MmouseDrag"));
    }
}

void AreaBarDragging::mouseUp(QPoint local, QPoint global)
{
    try {
        // Line and ghost go first, before a layout or a new window changes what lies under them.
        closeFeedback();
        if (m_drag) {
            // Cleared before the drop is handled, so events that arrive while windows open do not
            // count as more of this drag.
            m_drag = false;
            tearOffDrop(global);
        } else if (m_move > 0) {
            resizeDrop(local);
        } else if (m_windowButton) {
            HideShowModul::PrM2CheckVisibility();
            // The button acts only if the release is still on it: the same horizontal test as at
            // the press, and a height inside the bar, which for a bar 16 high means y 1 to 15.
            const bool inside = m_bar && AreaDragging::pressAt(m_index, local.x(), m_bar->width(), false)
                                                 == AreaDragging::Press::WindowButton
                                && local.y() > 0 && local.y() < m_bar->height();
            if (inside)
                windowButton();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.MouseUp"));
    }
    // Outside the try, so the gesture ends even when its action threw.
    m_move = 0;
    m_drag = false;
    m_windowButton = false;
}

void AreaBarDragging::resizeDrop(QPoint local)
{
    const AreaLayoutModel& layout = AreaLayoutModel::current();
    // A working copy: when the resize is refused, the stored heights have not been touched.
    AreaDragging::Areas areas{layout.ezu2(), layout.ezu3(), layout.ezu4(), Masse::eb2h, Masse::eb3h, Masse::eb4h};
    // The bar itself stays put during the drag, so release minus press is the distance: 5 to 45
    // gives 40, and an upward drag gives a negative number.
    switch (AreaDragging::resizeByBar(m_move, local.y() - m_starty, areas)) {
    case AreaDragging::Resize::NoArea:
        WindowShell::current().beep();
        return;
    case AreaDragging::Resize::TooSmall:
        return;
    case AreaDragging::Resize::Moved:
        break;
    }
    // The three heights are stored together before MposAll, which lays the window out anew.
    Masse::eb2h = areas.eb2h;
    Masse::eb3h = areas.eb3h;
    Masse::eb4h = areas.eb4h;
    InspectorShell::current().MposAll(true, true);
}

void AreaBarDragging::tearOffDrop(QPoint global)
{
    if (!m_window || m_index < 2 || m_index > 4)
        return;
    // Dropped inside the window, the area stays as it was.
    if (!AreaDragging::outsideWindow(m_window->mapFromGlobal(global), m_window->size()))
        return;
    AreaLayoutModel& layout = AreaLayoutModel::current();
    // Has to be read before the state is set, or it would be false every time. An area already in
    // its own window is only moved and needs no reload at the end.
    const bool newlyOpened = layout.areaState(m_index) != AreaLayout::kOwnWindow;
    layout.setAreaState(m_index, AreaLayout::kOwnWindow);
    AreaFrame area = frameOf(m_index);
    // Stored where it will open: a drop beyond every screen brings it to the lost windows' place.
    const QPoint wanted = AreaDragging::tornOffTopLeft(global);
    const QPoint topLeft = AreaDragging::onVisibleScreen(QRect(wanted, QSize(area.width, area.height)),
                                                         WindowPlacement(WindowModul::screenAreas()));
    // Stored before the windows are opened below, as an area's own window takes its place from
    // this frame.
    area.left = topLeft.x();
    area.top = topLeft.y();

    AreaWindows& windows = AreaWindows::current();
    if (m_index == 4) {
        // An own window that exists already is shown again first.
        if (QWidget* own = windows.ownWindow(4))
            WindowParking::showWindow(own);
        InspectorShell::current().MopenList4();
        windows.Mopen(4);
        InspectorShell::current().MposAll(true, true);
    } else {
        openListOf(m_index);
        InspectorShell::current().MposAll(true, true);
        windows.Mopen(m_index);
    }
    if (newlyOpened)
        showItemAgain(m_index);
    if (m_bar)
        m_bar->update();
}

void AreaBarDragging::windowButton()
{
    AreaLayoutModel& layout = AreaLayoutModel::current();
    // The button works as a switch: an area in its own window goes back, one inside gets its own
    // window. Unlike a tear-off, this leaves the stored position alone.
    if (layout.areaState(m_index) == AreaLayout::kOwnWindow) {
        dockBack();
        return;
    }
    layout.setAreaState(m_index, AreaLayout::kOwnWindow);
    openListOf(m_index);
    if (m_index == 2) {
        // The preview is loaded before the layout, the other areas after it.
        showItemAgain(2);
        InspectorShell::current().MposAll(true, true);
        if (m_bar)
            m_bar->update();
    } else {
        InspectorShell::current().MposAll(true, true);
        showItemAgain(m_index);
    }
}

// The fold button of the area docks it back when it knows how; otherwise the same steps here:
// the own window closed, the area inside, the window laid out and the item shown there.
void AreaBarDragging::dockBack()
{
    if (auto* window = qobject_cast<class list*>(m_window.data())) {
        // The lookup can fail, because the window is not a list or has no such button; then the
        // steps below do the docking.
        if (auto* fold = qobject_cast<Bpop*>(window->control(QStringLiteral("popa"), m_index))) {
            fold->Mklapp();
            return;
        }
    }
    if (m_index == 2) {
        InspectorShell::current().foldPreviewBack();
        return;
    }
    // The own window is closed while the state still says it has one; after that the area counts
    // as inside, and opening, layout and reload work on the main window.
    if (QWidget* own = AreaWindows::current().ownWindow(m_index))
        own->close();
    AreaLayoutModel::current().setAreaState(m_index, AreaLayout::kInside);
    openListOf(m_index);
    InspectorShell::current().MposAll(true, true);
    showItemAgain(m_index);
}

void AreaBarDragging::Dragtrack(int y)
{
    if (!m_window)
        return;
    const QPoint origin = screenTopLeft(m_window);
    // Size and transparency are set once per drag; later calls just move the line.
    const bool first = !m_dragvis;
    if (first) {
        m_dragvis = DragVisWin::instance();
        m_dragvis->resize(m_window->width(), DragVisWin::kHeight);
        WindowModul::setTransparency(m_dragvis, kFeedbackTransparency);
    }
    m_dragvis->move(origin.x(), AreaDragging::dragLineTop(y, origin.y(), m_window->height()));
    // Shown only after the move, so the line does not flash at an earlier place.
    if (first)
        m_dragvis->show();
}

void AreaBarDragging::showghostwin(int left, int top, int width, int height)
{
    // The size counts on the first call of a drag only; after that the ghost is moved and width
    // and height are ignored.
    if (!m_ghostwin) {
        m_ghostwin = ghostwindow::instance();
        QPalette palette = m_ghostwin->palette();
        palette.setColor(QPalette::Window, kGhostGrey);
        m_ghostwin->setPalette(palette);
        m_ghostwin->setAutoFillBackground(true);
        m_ghostwin->setGeometry(left, top, width, height);
        WindowModul::setTransparency(m_ghostwin, kFeedbackTransparency);
        m_ghostwin->show();
    }
    m_ghostwin->move(left, top);
}

void AreaBarDragging::closeFeedback()
{
    // May be called at any time, with no feedback open too: press, release and the destructor all
    // use it.
    if (m_dragvis)
        m_dragvis->close();
    if (m_ghostwin)
        m_ghostwin->close();
    // With both pointers null, the next drag sets up its line or ghost from the beginning.
    m_dragvis = nullptr;
    m_ghostwin = nullptr;
}
