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

    // While set, value changes do not pan the view.
    void setBlock(bool on) { m_block = on; }

    void iniscrollcanvas();

private:
    void ValueChanged(int value);

    QPointer<TembryScrollCanvas2> m_mysc;
    bool m_block = false;
};

// The vertical bar: its value is -py.
class tembryscrollCanvasVs : public QScrollBar {
    Q_OBJECT
public:
    explicit tembryscrollCanvasVs(QWidget* parent = nullptr);

    void setBlock(bool on) { m_block = on; }

    void iniscrollcanvas();

private:
    void ValueChanged(int value);

    QPointer<TembryScrollCanvas2> m_mysc;
    bool m_block = false;
};
