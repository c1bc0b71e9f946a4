#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The small window that shows how far a long RTF export is. One instance at a time, made on
// first use and gone when it closes.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    static ProgressWindow* instance();
    // The window there is, without making one.
    static ProgressWindow* existing() { return s_instance; }

    QProgressBar* Progress = nullptr;
    QLabel* StaticText2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgressWindow();

    static inline QPointer<ProgressWindow> s_instance;
};
