// The picture view's mouse, keys, cursor, contextual menu and copies.
#include "preview/TembryScrollCanvas2.h"

#include "controls/HCMenu.h"
#include "foundation/Exc.h"
#include "multimedia/SystemBeep.h"
#include "platform/TickCount.h"
#include "preview/PPictureClass.h"
#include "preview/ScrollCanvasCopy.h"
#include "preview/ScrollCanvasGestures.h"
#include "preview/Tembryscrollcanvascursortimer.h"
#include "preview/tembryscrollCanvasBars.h"
#include "resources/ProjectPictures.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

using namespace ScrollCanvasGestures;

namespace {

const QString kCopyView = QStringLiteral("Copy Current View");
const QString kCopyOriginal = QStringLiteral("Copy Original");

// A null result stands for the plain arrow; SetMouseCursor then sets Qt::ArrowCursor itself.
std::unique_ptr<QCursor> cursorImage(Cursor cursor)
{
    switch (cursor) {
    case Cursor::ZoomIn:
        return zoomInCursor();
    case Cursor::ZoomOut:
        return zoomOutCursor();
    case Cursor::ReadOut:
        return readOutCursor();
    case Cursor::GrabbingHand:
        return vantryHand();
    case Cursor::OpenHand:
        return openHand();
    case Cursor::Arrow:
        break;
    }
    return nullptr;
}

// A picture drawn black where the shape is dark: the shape used as the mask of a black fill.
QImage silhouette(const QImage& shape)
{
    QImage out(shape.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // Alpha is the inverse of the grey value: black becomes opaque (255), white disappears (0) and
    // a grey of 200 leaves a faint 55.
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x)
            out.setPixel(x, y, qPremultiply(qRgba(0, 0, 0, 255 - qGray(shape.pixel(x, y)))));
    return out;
}

}

Tembryscrollcanvascursortimer::Tembryscrollcanvascursortimer(TembryScrollCanvas2* view)
    : Timer(view)
    , m_sc(view)
{
}

// Keys can change the cursor without any mouse event, so the position comes from the global
// cursor. Nothing is done once the view is gone or hidden.
void Tembryscrollcanvascursortimer::action()
{
    if (m_sc && m_sc->isVisible()) {
        const QPoint at = m_sc->mapFromGlobal(QCursor::pos());
        m_sc->SetMouseCursor(at.x(), at.y());
    }
}

// Starts a gesture: the state stored here is what the move and release handlers work from. A
// context click ends early, before the focus and the drag start are touched.
void TembryScrollCanvas2::mousePressEvent(QMouseEvent* event)
{
    try {
        event->accept();
        const QPoint at = event->position().toPoint();
        const Keys keys = Keys::now();
        m_mouseButtonDown = true;
        m_contextPress = false;
        setPreviewButton_MD(false);
        // The read-out takes precedence over the preview button, so a press that shows it does not
        // arm the button even when it lands there.
        if (showsReadOut(keys))
            emit readOutUpdate(true, at);
        else if (PreviewButton_show() && inButtonPressArea(at))
            setPreviewButton_MD(true);
        if (isContextClick(event->button(), keys)) {
            // Set before the menu opens, so the moves and the release belonging to this press are
            // ignored by the other handlers.
            m_contextPress = true;
            const QPoint global = event->globalPosition().toPoint();
            ShowMyMenu(global.x(), global.y());
            setCursor(Qt::ArrowCursor);
            return;
        }
        setFocus(Qt::MouseFocusReason);
        setMoverect(0);
        setDrawRect(false);
        setOldrectx(Rectx());
        setOldrecty(Recty());
        setOldrectw(Rectw());
        setOldrecth(Recth());
        // The grab point is kept relative to the picture's offset: a press at x 150 with px -40
        // stores 190. The drag later subtracts the pointer from it to find the new offset.
        setMdx(at.x() - px());
        setMdy(at.y() - py());
        setOldx(at.x());
        setOldy(at.y());
        setMDTime(double(TickCount::now()));
        // Cleared before the signal goes out, so a value set by a mousedown handler lasts until
        // the release, where releaseZoom receives it.
        setNoZoom(false);
        emit mousedown(at.x(), at.y());
        // A host that clears the focus in its handler must not leave the view unfocused.
        setFocus(Qt::MouseFocusReason);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.MouseDown"));
    }
}

