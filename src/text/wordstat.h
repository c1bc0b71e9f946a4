#pragma once

#include "windows/StandardWin.h"

class QLabel;
class QMoveEvent;

// "Text statistics": the small window floating above every application that shows the counts
// of the text a view asked for. One window; its place is kept for the run once the user moved
// or closed it.
class wordstat : public StandardWin {
    Q_OBJECT
public:
    static constexpr int kWidth = 186;
    static constexpr int kHeight = 91;

    // The window, made on first use; existing() answers null until then and after a close.
    static wordstat* get();
    static wordstat* existing();
    // Counts text and shows the figures in the window, placed where the user left it.
    static void showFor(const QString& text);
    // Makes the views' statistics command show this window.
    static void install();

    bool Amoving = false;    // moves are recorded from the first showing on
    QLabel* s1 = nullptr;    // the labels
    QLabel* S2 = nullptr;    // the values

protected:
    void open() override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    wordstat();
};
