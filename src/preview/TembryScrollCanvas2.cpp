#include "preview/TembryScrollCanvas2.h"

#include "preview/PPictureClass.h"

#include <QPainter>

TembryScrollCanvas2::TembryScrollCanvas2(QWidget* parent)
    : QWidget(parent)
{
}

void TembryScrollCanvas2::hide()
{
    setVisible(false);
}

void TembryScrollCanvas2::show()
{
    setVisible(true);
}

void TembryScrollCanvas2::LoadImageFromPictureClass(PPictureClass* holder, int zoom)
{
    m_zoom = zoom;
    m_picture = holder ? holder->picture() : QImage();
    update();
}

void TembryScrollCanvas2::setNoUpdate(bool on)
{
    setUpdatesEnabled(!on);
}

void TembryScrollCanvas2::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_picture.isNull())
        return;
    QSize size = m_picture.size();
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}
