#pragma once

#include "desktop/AlertPresenter.h"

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

// An alert's shown buttons: "Continue|Stop".
inline QString buttonsOf(const AlertRequest& alert)
{
    QStringList buttons;
    for (const QString& caption : alert.captions) {
        if (!caption.isEmpty())
            buttons << caption;
    }
    return buttons.join(QLatin1Char('|'));
}

// Each alert's buttons.
inline QStringList buttons(const RecordingAlertPresenter& alerts)
{
    QStringList texts;
    for (const AlertRequest& alert : alerts.alerts)
        texts << buttonsOf(alert);
    return texts;
}

// Each alert's message with its buttons: "message [Continue|Stop]".
inline QStringList withButtons(const RecordingAlertPresenter& alerts)
{
    QStringList texts;
    for (const AlertRequest& alert : alerts.alerts)
        texts << alert.message + QLatin1String(" [") + buttonsOf(alert) + QLatin1Char(']');
    return texts;
}

// The same with each alert's title before it: "title|message [OK]"; a plain alert has none.
inline QStringList withTitles(const RecordingAlertPresenter& alerts)
{
    QStringList texts;
    for (const AlertRequest& alert : alerts.alerts)
        texts << alert.title + QLatin1Char('|') + alert.message + QLatin1String(" [") + buttonsOf(alert) + QLatin1Char(']');
    return texts;
}

}
