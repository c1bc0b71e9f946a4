#pragma once

#include "desktop/AlertPresenter.h"

#include <QList>
#include <QStringList>

// What a recording presenter was asked, as the texts shown and the buttons offered (the buttons
// that show: "OK" for an empty first caption, no empty ones after it).
inline QStringList questionTexts(const RecordingAlertPresenter& alerts)
{
    QStringList texts;
    for (const AlertRequest& request : alerts.alerts)
        texts << request.message;
    return texts;
}

inline QList<QStringList> questionCaptions(const RecordingAlertPresenter& alerts)
{
    QList<QStringList> all;
    for (const AlertRequest& request : alerts.alerts) {
        QStringList captions{request.captions[0].isEmpty() ? QStringLiteral("OK") : request.captions[0]};
        for (int i = 1; i < 3; ++i) {
            if (!request.captions[i].isEmpty())
                captions << request.captions[i];
        }
        all << captions;
    }
    return all;
}
