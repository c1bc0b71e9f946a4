#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

// An empty window run modally for a moment right after the program was shown again, so the
// window system hands the program the focus; it closes itself when its timer fires.
class HideShowBugWindow : public QDialog {
    Q_OBJECT
public:
    // The single instance, created on first use; closing ends it.
    static HideShowBugWindow* instance();

    static inline int periodMs = 50;   // tests shorten it

    // Runs the window, above every screen, each time the process was shown again.
    static void install();

    QTimer hideshowBugtimer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    HideShowBugWindow();

    static inline QPointer<HideShowBugWindow> s_instance;
};
