#pragma once

#include "multimedia/Canvas.h"
#include "multimedia/Picture.h"

#include <QImage>
#include <QString>

#include <functional>

// Scrolls a text upwards one pixel per update, with a pause of waittime - 1 updates before
// each pass; the owner drives update() from a repeating timer.
class autoscrollcanvas : public Canvas {
    Q_OBJECT
public:
    explicit autoscrollcanvas(QWidget* parent = nullptr);
    ~autoscrollcanvas() override;

    struct Events {
        std::function<void()> open;              // the owner sets s, waittime and bc here
    } events;

    int nn() const { return m_nn; }
    int start() const { return m_start; }
    void setS(const QString& value) { m_s = value; }
    PictureRef pic() const { return m_pic; }
    void setPic(const PictureRef& value) { m_pic = value; }
    int counter() const { return m_counter; }
    void setBc(const PictureRef& value) { m_bc = value; }
    void setWaittime(int value) { m_waittime = value; }

    virtual void draw(Graphics& g);
    virtual void redraw();
    virtual void update();

protected:
    void open() override;
    void paint(Graphics& g) override;

private:
    int m_nn = 0;                                  // scroll offset, falling by 1 per step
    int m_start = 0;                               // the canvas's height when it opened
    QString m_s;
    PictureRef m_pic;                              // the part of bc behind the canvas
    int m_counter = 0;                             // 1..waittime while pausing, -1 scrolling
    PictureRef m_bc;                               // background, in the window's coordinates
    int m_waittime = 0;
    void setTextStyle(Graphics& g) const;
    // s laid out and drawn once for the canvas's width; a step only moves it.
    const QImage& laidOut();

    QImage m_laidOut;
    QString m_laidText;
    int m_laidWidth = -1;
    int m_laidHeight = 0;           // s's height as wrapped, what a pass scrolls through
};