void TembryScrollCanvas2::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    // A button may be held although its press did not start in this view; such a move counts as
    // plain hovering and drags nothing.
    if (event->buttons() == Qt::NoButton || !m_mouseButtonDown) {
        mouseMovedWithoutButton(at);
        return;
    }
    if (m_contextPress)
        return;
    try {
        const Keys keys = Keys::now();
        if (PreviewButton_show())
            setPreviewButton_MO(inButtonPressArea(at));
        SetMouseCursor(at.x(), at.y());
        if (showsReadOut(keys))
            emit readOutUpdate(true, at);
        else
            emit readOutClose();
        switch (dragFor(keys, CanMoveImagewithoutSpace(), QPoint(oldx(), oldy()), at)) {
        case Drag::ZoomRect:
            setZoomrect(true);
            setDrawRect(true);
            // The size is negative while the pointer is left of or above the rectangle's origin.
            // ZoomtoFitRect refuses such a rectangle, so letting go there does not zoom.
            setRectw(at.x() - Rectx());
            setRecth(at.y() - Recty());
            update();
            break;
        case Drag::MovePicture:
            // With mdx 190 and the pointer at x 160 the difference is 30, the wanted scroll
            // distance, which corresponds to an offset of -30. movedOffset also gets the shown
            // size and the view size to work out the result.
            setPx(movedOffset(px(), mdx() - at.x(), displayedWidth(), Width()));
            setPy(movedOffset(py(), mdy() - at.y(), displayedHeight(), Height()));
            update();
            // Bar values run opposite to the offsets, hence the minus signs. The bars follow after
            // both offsets are set, and either bar may be absent.
            if (m_scv)
                m_scv->setValue(-py());
            if (m_sch)
                m_sch->setValue(-px());
            break;
        case Drag::RepaintOnly:
            update();
            break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.MouseDrag"));
    }
}

void TembryScrollCanvas2::mouseMovedWithoutButton(QPoint at)
{
    const bool overButton = PreviewButton_show() && inButtonPressArea(at);
    // Repaints only when the pointer crosses the button's edge, not on every move.
    if (PreviewButton_show() && overButton != PreviewButton_MO()) {
        setPreviewButton_MO(overButton);
        update();
    }
    if (!m_iiw.isNull())
        emit readOutUpdate(false, at);
    if (overButton)
        setCursor(Qt::ArrowCursor);
    else
        SetMouseCursor(at.x(), at.y());
}

// The possible meanings of a release are tried in turn: end of a context click, preview button,
// zoom rectangle, and last a zoom step. Each of the first three returns, so one release has one
// result.
void TembryScrollCanvas2::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    m_mouseButtonDown = false;
    if (m_contextPress) {
        m_contextPress = false;
        return;
    }
    const QPoint at = event->position().toPoint();
    // A quick click leaves the read-out window open; a longer press or a drag closes it.
    if (!isQuickClick(qint64(MDTime()), TickCount::now(), QPoint(oldx(), oldy()), at))
        emit readOutClose();
    // The button fires only if the press armed it and the release is still over it; dragging away
    // cancels.
    if (PreviewButton_show() && PreviewButton_MD() && inButtonReleaseArea(at)) {
        CreatePreview();
        setPreviewButton_MD(false);
        update();
        return;
    }
    setPreviewButton_MD(false);
    if (zoomrect()) {
        // The rectangle flags are cleared before zooming, so they are off even when ZoomtoFitRect
        // refuses the rectangle.
        setZoomrect(false);
        setDrawRect(false);
        ZoomtoFitRect();
        update();
        return;
    }
    const Zoom step = releaseZoom(Keys::now(), NoZoom());
    const bool zoomed = step == Zoom::In ? ZoomUp(at.x(), at.y()) : step == Zoom::Out && zoomdown(at.x(), at.y());
    // The timer starts only after a zoom that was carried out; ZoomUp and zoomdown return false
    // when zooming is not allowed.
    if (zoomed)
        StartCheckTimer();
    SetMouseCursor(at.x(), at.y());
}

void TembryScrollCanvas2::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setMouseTracking(true);   // moves without a button move the image-info window and the hover
    const QPoint at = event->position().toPoint();
    SetMouseCursor(at.x(), at.y());
    SetMouseCursorTimer();
}

void TembryScrollCanvas2::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // No further move arrives once the mouse is outside, so the hover state has to be cleared
    // here. The cursor timer stops too and is made again on the next enter.
    setPreviewButton_MO(false);
    update();
    setCursor(Qt::ArrowCursor);
    KillMousecursorTimer();
}

void TembryScrollCanvas2::keyPressEvent(QKeyEvent* event)
{
    // Every key is the view's while it has the focus: none reaches the host window.
    try {
        event->accept();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.KeyDown"));
        event->ignore();
    }
}

void TembryScrollCanvas2::wheelEvent(QWheelEvent* event)
{
    // The wheel does not move the picture, nor whatever holds the view.
    event->accept();
    setscrollposition(event->angleDelta().x(), event->angleDelta().y());
}

