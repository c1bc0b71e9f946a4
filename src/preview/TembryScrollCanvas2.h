#pragma once

#include "preview/PreviewViews.h"

#include <QImage>
#include <QWidget>

// The image view of a preview host, as far as the previews need it so far: the holder's
// picture, centred and fitted into the view (never enlarged); no zoom, scrolling or loupe yet.
class TembryScrollCanvas2 : public QWidget, public PreviewImageView {
    Q_OBJECT
public:
    explicit TembryScrollCanvas2(QWidget* parent = nullptr);

    void hide() override;
    void show() override;
    int getwidth() const override { return width(); }
    int getheight() const override { return height(); }
    int zoom() const override { return m_zoom; }
    void LoadImageFromPictureClass(PPictureClass* holder, int zoom) override;
    void setNoUpdate(bool on) override;

    const QImage& shownPicture() const { return m_picture; }

    // Set by the window that holds the view as it opens: the horizontal scroll bar starts right
    // of the zoom control, and a drag pans the picture without the space bar held. The image
    // viewer's zoom and scrolling read them.
    bool HasZoomViewer = false;
    bool CanMoveImagewithoutSpace = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    int m_zoom = 0;
};
