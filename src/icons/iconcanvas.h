#pragma once

#include <QImage>
#include <QWidget>

// One member of the icon-family window: the member with its mask applied, a hover frame, and
// a copy of itself flattened onto a plain picture.
class iconcanvas : public QWidget {
    Q_OBJECT
public:
    iconcanvas(const QString& name, QWidget* parent);

    QImage pic;          // null for an empty cell
    bool frame = false;

    // The point (window coordinates) lies strictly inside the cell.
    bool ismousein(const QPoint& inWindow) const;
    // The member flattened onto a new white 32-bit picture of its size; null for an empty cell.
    QImage mcopy() const;
    void drawframe(bool on);
    void seticon(const QImage& data, const QImage& mask);
    // Data with the grey mask (white clear) as its alpha; without a mask, opaque.
    void setpic(const QImage& data, const QImage& mask);

signals:
    // Hovered (with a picture) or left: the window's message follows.
    void message(bool on);
    // Released on the cell: its copy goes to the clipboard and the window closes.
    void released(const QImage& copy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
