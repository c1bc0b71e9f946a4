/*
 * Builds the small progress window and places it each time it is shown. Closing deletes the
 * window, which clears the guarded pointer, so the next call of instance makes a new one. On
 * showing it moves 20 to the right of and below another visible window, if there is one.
 */
#include "text/ProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

ProgressWindow* ProgressWindow::instance()
{
    if (!s_instance)
        s_instance = new ProgressWindow();
    return s_instance;
}

ProgressWindow::ProgressWindow() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Importing RTF"));
    resize(296, 50);
    setMinimumSize(64, 64);
    Progress = new QProgressBar(this);
    Progress->setGeometry(13, 9, 270, 12);
    Progress->setMaximum(100);
    Progress->setTextVisible(false);
    StaticText2 = new QLabel(QStringLiteral("Press Command-\".\" to Cancel."), this);
    StaticText2->setGeometry(13, 24, 263, 25);
    StaticText2->setFont(QFont(QStringLiteral("Geneva"), 10));
}

// Beside the window that was in front before it: the second in the stacking order.
void ProgressWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWidget* front = QApplication::activeWindow();
    // The window may be the active one already, and it must not be placed relative to itself.
    if (front == this)
        front = nullptr;
    if (!front) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != this && widget->isVisible()) {
                front = widget;
                break;
            }
        }
    }
    if (front)
        move(front->frameGeometry().topLeft() + QPoint(20, 20));
    update();
}
