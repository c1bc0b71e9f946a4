#pragma once

#include "multimedia/Picture.h"

#include <QString>
#include <QWidget>

class Canvas;
class Graphics;
class QLabel;
class Timer1;

// The drag tooltip: a small coloured box beside the pointer with a short message, which closes
// itself after 20 ms per character. One at a time, reached through T2().
class T2 : public QWidget {
    Q_OBJECT
public:
    T2();
    ~T2() override;

    class Timer1* Timer1() const { return m_timer1; }
    QLabel* st() const { return m_st; }

    // Shows text with its top-left corner at (x, y + 15) on the screen, in the warning colour
    // when warning is nonzero, kept inside the screen that holds (x, y).
    void mshowdragtt(int x, int y, int warning, const QString& text);
    void C_Paint(Graphics& g);
    void Timer1_Action();

    bool isClosed() const;

private:
    PictureRef m_p;                    // drawn by C when it paints; nothing sets it
    Canvas* m_c = nullptr;
    class Timer1* m_timer1 = nullptr;
    QLabel* m_st = nullptr;
    bool m_closed = false;
};

// The open drag tooltip, or a new one when none is open.
class T2* T2();
