/*
 * Turns Qt's widget events into the simpler calls a subclass overrides. The first show opens the
 * window's canvases, each paint hands over a Graphics that lives for that event, and a press
 * decides through mouseDown whether the drags and the release after it are delivered. Handlers run
 * through guarded, so an exception from one is logged and does not reach Qt's event loop.
 */
#include "multimedia/Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QDebug>

#include <exception>

namespace {

// Failures inside a handler end that handler only, as the framework's event dispatch does.
template <typename F>
void guarded(const char* where, F&& body)
{
    try {
        body();
    } catch (const std::exception& error) {
        qWarning("canvas %s: %s", where, error.what());
    } catch (...) {
        qWarning("canvas %s: failure", where);
    }
}

}

Canvas::Canvas(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is down, and mouseMove would never run.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
}

Canvas::~Canvas() = default;

bool Canvas::isOpened() const { return m_opened; }
void Canvas::refresh() { update(); }
void Canvas::redraw() { repaint(); }
QString Canvas::disabledHelp() const { return m_disabledHelp; }
void Canvas::setDisabledHelp(const QString& text) { m_disabledHelp = text; }
Graphics* Canvas::currentGraphics() const { return m_graphics; }
int Canvas::left() const { return mapTo(window(), QPoint(0, 0)).x(); }
int Canvas::top() const { return mapTo(window(), QPoint(0, 0)).y(); }
int Canvas::windowLeft() const { return window()->geometry().x(); }
int Canvas::windowTop() const { return window()->geometry().y(); }

bool Canvas::mouseDown(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    return false;
}

void Canvas::ensureOpened()
{
    if (m_opened)
        return;
    // Set before open() runs, so a show event raised inside it cannot open the canvas twice, and
    // an open() that throws is not tried again.
    m_opened = true;
    guarded("open", [this] { open(); });
}

void Canvas::openAll(QWidget* root)
{
    if (!root)
        return;
    if (auto* canvas = qobject_cast<Canvas*>(root))
        canvas->ensureOpened();
    // A child that is a window of its own is left to its own show event.
    for (QObject* child : root->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            openAll(widget);
}

void Canvas::showEvent(QShowEvent* event)
{
    // Qt shows children before their window: open the whole window's canvases in their order.
    openAll(window());
    QWidget::showEvent(event);
}

void Canvas::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    Graphics g(this);
    g.setBackColor(palette().color(backgroundRole()));
    g.setPortOrigin(mapTo(window(), QPoint(0, 0)));
    m_graphics = &g;
    guarded("paint", [this, &g] { paint(g); });
    // g dies with this function; guarded lets no exception past, so the pointer is cleared even
    // after a failed paint.
    m_graphics = nullptr;
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    bool accepted = false;
    // A menu opened by the press waits in the event loop, where the window may close.
    const QPointer<Canvas> alive(this);
    guarded("mouse down", [&] { accepted = mouseDown(p.x(), p.y()); });
    event->accept();
    // The handler may have destroyed this canvas, and its members must not be written then.
    if (!alive)
        return;
    m_pressed = accepted;
    m_swallowing = !accepted;
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_swallowing)
        return;
    if (m_pressed)
        guarded("mouse drag", [&] { mouseDrag(p.x(), p.y()); });
    else if (event->buttons() == Qt::NoButton)
        guarded("mouse move", [&] { mouseMove(p.x(), p.y()); });
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const bool deliver = m_pressed && !m_swallowing;
    // Both flags are cleared before mouseUp runs, so a new press during it starts clean and no
    // member is touched after it.
    m_pressed = false;
    m_swallowing = false;
    if (deliver)
        guarded("mouse up", [&] { mouseUp(p.x(), p.y()); });
}

void Canvas::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    guarded("mouse enter", [this] { mouseEnter(); });
}

void Canvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    guarded("mouse exit", [this] { mouseExit(); });
}
