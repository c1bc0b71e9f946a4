#pragma once

#include "app/AppleEventHandler.h"
#include "app/AppleEventMessage.h"

#include <QList>
#include <QStringList>

// An application handler that keeps what it was given and answers as told.
struct RecordingHandler : AppleEventHandler {
    bool HandleAppleEvent(const AppleEventMessage& event) override
    {
        events.append(event);
        return handles;
    }
    void OpenDocument(const QString& path) override { documents.append(path); }

    bool handles = true;
    QList<AppleEventMessage> events;
    QStringList documents;
};
