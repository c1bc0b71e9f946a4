#pragma once

#include <QImage>
#include <QMutex>
#include <QWidget>

#include <atomic>

class QVideoFrame;
class QVideoSink;
struct SwsContext;

// A movie's pictures painted by the window: each frame is made a picture on the player's thread
// that delivers it, fitted to the widget's size, and the widget paints the newest one. Used
// where the window system's GL draws on the processor: there Qt's GL video output compiles its
// shaders on the window thread as the first frame is drawn, for a third of a second and more.
class PaintedPictures : public QWidget {
public:
    explicit PaintedPictures(QWidget* parent);
    ~PaintedPictures() override;

    // What the player delivers its frames to.
    QVideoSink* sink() const { return m_sink; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // On the thread that delivers the frame.
    QImage pictureOf(const QVideoFrame& frame);
    QImage converted(const QVideoFrame& frame, QSize room);
    void take(const QImage& picture);

    QVideoSink* m_sink = nullptr;
    SwsContext* m_scaler = nullptr;  // on the delivering thread; one player delivers at a time
    std::atomic<int> m_width{0};
    std::atomic<int> m_height{0};
    QMutex m_lock;
    QImage m_newest;                 // under m_lock
    bool m_posted = false;           // under m_lock: a repaint is on its way
    QImage m_shown;
};
