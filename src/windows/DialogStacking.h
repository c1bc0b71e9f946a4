#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// A dialog stands above the window that opened it: it takes that window's layer and is made
// transient for it, so the window manager keeps it over its opener, floating or not, and it can
// be raised among the floating windows. Lives as a child of the dialog; every opening names the
// opener again.
class DialogStacking : public QObject {
    Q_OBJECT
public:
    // opener may be any widget of the opening window; without one the program's front window
    // opened the dialog.
    static void standAbove(QWidget* dialog, QWidget* opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DialogStacking(QWidget* dialog);
    void applyTransientParent();

    QWidget* m_dialog;
    QPointer<QWidget> m_opener;
};
