#pragma once

#include "windows/StandardWin.h"

#include <QPointer>

class Canvas;
class QEventLoop;
class QLabel;
class QPushButton;
class Timer;

// The small modal dialog in which the user defines a hot key by holding it: every 50 ms it
// reads the whole keyboard, shows the names of the keys held and, after "OK", hands back the
// key list and the names.
class Zoomkey : public StandardWin {
    Q_OBJECT
public:
    Zoomkey();
    ~Zoomkey() override;

    // The open dialog, or a new one.
    static Zoomkey* get();

    // On entry keys holds the hot key's current names; on return keys holds the recorded key
    // list and names its names, both empty after "Cancel" or when nothing was pressed.
    int showhcwin(QString& keys, QString& names);

    QString keynames;
    int hk1 = 0;
    int hk2 = 0;
    int hk3 = 0;
    QString keystring;

    void Timer1_Action();
    void PushButton1_Action();
    void PushButton2_Action();

    Canvas* focusC = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* resultint = nullptr;
    QPushButton* PushButton1 = nullptr;
    Timer* Timer1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QLabel* resultkey = nullptr;

protected:
    bool CancelClose() override;

private:
    void finish();

    QEventLoop* m_loop = nullptr;
    int m_recorded = 0;    // how many of hk1..hk3 the last combination filled
};
