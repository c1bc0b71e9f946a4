#pragma once

#include <QColor>
#include <QImage>

#include <memory>
#include <vector>

class Graphics;

// An off-screen picture: 32-bit premultiplied pixels with a drawing context of its own, an
// optional mask of the same size (black opaque, white transparent, grey partly opaque) and the
// transparent mode, in which white pixels are not drawn.
class Picture {
public:
    Picture(int width, int height);              // white
    explicit Picture(const QImage& image);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const;
    int height() const;
    QSize size() const;

    int transparent() const;
    void setTransparent(int mode);              // 1: white pixels are not drawn

    bool hasMask() const;
    Picture& mask();                             // made on first use, black (all opaque)

    Graphics& graphics();                        // drawing into the picture itself
    const QImage& pixels() const;                // as drawn, mask and transparency not applied
    QImage composed() const;                     // what drawing the picture shows
    QRgb pixel(int x, int y) const;
    // The composed picture smooth-stretched to size over nothing, as drawing it stretched shows
    // it; kept for a few sizes until the picture changes. Null for an empty size.
    QImage stretched(QSize size) const;

    // Deep copy; a copy of a transparent picture has its white made see-through for good.
    std::shared_ptr<Picture> copyComposed() const;

    void changed();                              // called by the drawing context after each stroke

private:
    void settle() const;                         // ends the drawing context's painter

    QImage m_image;
    int m_transparent = 0;
    std::unique_ptr<Picture> m_mask;
    std::unique_ptr<Graphics> m_graphics;
    quint64 m_version = 0;
    mutable QImage m_cache;
    mutable quint64 m_cacheVersion = ~0ULL;
    mutable quint64 m_cacheMaskVersion = ~0ULL;
    mutable int m_cacheTransparent = -1;
    mutable std::vector<QImage> m_stretched;     // of m_cache, newest last
};

// Pictures are shared: every user of a picture holds the same object.
using PictureRef = std::shared_ptr<Picture>;

PictureRef newPicture(int width, int height);

// A premultiplied pixel shown through a mask pixel, whose grey level is its opacity: black
// keeps, white removes.
inline QRgb throughMask(QRgb pixel, QRgb maskPixel)
{
    if (maskPixel == 0xFF000000u)
        return pixel;
    if (maskPixel == 0xFFFFFFFFu)
        return 0;
    const QRgb m = qUnpremultiply(maskPixel);
    const int keep = 255 - qGray(m) * qAlpha(m) / 255;
    if (keep >= 255)
        return pixel;
    return qRgba(qRed(pixel) * keep / 255, qGreen(pixel) * keep / 255, qBlue(pixel) * keep / 255,
                 qAlpha(pixel) * keep / 255);
}

// p fitted into w x h keeping its proportions when it is larger or force is set (a picture
// higher than wide gets height h, any other width w, the other side cut toward zero);
// otherwise an unscaled 32-bit copy, or p itself when no copy can be made. nullptr for no
// picture, or when the fitted one cannot be made.
PictureRef fittedPicture(const PictureRef& p, int w, int h, bool force);
