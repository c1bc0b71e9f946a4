#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QEventLoop;
class Pushbutton12p;
class QTextEdit;

// The licence the user agrees to before the first start goes on. "Agree" stores the
// agreement; "Disagree", or closing the window any other way, quits the program so the
// window comes back at the next start.
class disclaimer : public QWidget {
    Q_OBJECT
public:
    disclaimer();
    ~disclaimer() override;

    // The single window, created on first use.
    static disclaimer* get();

    // Shows the window modally; returns when it has closed. True when the user agreed.
    bool showModal();

    // Asks the application to quit; the shell installs its quit sequence.
    static inline std::function<void()> requestQuit;

    void e1_Open();
    void PushButton1_Action();
    void PushButton2_Action();

    Pushbutton12p* PushButton1 = nullptr;   // "Agree"
    Pushbutton12p* PushButton2 = nullptr;   // "Disagree"
    QTextEdit* e1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QEventLoop* m_loop = nullptr;     // while showModal runs
    bool* m_agreed = nullptr;         // showModal's answer
    bool m_answered = false;
};
