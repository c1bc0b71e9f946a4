/*
 * Turns video frames into pictures that a plain widget can paint. On the delivering thread the
 * sink's signal runs pictureOf, which converts, fits, rotates and mirrors the frame, and take,
 * which stores the result under the lock and posts at most one update at a time to the window
 * thread. There the posted call copies the newest picture to m_shown and paintEvent draws it
 * centred on black. In the other direction, resizeEvent publishes the widget's size for the next
 * conversion.
 */
#include "multimedia/playermodule/PaintedPictures.h"

#include <QMutexLocker>
#include <QPainter>
#include <QTransform>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

// libav's name for the layouts of Qt's frames that swscale converts; none for the others,
// which Qt converts itself.
AVPixelFormat avFormatOf(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_YUV420P:
        return AV_PIX_FMT_YUV420P;
    case QVideoFrameFormat::Format_YUV422P:
        return AV_PIX_FMT_YUV422P;
    case QVideoFrameFormat::Format_YUV420P10:
        return AV_PIX_FMT_YUV420P10LE;
    case QVideoFrameFormat::Format_NV12:
        return AV_PIX_FMT_NV12;
    case QVideoFrameFormat::Format_NV21:
        return AV_PIX_FMT_NV21;
    case QVideoFrameFormat::Format_P010:
        return AV_PIX_FMT_P010LE;
    case QVideoFrameFormat::Format_P016:
        return AV_PIX_FMT_P016LE;
    case QVideoFrameFormat::Format_UYVY:
        return AV_PIX_FMT_UYVY422;
    case QVideoFrameFormat::Format_YUYV:
        return AV_PIX_FMT_YUYV422;
    case QVideoFrameFormat::Format_Y8:
        return AV_PIX_FMT_GRAY8;
    case QVideoFrameFormat::Format_Y16:
        return AV_PIX_FMT_GRAY16LE;
    default:
        return AV_PIX_FMT_NONE;
    }
}

int swsColourSpace(QVideoFrameFormat::ColorSpace space)
{
    switch (space) {
    case QVideoFrameFormat::ColorSpace_BT709:
        return SWS_CS_ITU709;
    case QVideoFrameFormat::ColorSpace_BT2020:
        return SWS_CS_BT2020;
    default:
        return SWS_CS_DEFAULT;
    }
}

}

PaintedPictures::PaintedPictures(QWidget* parent)
    : QWidget(parent)
    , m_sink(new QVideoSink(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The player's threads hand the frames over; the window only paints the picture made of
    // the newest. The player is deleted (its threads ended) before this widget goes.
    connect(
        m_sink, &QVideoSink::videoFrameChanged, m_sink, [this](const QVideoFrame& frame) { take(pictureOf(frame)); },
        Qt::DirectConnection);
}

PaintedPictures::~PaintedPictures()
{
    sws_freeContext(m_scaler);
}

// An invalid or unconvertible frame gives a null picture, which take still passes on, so the
// widget goes black.
QImage PaintedPictures::pictureOf(const QVideoFrame& source)
{
    if (!source.isValid())
        return {};
    const int angle = int(source.rotationAngle());
    // The fit happens before the rotation, so a quarter turn swaps the room's sides: a 1920x1080
    // frame turned 90 degrees in an 800x600 widget is fitted into 600x800, giving 600x337, and
    // ends as 337x600.
    QSize room(m_width.load(), m_height.load());
    if (angle % 180 != 0)
        room.transpose();
    QImage picture = converted(source, room);
    if (picture.isNull())
        return {};
    if (!room.isEmpty() && picture.size() != picture.size().scaled(room, Qt::KeepAspectRatio))
        picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (angle != 0)
        picture = picture.transformed(QTransform().rotate(angle));
    if (source.mirrored())
        picture = picture.mirrored(true, false);
    return picture;
}

// Qt 6.4 converts a frame to a picture with GL where it can, shaders and all, on the thread
// that asks: the layouts a decoder gives are converted and fitted by swscale instead.
QImage PaintedPictures::converted(const QVideoFrame& source, QSize room)
{
    QVideoFrame frame(source);
    const AVPixelFormat from = avFormatOf(frame.pixelFormat());
    if (from == AV_PIX_FMT_NONE || frame.size().isEmpty() || !frame.map(QVideoFrame::ReadOnly))
        return frame.toImage();
    // Before the first resize the room is empty and the frame keeps its size. The lower bound of 1
    // matters for extreme shapes: 4000x2 fitted into 100x100 would give 100x0.
    const QSize out = room.isEmpty() ? frame.size() : frame.size().scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage picture(out, QImage::Format_RGB32);
    // QImage's RGB32 is a native-endian 32-bit word, so its bytes in memory run B, G, R, A on
    // little-endian machines.
    const AVPixelFormat to = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? AV_PIX_FMT_BGRA : AV_PIX_FMT_ARGB;
    // Reuses the context while sizes and formats stay the same; otherwise the old one is freed, so
    // the returned pointer must replace it.
    m_scaler = sws_getCachedContext(m_scaler, frame.width(), frame.height(), from, out.width(), out.height(), to,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_scaler || picture.isNull()) {
        frame.unmap();
        return {};
    }
    const QVideoFrameFormat format = frame.surfaceFormat();
    const int* coefficients = sws_getCoefficients(swsColourSpace(format.colorSpace()));
    // Set for every frame, as a reused context may meet another colour space or range. The output
    // is full range; 0 and 1 << 16 (1.0 in 16.16 fixed point) leave brightness, contrast and
    // saturation unchanged.
    sws_setColorspaceDetails(m_scaler, coefficients, format.colorRange() == QVideoFrameFormat::ColorRange_Full ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    const uint8_t* planes[4] = {};
    int strides[4] = {};
    for (int plane = 0; plane < std::min(frame.planeCount(), 4); ++plane) {
        planes[plane] = frame.bits(plane);
        strides[plane] = frame.bytesPerLine(plane);
    }
    uint8_t* target[4] = {picture.bits(), nullptr, nullptr, nullptr};
    const int targetStrides[4] = {int(picture.bytesPerLine()), 0, 0, 0};
    const int rows = sws_scale(m_scaler, planes, strides, 0, frame.height(), target, targetStrides);
    frame.unmap();
    return rows > 0 ? picture : QImage();
}

void PaintedPictures::take(const QImage& picture)
{
    const QMutexLocker locker(&m_lock);
    m_newest = picture;
    // Three frames arriving before the window thread runs cause one update, showing the third.
    if (m_posted)
        return;
    m_posted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            {
                // m_shown is touched only on the window thread, so paintEvent reads it without the
                // lock.
                const QMutexLocker locker(&m_lock);
                m_shown = m_newest;
                m_posted = false;
            }
            update();
        },
        Qt::QueuedConnection);
}

void PaintedPictures::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_width = width();
    m_height = height();
}

void PaintedPictures::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_shown.isNull())
        return;
    // A picture made for an earlier widget size is rescaled here until a new frame arrives.
    QRect target(QPoint(0, 0), m_shown.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_shown);
}
