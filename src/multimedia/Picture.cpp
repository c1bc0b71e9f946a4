/*
 * Keeps a picture's pixels in one premultiplied 32-bit image, drawn on through a Graphics made on
 * first demand, with an optional mask that is itself a Picture. Drawing is settled before the
 * pixels are read; composed then merges transparency and mask into a cached image, and stretched
 * keeps a few scaled copies of that. Version counters tell when these caches are stale, so a
 * change to the pixels has to be counted with changed.
 */
#include "multimedia/Picture.h"

#include "multimedia/Graphics.h"

#include <QPainter>

#include <algorithm>

namespace {

QImage whiteImage(int width, int height)
{
    // A QImage without width or height is null and cannot be drawn on, hence at least 1 each way.
    QImage image(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

}

Picture::Picture(int width, int height)
    : m_image(whiteImage(width, height))
{
}

Picture::Picture(const QImage& image)
    : m_image(image.isNull() ? whiteImage(1, 1) : image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{
}

Picture::~Picture() = default;

int Picture::width() const { return m_image.width(); }
int Picture::height() const { return m_image.height(); }
QSize Picture::size() const { return m_image.size(); }
int Picture::transparent() const { return m_transparent; }
void Picture::setTransparent(int mode) { m_transparent = mode; }
bool Picture::hasMask() const { return m_mask != nullptr; }
void Picture::changed() { ++m_version; }

void Picture::settle() const
{
    if (m_graphics)
        m_graphics->end();
}

const QImage& Picture::pixels() const
{
    settle();
    return m_image;
}

Picture& Picture::mask()
{
    if (!m_mask) {
        m_mask = std::make_unique<Picture>(width(), height());
        m_mask->m_image.fill(Qt::black);
    }
    return *m_mask;
}

Graphics& Picture::graphics()
{
    if (!m_graphics)
        m_graphics = std::make_unique<Graphics>(&m_image, this);
    return *m_graphics;
}

QRgb Picture::pixel(int x, int y) const
{
    settle();
    return m_image.pixel(x, y);
}

QImage Picture::composed() const
{
    const quint64 maskVersion = m_mask ? m_mask->m_version : ~1ULL;
    // Looked up before settling, so a hit rests on the counters alone; ~1ULL stands for having no
    // mask.
    if (m_cacheVersion == m_version && m_cacheMaskVersion == maskVersion && m_cacheTransparent == m_transparent)
        return m_cache;
    settle();
    if (m_mask)
        m_mask->settle();
    QImage out = m_image;
    if (m_transparent == 1 || m_mask) {
        // out still shares its pixels with m_image, and the writes below must not reach the
        // picture itself.
        out.detach();
        const QImage* mask = m_mask ? &m_mask->m_image : nullptr;
        const int width = out.width();
        const int height = out.height();
        // Pixels beyond a smaller mask stay as they are: under a mask 80 wide, columns 80 to 99 of
        // a picture 100 wide are not masked.
        const int maskWidth = mask ? std::min(mask->width(), width) : 0;
        const int maskHeight = mask ? mask->height() : 0;
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            const auto* maskLine = y < maskHeight
                ? reinterpret_cast<const QRgb*>(mask->constScanLine(y)) : nullptr;
            for (int x = 0; x < width; ++x) {
                const QRgb p = line[x];
                // Only opaque pure white turns transparent; 0xFFFEFEFE stays. A pixel cleared here
                // skips the mask.
                if (m_transparent == 1 && p == 0xFFFFFFFFu) {
                    line[x] = 0;
                    continue;
                }
                if (maskLine && x < maskWidth)
                    line[x] = throughMask(p, maskLine[x]);
            }
        }
    }
    m_cache = out;
    m_stretched.clear();
    m_cacheVersion = m_version;
    m_cacheMaskVersion = maskVersion;
    m_cacheTransparent = m_transparent;
    return out;
}

QImage Picture::stretched(QSize size) const
{
    if (size.isEmpty())
        return {};
    // Has to come before the search: after a change composed empties m_stretched, so no copy of
    // old pixels is found.
    const QImage image = composed();
    for (const QImage& kept : m_stretched)
        if (kept.size() == size)
            return kept;
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(out.rect(), image, image.rect());
    }
    // A picture is drawn at a handful of sizes: headers of a window and of its folding bars.
    constexpr std::size_t kSizesKept = 4;
    // The copy made first goes, however recently it was used.
    if (m_stretched.size() == kSizesKept)
        m_stretched.erase(m_stretched.begin());
    m_stretched.push_back(out);
    return out;
}

std::shared_ptr<Picture> Picture::copyComposed() const
{
    return std::make_shared<Picture>(composed());
}

PictureRef newPicture(int width, int height)
{
    return std::make_shared<Picture>(width, height);
}

PictureRef fittedPicture(const PictureRef& p, int w, int h, bool force)
{
    if (!p)
        return nullptr;
    const int pw = p->width();
    const int ph = p->height();
    if (pw > w || ph > h || force) {
        if (pw <= 0 || ph <= 0)
            return nullptr;
        // Integer arithmetic cuts toward zero, as the sizes always were.
        const int nw = ph > pw ? static_cast<int>(qint64(h) * pw / ph) : w;
        // The picture's longer side takes the box's side and the other follows in proportion: 200
        // x 100 in a 50 x 50 box gives 50 and 50 * 100 / 200 = 25. The product is formed in 64
        // bits so that it cannot overflow.
        const int nh = ph > pw ? h : static_cast<int>(qint64(w) * ph / pw);
        // A very thin picture can be cut to nothing: 1000 x 1 in a 50 x 50 box gets height 0.
        if (nw <= 0 || nh <= 0)
            return nullptr;
        PictureRef fitted = newPicture(nw, nh);
        if (!fitted)
            return nullptr;
        fitted->graphics().drawPicture(*p, 0, 0, nw, nh, 0, 0, pw, ph);
        return fitted;
    }
    PictureRef copy = newPicture(pw, ph);
    if (!copy)
        return p;
    copy->graphics().drawPicture(*p, 0, 0);
    return copy;
}
