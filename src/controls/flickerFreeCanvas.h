#pragma once

#include "controls/ChangeLook.h"
#include "multimedia/Canvas.h"
#include "multimedia/Picture.h"

// A canvas that shows a picture buffer its owner composes off screen, so the screen changes in
// one copy.
class flickerFreeCanvas : public Canvas {
    Q_OBJECT
public:
    explicit flickerFreeCanvas(QWidget* parent = nullptr);
    ~flickerFreeCanvas() override;

    PictureRef pic() const { return m_pic; }
    void setPic(const PictureRef& value) { changeLook(*this, m_pic, value); }

    virtual void Draw(Graphics& g);
    virtual void Redraw();

protected:
    void paint(Graphics& g) override;

private:
    PictureRef m_pic;
};
