#pragma once

#include <QWidget>

class APPLIconCanvas;
class QLabel;
class Timer;
class autoscrollcanvas;

// The about box: name, icon and version, the credits rising without end, and the maker's link.
// It is no dialog: a click on its background closes it.
class splash : public QWidget {
    Q_OBJECT
public:
    splash();
    ~splash() override;

    // The open about box, or a new one.
    static splash* get();

    void showasInfo();
    static QString displaymessage();

    // The maker's web site, opened by the link; the maker publishes none, so the link only
    // beeps until an address is set.
    static inline QString makerAddress;

    void version_Open();
    void c_Open();
    void textscrolltimer_Action();
    void StaticText1_MouseEnter();
    void StaticText1_MouseExit();
    void StaticText1_MouseDown();
    void StaticText1_MouseUp();

    bool isinfoscreen = false;

    QLabel* StaticText3 = nullptr;
    QLabel* version = nullptr;
    autoscrollcanvas* c = nullptr;
    Timer* textscrolltimer = nullptr;
    APPLIconCanvas* Canvas1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText1 = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLinkColour(const QColor& colour);
};
