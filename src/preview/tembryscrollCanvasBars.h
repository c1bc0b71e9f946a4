#pragma once

#include <QPointer>
#include <QScrollBar>

class TembryScrollCanvas2;

// The picture view's horizontal scroll bar: its value is how far the picture is scrolled to
// the left (-px). It pans the first picture view of its window.
class tembryscrollCanvasHs : public QScrollBar {
    Q_OBJECT
public:
    explicit tembryscrollCanvasHs(QWidget* parent = nullptr);

    QPointer<TembryScrollCanvas2> mysc;
    bool block = false;            // while set, value changes do not pan the view

    void iniscrollcanvas();

private:
    void ValueChanged(int value);
};

// The vertical bar: its value is -py.
class tembryscrollCanvasVs : public QScrollBar {
    Q_OBJECT
public:
    explicit tembryscrollCanvasVs(QWidget* parent = nullptr);

    bool block = false;
    QPointer<TembryScrollCanvas2> mysc;

    void iniscrollcanvas();

private:
    void ValueChanged(int value);
};
