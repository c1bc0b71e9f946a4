/*
 * Serves one view's info window. A refresh runs through iwin_Update, which opens the window when
 * asked, takes a new state from the source, works out the colour, the loupe picture and the
 * position in the image, and hands them to the window in one call. The last point given by the
 * view stands for the pointer, and the cursor's own place is read until there is one. Closing goes
 * through iwin_close, which drops the loupe state along with the window.
 */
#include "preview/ImageInfo.h"

#include "foundation/Exc.h"
#include "formats/ImageBudget.h"
#include "desktop/KeyTracker.h"
#include "multimedia/SystemBeep.h"
#include "preview/IMageinfoWin.h"
#include "preview/ImageReading.h"
#include "preview/PPictureClassGlobals.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

#include <cmath>

ImageInfo::ImageInfo(QWidget* view, StateSource state)
    : QObject(view)
    , m_view(view)
    , m_state(std::move(state))
{
}

// The guarded pointer turns null if the window was destroyed earlier, so nothing is deleted twice.
ImageInfo::~ImageInfo()
{
    // The view goes: so does its window.
    if (m_window)
        delete m_window.data();
}

ImageInfo* ImageInfo::of(QWidget* view, const StateSource& state)
{
    if (!view)
        return nullptr;
    // Direct children only: the controller of a view nested inside this one is not taken for its
    // own.
    if (auto* existing = view->findChild<ImageInfo*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ImageInfo(view, state);
}

QPoint ImageInfo::pointer() const
{
    return m_pointer ? *m_pointer : m_view->mapFromGlobal(QCursor::pos());
}

void ImageInfo::showFor(QPoint point)
{
    m_pointer = point;
    iwin_Update(true);
}

void ImageInfo::followPointer(QPoint point)
{
    m_pointer = point;
    if (m_window)
        iwin_Update(false);
}

void ImageInfo::iwin_show()
{
    if (m_window)
        iwin_close();
    else
        iwin_Update(true);
}

void ImageInfo::iwin_Update(bool create)
{
    try {
        if (!m_window) {
            if (!create)
                return;
            m_window = new IMageinfoWin(m_view->window());
            // 16 pixels below the view's bottom-left corner.
            const QPoint corner = m_view->mapToGlobal(QPoint(0, m_view->height() + 16));
            m_window->showinfo(corner.x(), corner.y(), this, m_view->window());
        }
        // Without a source the state stays empty, which gives black and no loupe picture.
        const ImageInfoState state = m_state ? m_state() : ImageInfoState();
        const QColor colour = state.held ? GetColors() : QColor(Qt::black);
        bool original = false;
        const PictureRef lupe = iwin_getLupe(original);
        // The pointer in image pixels, unclamped, from where the picture is drawn.
        const LoupeView& g = state.geometry;
        // The picture's left edge in view coordinates: 300 wide in a view of 400 it starts at 50.
        // With a scale of 0.5, a pointer at 200 is then image pixel (200 - 50) / 0.5 = 300.
        const int ox = g.displayed.width() < g.view.width() ? (g.view.width() - g.displayed.width()) / 2 : g.scroll.x();
        const int oy = g.displayed.height() < g.view.height() ? (g.view.height() - g.displayed.height()) / 2 : g.scroll.y();
        const QPoint at = pointer();
        const double zx = g.scaleX();
        const double zy = g.scaleY();
        const int x = zx > 0 ? int(std::trunc((at.x() - ox) / zx)) : 0;
        const int y = zy > 0 ? int(std::trunc((at.y() - oy) / zy)) : 0;
        m_window->set(colour, state.idc, lupe, original, x, y, PPictureClassGlobals::loupeFactor(zx));
        // The key is looked at on each refresh, so holding C while the pointer moves copies again
        // and again.
        if (KeyTracker::current().isKeyDown(Qt::Key_C))
            copyLoupe(lupe);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("iwin_Update"));
    }
}

void ImageInfo::copyLoupe(const PictureRef& lupe)
{
    if (!lupe)
        return;
    // Over the budget, or when the copy cannot be made, the clipboard keeps what it holds.
    const ImageBudget budget = ImageBudget::ofMegabytes(ImageReading::kAllocationBudgetMB);
    // The size is checked before composed() runs, so an image over the budget is never built.
    const QImage copy = budget.allows(lupe->width(), lupe->height(), QImage::Format_ARGB32_Premultiplied) == 0
                            ? lupe->composed() : QImage();
    if (copy.isNull()) {
        SystemBeep::current().beep();
        return;
    }
    QGuiApplication::clipboard()->setImage(copy);
}

void ImageInfo::iwin_close()
{
    m_loupe.drop();
    if (m_window) {
        IMageinfoWin* window = m_window;
        // Cleared before the window closes: an iwin_close that arrives meanwhile finds no window
        // and ends there.
        m_window = nullptr;
        window->closeWindow();
    }
}

QColor ImageInfo::GetColors() const
{
    try {
        const QPoint at = pointer();
        if (!(0 < at.x() && at.x() < m_view->width() && 0 < at.y() && at.y() < m_view->height()))
            return Qt::black;
        // The view is rendered anew for this one pixel, so a window lying over it does not change
        // the colour.
        const QImage pixel = m_view->grab(QRect(at, QSize(1, 1))).toImage();
        if (pixel.isNull())
            return Qt::black;
        const QColor colour = pixel.pixelColor(0, 0);
        return QColor(colour.red(), colour.green(), colour.blue());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("GetColors"));
        return Qt::black;
    }
}

PictureRef ImageInfo::iwin_getLupe(bool& original)
{
    // Read afresh here because the method can be called outside a refresh.
    ImageInfoState state = m_state ? m_state() : ImageInfoState();
    state.geometry.pointer = pointer();
    const bool fromFile = PPictureClassGlobals::ELupeFromOriginal || KeyTracker::current().commandKey();
    return m_loupe.picture(state.geometry, state.held, state.holder, fromFile, original);
}
