#include "platform/AlertPresenter.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>

namespace {

class MessageBoxPresenter : public AlertPresenter {
public:
    void inform(const QString& message) override
    {
        QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), message,
                        QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }

    bool informWithCheckBox(const QString& message, const QString& checkBox) override
    {
        QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), message,
                        QMessageBox::Ok, QApplication::activeWindow());
        auto* tick = new QCheckBox(checkBox, &box);
        box.setCheckBox(tick);
        box.exec();
        return tick->isChecked();
    }

    int ask(const QString& message, const QStringList& buttons) override
    {
        QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), message,
                        QMessageBox::NoButton, QApplication::activeWindow());
        QList<QAbstractButton*> added;
        for (const QString& caption : buttons)
            added << box.addButton(caption, added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        box.exec();
        return static_cast<int>(added.indexOf(box.clickedButton())) + 1;
    }
};

AlertPresenter* g_installed = nullptr;

}

AlertPresenter::~AlertPresenter()
{
    if (g_installed == this)
        g_installed = nullptr;
}

AlertPresenter& AlertPresenter::current()
{
    if (g_installed)
        return *g_installed;
    static MessageBoxPresenter real;
    return real;
}

void AlertPresenter::install(AlertPresenter* presenter)
{
    g_installed = presenter;
}

RecordingAlertPresenter::RecordingAlertPresenter()
{
    install(this);
}

RecordingAlertPresenter::~RecordingAlertPresenter() = default;
