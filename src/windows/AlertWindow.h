#pragma once

#include "platform/Timer.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

class APPLIconCanvas;
class selfresizeableTextCanvas;
class Pushbutton12p;
class WinAbdecker;

// What the three alert windows share: the buttons OK, C (cancel) and B3, the icon, the click
// shield, the timer that gives OK the default ring only while the window has the focus, and
// the modal run that ends with the number of the button pressed.
class AlertWindow : public QDialog {
    Q_OBJECT
public:
    ~AlertWindow() override;

    int returnval = 0;                 // 1 OK, 2 C, 3 B3; 0 until a button is pressed
    QPointer<QWidget> parentw;

    Pushbutton12p* OK = nullptr;
    Pushbutton12p* C = nullptr;
    Pushbutton12p* B3 = nullptr;
    APPLIconCanvas* Canvas1 = nullptr;
    Timer Timer1;
    WinAbdecker* Abdecker = nullptr;

    // Places the window at the position its kind last closed at, when that lies on the main
    // screen; otherwise leaves it to the window manager.
    void Mresize();
    void Timer1_Action();

    // The answer a cancel gives: the cancel button's, else that of the third button, which then
    // stands for not doing it (the save question's "Don't Save"), else the only one.
    int cancelAnswer() const;
    // The same for an alert with these captions of its second and third button (empty: none).
    static int cancelAnswerOf(const QString& caption2, const QString& caption3);
    // The program ends for good: every alert up now is answered as cancelled (from the final
    // quit on, the presenter answers so at once, showing none).
    static void endAll();

protected:
    struct Layout {
        int width;
        int height;
        int buttonTop;          // of all three buttons
        int okLeft, cLeft, b3Left;
        QRect icon;
        const char* iconType;
        bool focusNilCountsAsOther;   // setbutts: no focus window also clears OK's default
    };
    AlertWindow(const Layout& layout, int* rememberedX, int* rememberedY);

    // The captions (steps 1 to 3 of filling the window); moving B3 when C stays hidden.
    void setCaptions(const QString& caption1, const QString& caption2, const QString& caption3);
    // The window's height; the buttons (and what else is anchored there) keep their distance
    // to the bottom edge.
    void setAlertHeight(int height);
    // Fills a message alert: captions, the message and the focus; from then on the window takes
    // the height its message needs (at least the design height of the message alert, 131). A
    // failure is logged and the window runs with what was filled in.
    void fillMessage(selfresizeableTextCanvas& text, const QString& caption1, const QString& caption2,
                     const QString& caption3, const QString& message);
    // Gives the window the focus and takes OK's default ring when another window has it.
    void takeFocus();
    int runModal();

    // Bottom-anchored controls of the subclass follow the height through this.
    virtual void bottomMoved(int height) { Q_UNUSED(height); }

    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    const Layout m_layout;

private:
    void press(int button);
    void fitToMessage(int messageHeight);

    int* m_rememberedX;
    int* m_rememberedY;
};
