#pragma once

#include <QByteArray>

#include <functional>

class AppleEventHandler;
class SelectionMailbox;
struct AppleEventMessage;

// Routes the socket's messages: the file manager's selection into the mailbox, everything else
// to the application's handler. Until a handler is registered nothing else is handled.
class AppleEventDispatcher {
public:
    explicit AppleEventDispatcher(SelectionMailbox& mailbox);

    static AppleEventDispatcher& shared();

    void setHandler(AppleEventHandler* handler);   // not owned; nullptr removes it
    AppleEventHandler* handler() const { return m_handler; }

    bool dispatch(const AppleEventMessage& event);
    // One request line in, one reply line out (without its newline).
    QByteArray answer(const QByteArray& line);
    // The line read into a message, on any thread (a selection of many items is a big line),
    // and what then answers it on the window thread.
    static std::function<QByteArray()> reading(const QByteArray& line);

private:
    SelectionMailbox& m_mailbox;
    AppleEventHandler* m_handler = nullptr;
};
