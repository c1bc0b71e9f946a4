/*
 * Cuts the square of image around the pointer and enlarges it into a square loupe picture.
 * Coordinates pass from the view to the displayed picture, then to image pixels, and for a reduced
 * held picture on to its own pixels. The source is the held picture, the holder's original or,
 * through a zoom reader, the file. The loupe picture and that reader are kept between calls until
 * drop.
 */
#include "preview/Loupe.h"

#include "foundation/Exc.h"
#include "multimedia/Graphics.h"
#include "preview/PPictureClass.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/imageinfoModul.h"

#include <algorithm>
#include <cmath>

// In 1:1 mode the factor undoes the display scale: at 0.25 it is 4, so one image pixel fills one
// loupe pixel. Otherwise a stored factor that is not positive counts as 2.
double PPictureClassGlobals::loupeFactor(double displayedScale)
{
    if (ELupeshow1zu1 && displayedScale > 0.0)
        return 1.0 / displayedScale;
    return ELupeFactor > 0.0 ? ELupeFactor : 2.0;
}

double LoupeView::scaleX() const
{
    return image.width() > 0 ? double(displayed.width()) / image.width() : 0.0;
}

double LoupeView::scaleY() const
{
    return image.height() > 0 ? double(displayed.height()) / image.height() : 0.0;
}

namespace {

// A double cut toward zero, kept inside int.
int truncated(double v)
{
    // Infinities and NaN have no int value, and casting a double outside int's range is undefined,
    // hence the clamp below too.
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(std::trunc(v), -2147483647.0, 2147483647.0));
}

}

void Loupe::cut(Picture& into, const Picture& source, int x, int y, int n)
{
    if (n <= 0)
        return;
    into.graphics().drawPicture(source, 0, 0, into.width(), into.height(), x, y, n, n);
}

PictureRef Loupe::picture(const LoupeView& view, const PictureRef& held, PPictureClass* holder,
                          bool fromFile, bool& original)
{
    try {
        const double zx = view.scaleX();
        const double zy = view.scaleY();
        const double f = PPictureClassGlobals::loupeFactor(zx);
        const int a = imageinfoModul::getimageinfoPsize();
        if (!held || zx <= 0.0 || zy <= 0.0)
            return nullptr;
        // A picture narrower than the view stands centred in it; a wider one where it scrolled to.
        const int ox = view.displayed.width() < view.view.width()
                           ? (view.view.width() - view.displayed.width()) / 2 : view.scroll.x();
        const int oy = view.displayed.height() < view.view.height()
                           ? (view.view.height() - view.displayed.height()) / 2 : view.scroll.y();
        // Half the side of the area seen, in view pixels: a loupe of 120 at factor 2 covers 60, so
        // its corner lies 30 before the pointer.
        const double half = a / f / 2.0;
        const int sx = truncated((view.pointer.x() - ox) - half);
        const int sy = truncated((view.pointer.y() - oy) - half);

        // The same picture is reused while the size holds, so each call clears it first; otherwise
        // parts of the last cut could remain at the image's edges.
        if (!m_Lupep || m_Lupep->width() != a)
            m_Lupep = newPicture(a, a);
        m_Lupep->graphics().clearRect(0, 0, a, a);

        // A held picture whose width differs from the image's is taken as a scaled copy.
        const bool reduced = held->width() != view.image.width();
        if (reduced && fromFile) {
            original = true;
            if (!holder)
                return m_Lupep;
            const int ix = truncated(sx / zx);
            const int iy = truncated(sy / zy);
            // At scale 0.25 and factor 2, a loupe of 120 takes in 120 / 0.25 / 2 = 240 image
            // pixels.
            const int n = truncated(a / zx / f);
            // The holder may hold the original already: cut from it, read nothing.
            if (holder->original() && holder->original()->size() == view.image) {
                cut(*m_Lupep, *holder->original(), ix, iy, n);
                return m_Lupep;
            }
            if (!m_qtiz)
                m_qtiz = std::make_unique<QTIzoom>();
            // The reader's picture replaces the kept one; a null or differently wide result is
            // made anew on the next call.
            m_Lupep = m_qtiz->getzoom(holder->gf(), a, ix, iy, n, n);
            return m_Lupep;
        }

        original = !reduced;
        const double bx = double(view.image.width()) / held->width();
        const double by = held->height() > 0 ? double(view.image.height()) / held->height() : bx;
        // Image pixels become held pixels: with 1000 held of 4000, bx is 4 and a side of 240
        // becomes 60.
        cut(*m_Lupep, *held, truncated(sx / zx / bx), truncated(sy / zy / by), truncated(a / zx / f / bx));
        return m_Lupep;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("iwin_getLupe"));
        return nullptr;
    }
}

void Loupe::drop()
{
    m_Lupep = nullptr;
    m_qtiz = nullptr;
}
