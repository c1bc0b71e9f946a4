#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

// A movie or sound file opened for its still pictures through libav: its picture size, its
// length and the picture at a moment, decoded and scaled without any window. One object per
// file and thread; objects of different threads share nothing.
class MovieStill {
public:
    ~MovieStill();
    MovieStill(const MovieStill&) = delete;
    MovieStill& operator=(const MovieStill&) = delete;

    // nullptr when the file cannot be opened or holds neither a picture nor a sound.
    static std::unique_ptr<MovieStill> open(const QByteArray& nativePath);

    // Whether a picture of size can be made under the budget images are decoded under
    // (QImageReader::allocationLimit); an empty size cannot.
    static bool withinAllocationBudget(QSize size);

    // The picture's size; empty for a file without pictures.
    QSize size() const { return m_size; }
    // Seconds; 0 when the file does not tell.
    double duration() const { return m_duration; }

    // The picture showing at seconds (the last one for a moment past the end), scaled to
    // target, or at its own size for an empty target. A null image when the file has no
    // picture, the picture cannot be decoded, or either size passes the image allocation
    // budget (QImageReader::allocationLimit).
    QImage frameAt(double seconds, QSize target = QSize());

private:
    struct Context;
    explicit MovieStill(std::unique_ptr<Context> context);
    bool openDecoder();

    std::unique_ptr<Context> m_context;
    QSize m_size;
    double m_duration = 0.0;
};
