#pragma once

#include "multimedia/Picture.h"

#include <QWidget>

class Graphics;
class ImageInfoClient;

// The image-info window's loupe canvas: the loupe picture with a crosshair at its centre. A
// click outside the (undrawn) factor strip below the picture closes the window.
class LiveMagni : public QWidget {
    Q_OBJECT
public:
    explicit LiveMagni(QWidget* parent = nullptr);

    const PictureRef& lupe() const { return m_lupe; }
    // Shows the loupe picture; the same picture, drawn anew by the loupe, is shown again.
    void setLupe(const PictureRef& lupe);
    void setSsc(ImageInfoClient* view) { m_ssc = view; }

    void draw(Graphics& g);
    void redraw();
    void update();       // redraws, then refreshes the window from the view

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PictureRef m_lupe;
    int m_lupex = 0;       // where the loupe picture is drawn
    int m_lupey = 0;
    int m_posy = 120;      // top of the factor strip
    ImageInfoClient* m_ssc = nullptr;
};