// The position is not used: the cursor depends on the keys held now, the armed preview button, the
// mouse button and the panel. panelZoomvalue returns -1 or -2 when there is no percentage, so
// anything above -1 counts as one.
void TembryScrollCanvas2::SetMouseCursor(int, int)
{
    CursorState state;
    state.previewButtonPressed = PreviewButton_MD();
    state.panelShowsPercent = m_mcz && panelZoomvalue() > -1;
    state.buttonDown = m_mouseButtonDown;
    const std::unique_ptr<QCursor> cursor = cursorImage(cursorFor(Keys::now(), state));
    if (cursor)
        setCursor(*cursor);
    else
        setCursor(Qt::ArrowCursor);
}

void TembryScrollCanvas2::SetMouseCursorTimer()
{
    // Repeated enters keep the running timer, so there is at most one per view.
    if (m_mct)
        return;
    m_mct = new Tembryscrollcanvascursortimer(this);
    m_mct->setPeriod(1000);
    m_mct->setMode(Timer::ModeMultiple);
}

void TembryScrollCanvas2::KillMousecursorTimer()
{
    if (!m_mct)
        return;
    m_mct->setMode(Timer::ModeOff);
    delete m_mct;
    // Clearing the pointer lets SetMouseCursorTimer make a new timer later.
    m_mct = nullptr;
}

void TembryScrollCanvas2::ShowMyMenu(int x, int y)
{
    delete m_menu;
    m_menu = new HCMenu;
    m_menu->AddItem(kCopyView);
    m_menu->AddItem(kCopyOriginal);
    // Both entries are still listed but disabled when there is no holder, the holder has no file
    // or copying is forbidden.
    if (!m_myPPictureClass || m_myPPictureClass->gf().isNil() || nocopy())
        m_menu->EnableAllitems(false);
    HCMenu* chosen = m_menu->Open(x, y, window());
    // The text is copied out before the menu is deleted, since the chosen item may belong to it.
    // It stays empty when nothing was chosen, and then neither copy runs.
    QString text;
    if (chosen && chosen->SelectedItem() >= 0 && chosen->SelectedItem() < int(chosen->Items().size()))
        text = chosen->Items()[std::size_t(chosen->SelectedItem())]->Text();
    // The menu is dropped once chosen from; the next contextual click builds a new one.
    delete m_menu;
    m_menu = nullptr;
    if (text == kCopyView)
        copy(0);
    else if (text == kCopyOriginal)
        copy(1);
}

// 0 copies the picture at its current zoom, 1 the full original from the holder. If the source is
// missing the image stays null, which putOnClipboard turns down and the user hears a beep.
void TembryScrollCanvas2::copy(int what)
{
    QImage image;
    if (what == 0 && m_originalPic) {
        image = ScrollCanvasCopy::scaledCopy(m_originalPic->composed(),
                                             ScrollCanvasCopy::zoomedSize(opw(), oph(), zoomvalue(), diffw(), diffh()));
    } else if (what == 1 && m_myPPictureClass) {
        // The original is fetched and held before the forced reload, and the copy is made from
        // that reference.
        const PictureRef full = m_myPPictureClass->PPgetoriginal();
        if (full) {
            LoadReload(true);
            image = ScrollCanvasCopy::fullCopy(full);
        }
    }
    // Nothing to copy, a copy over the budget or one without memory: the clipboard keeps its
    // contents.
    if (!ScrollCanvasCopy::putOnClipboard(image))
        SystemBeep::current().beep();
}

void TembryScrollCanvas2::drawmask(QPainter& g, bool mouseOver, bool mouseDown)
{
    if (!mouseOver)
        return;
    // Black through a grey mask: a light veil that darkens while pressed.
    const int maskLevel = mouseDown ? 140 : 220;
    // The fill's alpha is 255 minus the mask level: 35 while hovering and 115 while pressed.
    g.fillRect(QRect(10, 10, 26, 26), QColor(0, 0, 0, 255 - maskLevel));
}

void TembryScrollCanvas2::drawPreviewButton(QPainter& g)
{
    if (isicon())
        return;
    // Movies get the controller symbol and other items the preview symbol; a symbol that could not
    // be had is simply not drawn.
    const PictureRef symbol = ismovie() ? XBcontroller() : Vorschau();
    if (symbol)
        g.drawImage(QPoint(16, 16), silhouette(symbol->pixels()));
}

void TembryScrollCanvas2::KeyDownEvent(int) {}

void TembryScrollCanvas2::setscrollposition(int, int) {}
