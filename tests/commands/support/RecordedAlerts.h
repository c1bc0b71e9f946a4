#pragma once

#include "platform/AlertPresenter.h"

#include <QStringList>

// The alerts a test's presenter was asked to show, as text to compare.
namespace RecordedAlerts {

// Each alert's message.
inline QStringList messages(const RecordingAlertPresenter& alerts)
{
    QStringList texts;
    for (const AlertRequest& alert : alerts.alerts)
        texts << alert.message;
    return texts;
}

// Each alert's message with its buttons: "message [Continue|Stop]".
inline QStringList withButtons(const RecordingAlertPresenter& alerts)
{
    QStringList texts;
    for (const AlertRequest& alert : alerts.alerts) {
        QStringList buttons;
        for (const QString& caption : alert.captions) {
            if (!caption.isEmpty())
                buttons << caption;
        }
        texts << alert.message + QLatin1String(" [") + buttons.join(QLatin1Char('|')) + QLatin1Char(']');
    }
    return texts;
}

}
