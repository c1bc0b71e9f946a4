#pragma once

#include <QImage>
#include <QSize>

// The memory a decode may take for its picture: the reader's allocation limit, handed to our
// own decoders so they refuse a huge declared size before they allocate anything.
class ImageBudget {
public:
    // No limit at all; a reader's limit of 0 megabytes means the same.
    ImageBudget() = default;
    static ImageBudget ofMegabytes(int megabytes);
    static ImageBudget ofBytes(qint64 bytes);

    // 0 means no limit.
    qint64 bytes() const { return m_bytes; }
    // The bytes of a w x h picture in format, rows padded to 4 bytes as QImage keeps them; -1
    // for a size QImage cannot hold.
    static qint64 imageBytes(int width, int height, QImage::Format format);
    // 0 when a w x h picture fits; kParamErr for an empty size, kOutOfMemory past the budget.
    int allows(int width, int height, QImage::Format format) const;
    // Allocates out after the check; out stays untouched on failure.
    int allocate(int width, int height, QImage::Format format, QImage& out) const;

private:
    qint64 m_bytes = 0;
};
