/*
 * Shows alerts as modal Qt message boxes and reports the pressed button by number, from 1. ask()
 * builds its buttons from the captions in the request and writes the check box state back into it.
 * A caller can note the active window before an alert and have it brought back afterwards. The
 * recording presenter shows nothing and takes its answers from a prepared list.
 */
#include "platform/AlertPresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

class MessageBoxPresenter : public AlertPresenter {
public:
    void inform(const QString& message) override
    {
        QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), message,
                        QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
};

}

int AlertPresenter::ask(AlertRequest& request)
{
    const bool longText = request.kind == AlertRequest::Kind::LongText;
    // For a long text the title becomes the visible message, and the text itself goes into the
    // expandable details.
    QMessageBox box(longText ? QMessageBox::Information : QMessageBox::Warning,
                    QApplication::applicationDisplayName(),
                    longText ? request.title : request.message, QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (longText)
        box.setDetailedText(request.message);
    // The first button exists even without a caption, so the box can be answered in every case.
    const QString first = request.captions[0].isEmpty() ? QStringLiteral("OK") : request.captions[0];
    QAbstractButton* buttons[3] = {box.addButton(first, QMessageBox::AcceptRole), nullptr, nullptr};
    if (!request.captions[1].isEmpty())
        buttons[1] = box.addButton(request.captions[1], QMessageBox::RejectRole);
    if (!request.captions[2].isEmpty())
        buttons[2] = box.addButton(request.captions[2], QMessageBox::DestructiveRole);
    box.setDefaultButton(static_cast<QPushButton*>(buttons[0]));
    if (buttons[1])
        box.setEscapeButton(buttons[1]);
    QCheckBox* check = nullptr;
    if (request.kind == AlertRequest::Kind::MessageWithCheckBox) {
        check = new QCheckBox(QStringLiteral("Don't show this message again"), &box);
        check->setChecked(request.checkBox);
        box.setCheckBox(check);
    }
    box.exec();
    if (check)
        request.checkBox = check->isChecked();
    // The number follows the caption's position, not the count of buttons: with only the first and
    // third captions set, the third button still answers 3.
    for (int i = 0; i < 3; ++i) {
        if (buttons[i] && box.clickedButton() == buttons[i])
            return i + 1;
    }
    // Closed without a button: as if the cancel button (or the only one) was pressed.
    return buttons[1] ? 2 : 1;
}

QWidget* AlertPresenter::focusWindow()
{
    return QApplication::activeWindow();
}

void AlertPresenter::restoreFocus(QWidget* window)
{
    if (!window || QApplication::activeWindow() == window)
        return;
    window->raise();
    window->activateWindow();
}

AlertPresenter& AlertPresenter::standard()
{
    static MessageBoxPresenter real;
    return real;
}

int RecordingAlertPresenter::ask(AlertRequest& request)
{
    alerts << request;
    // The request is recorded before this runs, and the answer is picked after it, so the callback
    // can still queue one.
    if (whileShown)
        whileShown(request);
    return answers.isEmpty() ? 1 : answers.takeFirst();
}
