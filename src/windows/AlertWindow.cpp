/*
 * Carries the behaviour common to the alerts: a subclass gives the layout and two remembered
 * coordinates, fills in captions and message, and calls runModal(). A button, a key, a window
 * close or the end of the program leads to press(), which sets returnval and ends the modal loop
 * through done(). The default ring of OK follows the focus, by takeFocus() at first and by the
 * timer afterwards, and the Return key obeys that ring.
 */
#include "windows/AlertWindow.h"

#include "controls/APPLIconCanvas.h"
#include "controls/Pushbutton12p.h"
#include "multimedia/Canvas.h"
#include "controls/selfresizeableTextCanvas.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "windows/WinAbdecker.h"
#include "windows/WindowModul.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace {

constexpr int kButtonHeight = 20;
constexpr int kButtonWidth = 95;
constexpr int kB3Width = 115;
constexpr int kB3Gap = 30;
constexpr int kMessageAlertHeight = 131;
const QString kTitle(27, QLatin1Char(' '));

}

// Both pointers are kept and used without a null check, by Mresize() to read and by done() to
// write, so they must point to variables that outlive the window.
AlertWindow::AlertWindow(const Layout& layout, int* rememberedX, int* rememberedY)
    : QDialog(nullptr),
      m_layout(layout),
      m_rememberedX(rememberedX),
      m_rememberedY(rememberedY)
{
    setWindowTitle(kTitle);
    setMinimumSize(64, 64);
    resize(layout.width, layout.height);
    setModal(true);

    OK = new Pushbutton12p(this);
    OK->setText(QStringLiteral("OK"));
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(layout.okLeft, layout.buttonTop, kButtonWidth, kButtonHeight);
    OK->setDefault(true);
    C = new Pushbutton12p(this);
    C->setText(QStringLiteral("Stop"));
    C->setObjectName(QStringLiteral("C"));
    C->setGeometry(layout.cLeft, layout.buttonTop, kButtonWidth, kButtonHeight);
    C->hide();
    B3 = new Pushbutton12p(this);
    B3->setText(QStringLiteral("Not replace"));
    B3->setObjectName(QStringLiteral("B3"));
    B3->setGeometry(layout.b3Left, layout.buttonTop, kB3Width, kButtonHeight);
    B3->hide();
    // Qt makes buttons in a dialog auto-default, which would let a focused button take over the
    // default ring; here only OK may carry it.
    for (QPushButton* b : {static_cast<QPushButton*>(OK), static_cast<QPushButton*>(C), static_cast<QPushButton*>(B3)})
        b->setAutoDefault(false);
    connect(OK, &QPushButton::clicked, this, [this] { press(1); });
    connect(C, &QPushButton::clicked, this, [this] { press(2); });
    connect(B3, &QPushButton::clicked, this, [this] { press(3); });

    Canvas1 = new APPLIconCanvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(layout.icon);
    Canvas1->setIcontype(QString::fromLatin1(layout.iconType));

    Abdecker = new WinAbdecker(this);
    Abdecker->mousedown = [this](int, int) {
        WindowModul::MWfocus(this, true);
        return false;
    };

    Timer1.setPeriod(1000);
    Timer1.onAction = [this] { Timer1_Action(); };
    Timer1.setMode(Timer::ModeMultiple);
}

AlertWindow::~AlertWindow() = default;

// An empty first caption keeps the text "OK"; an empty second or third one leaves that button
// hidden. Without C, B3 moves next to OK: with OK at 300 it lands at 300 - 115 - 30 = 155.
void AlertWindow::setCaptions(const QString& caption1, const QString& caption2, const QString& caption3)
{
    if (!caption1.isEmpty()) {
        OK->setText(caption1);
        OK->show();
    }
    if (!caption2.isEmpty()) {
        C->setText(caption2);
        C->show();
    } else {
        B3->move(OK->x() - B3->width() - kB3Gap, B3->y());
    }
    if (!caption3.isEmpty()) {
        B3->setText(caption3);
        B3->show();
    }
}

void AlertWindow::fillMessage(selfresizeableTextCanvas& text, const QString& caption1,
                              const QString& caption2, const QString& caption3, const QString& message)
{
    try {
        setCaptions(caption1, caption2, caption3);
        // Connected before the text is set, so a height reported during setText() is not missed.
        // The unique connection keeps a second filling from resizing twice.
        connect(&text, &selfresizeableTextCanvas::heightFitted, this, &AlertWindow::fitToMessage,
                Qt::UniqueConnection);
        text.setText(message);
        takeFocus();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("setbutts"));
    }
}

