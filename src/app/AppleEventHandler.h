#pragma once

#include <QString>

struct AppleEventMessage;

// What the application shell does with the events it receives. The dispatcher asks
// HandleAppleEvent first; documents of an open-documents event the handler leaves alone
// arrive one by one through OpenDocument, as the desktop would deliver them.
class AppleEventHandler {
public:
    virtual ~AppleEventHandler() = default;
    virtual bool HandleAppleEvent(const AppleEventMessage& event) = 0;
    virtual void OpenDocument(const QString& path) = 0;
};
