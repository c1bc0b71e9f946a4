#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include <memory>

class MovieStillSource;

// A movie or sound file opened for its still pictures through libav (in the media module): its
// picture size, its length and the picture at a moment, decoded and scaled without any window.
// One object per file and thread; objects of different threads share nothing.
class MovieStill {
public:
    ~MovieStill();
    MovieStill(const MovieStill&) = delete;
    MovieStill& operator=(const MovieStill&) = delete;

    // nullptr when the file cannot be opened or holds neither a picture nor a sound, or the
    // media module cannot be loaded.
    static std::unique_ptr<MovieStill> open(const QByteArray& nativePath);

    // Whether a picture of size can be made under the budget images are decoded under
    // (QImageReader::allocationLimit); an empty size cannot.
    // Inline: the media module asks it too.
    static bool withinAllocationBudget(QSize size)
    {
        if (size.width() <= 0 || size.height() <= 0)
            return false;
        const qint64 limitMegabytes = QImageReader::allocationLimit();
        if (limitMegabytes <= 0)
            return true;
        return qint64(size.width()) * size.height() * 4 <= limitMegabytes * 1024 * 1024;
    }

    // The picture's size; empty for a file without pictures.
    QSize size() const;
    // Seconds; 0 when the file does not tell.
    double duration() const;

    // The picture showing at seconds (the last one for a moment past the end), scaled to
    // target, or at its own size for an empty target. A null image when the file has no
    // picture, the picture cannot be decoded, or either size passes the image allocation
    // budget (QImageReader::allocationLimit).
    QImage frameAt(double seconds, QSize target = QSize());

private:
    explicit MovieStill(std::unique_ptr<MovieStillSource> source);

    std::unique_ptr<MovieStillSource> m_source;
};