// A message of 89 gives 131, which is not above the limit, so the height stays 131; one of 90
// gives 132 and the window becomes 140 high.
void AlertWindow::fitToMessage(int messageHeight)
{
    // 131 also for the check-box alert, whose design is taller: a short message shrinks it.
    setAlertHeight(messageHeight + 42 > kMessageAlertHeight ? messageHeight + 50 : kMessageAlertHeight);
}

void AlertWindow::setAlertHeight(int height)
{
    resize(width(), height);
    // The bracket is the designed distance from the button tops to the bottom edge. With a design
    // of 131 and buttons at 100 it is 31, so a height of 140 puts them at 109.
    const int top = height - (m_layout.height - m_layout.buttonTop);
    for (QPushButton* b : {static_cast<QPushButton*>(OK), static_cast<QPushButton*>(C), static_cast<QPushButton*>(B3)})
        b->move(b->x(), top);
    bottomMoved(height);
}

void AlertWindow::takeFocus()
{
    WindowModul::MWfocus(this, true);
    QWidget* focused = WindowModul::GetUserFocusWindowTB();
    // When no window has the focus, the layout decides whether that counts as another window
    // having it.
    const bool other = focused ? focused != this : m_layout.focusNilCountsAsOther;
    if (other)
        OK->setDefault(false);
}

int AlertWindow::runModal()
{
    Canvas::openAll(this);
    // Comes after the filling, because the check of the remembered place uses the final height.
    Mresize();
    exec();
    // Ended with no button pressed: every loop ends when the program does.
    if (returnval == 0)
        press(cancelAnswer());
    return returnval;
}

int AlertWindow::cancelAnswer() const
{
    // Asks isHidden() and not isVisible(): after the loop has ended the whole window is hidden and
    // isVisible() would be false for each button, while isHidden() still tells which ones were set
    // up.
    return cancelAnswerOf(C->isHidden() ? QString() : C->text(), B3->isHidden() ? QString() : B3->text());
}

int AlertWindow::cancelAnswerOf(const QString& caption2, const QString& caption3)
{
    if (!caption2.isEmpty())
        return 2;
    return caption3.isEmpty() ? 1 : 3;
}

void AlertWindow::endAll()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* alert = qobject_cast<AlertWindow*>(window);
        // Alerts that already have an answer are skipped, so theirs is not overwritten.
        if (alert && alert->isVisible() && alert->returnval == 0)
            alert->press(alert->cancelAnswer());
    }
}

void AlertWindow::Mresize()
{
    if (parentw)
        return;
    const QList<ScreenArea> screens = WindowModul::screenAreas();
    if (screens.isEmpty())
        return;
    const QRect screen = screens.first().full;
    const int left = *m_rememberedX;
    const int top = *m_rememberedY;
    // An alert 131 high on a screen 1080 high may start at 979 at most, as 979 + 131 - 30 = 1080.
    // A pair of zeros fails the lower limits and leaves the placing to the window manager.
    if (left >= 10 && left <= screen.width() && top >= 60 && top + height() - 30 <= screen.height())
        move(left, top);
}

void AlertWindow::Timer1_Action()
{
    const bool focused = WindowModul::MWhasWindowFocus(this);
    if (focused && !OK->isDefault())
        OK->setDefault(true);
    else if (!focused && OK->isDefault())
        OK->setDefault(false);
}

void AlertWindow::press(int button)
{
    // Stored before done() ends the loop, as runModal() takes 0 to mean that no button was
    // pressed.
    returnval = button;
    done(button);
}

// Also reached when QDialog itself ends the dialog, so the timer, the remembered place and the
// open-dialog flag are settled here and not in press().
void AlertWindow::done(int result)
{
    Timer1.setMode(Timer::ModeOff);
    *m_rememberedX = x();
    *m_rememberedY = y();
    globalrunning::gOpenDialog = false;
    QDialog::done(result);
}

void AlertWindow::showEvent(QShowEvent* event)
{
    globalrunning::gOpenDialog = true;
    QDialog::showEvent(event);
}

void AlertWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool cancel = event->key() == Qt::Key_Escape ||
                        (event->key() == Qt::Key_Period && (event->modifiers() & Qt::ControlModifier));
    // Both groups of keys are accepted even when they press nothing; passed on, QDialog would act
    // on them itself, for example closing the alert on Escape.
    if (enter) {
        if (OK->isDefault() && OK->isVisible())
            OK->click();
        event->accept();
        return;
    }
    if (cancel) {
        // Without a cancel button there is nothing to cancel to.
        if (C->isVisible())
            C->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AlertWindow::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager: the answer a cancel would give, else the only button.
    if (returnval == 0) {
        // The close is refused because press() ends the dialog itself, with a proper answer.
        event->ignore();
        press(C->isVisible() ? 2 : 1);
        return;
    }
    QDialog::closeEvent(event);
}
