/*
 * Turns a request line into a message, routes it and answers with a reply line. A selection goes
 * to the mailbox; other messages go to the handler, and an open-documents event it declines is
 * then delivered path by path. answer() does this in one call, while reading() separates the
 * parsing from the dispatch so that the two can run on different threads.
 */
#include "app/AppleEventDispatcher.h"

#include "app/AppleEventHandler.h"
#include "app/AppleEventMessage.h"
#include "filesystem/SelectionMailbox.h"
#include "foundation/Exc.h"

#include <memory>

AppleEventDispatcher::AppleEventDispatcher(SelectionMailbox& mailbox)
    : m_mailbox(mailbox)
{
}

AppleEventDispatcher& AppleEventDispatcher::shared()
{
    static AppleEventDispatcher dispatcher(SelectionMailbox::shared());
    return dispatcher;
}

void AppleEventDispatcher::setHandler(AppleEventHandler* handler)
{
    m_handler = handler;
}

bool AppleEventDispatcher::dispatch(const AppleEventMessage& event)
{
    try {
        if (event.isSelection()) {
            m_mailbox.receive(event.items, event.sortOrder, event.folder);
            return true;
        }
        // Tested after the selection branch, so a selection reaches the mailbox even with no
        // handler registered.
        if (m_handler == nullptr)
            return false;
        if (m_handler->HandleAppleEvent(event))
            return true;
        // Documents the handler left alone come through OpenDocument, one at a time.
        if (event.eventClass == QLatin1String("aevt") && event.eventId == QLatin1String("odoc")) {
            for (const QString& path : event.items)
                m_handler->OpenDocument(path);
            // The event counts as handled even when its item list is empty and nothing was opened.
            return true;
        }
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("AppleEventDispatcher.dispatch"));
        // If OpenDocument throws partway through a list, the remaining paths are not opened and
        // the reply says unhandled.
        return false;
    }
}

QByteArray AppleEventDispatcher::answer(const QByteArray& line)
{
    AppleEventMessage event;
    if (AppleEventMessage::fromJson(line, event) != 0)
        return AppleEventMessage::reply(false);
    return AppleEventMessage::reply(dispatch(event));
}

std::function<QByteArray()> AppleEventDispatcher::reading(const QByteArray& line)
{
    // std::function needs a copyable callable; through the shared pointer its copies share one
    // message, which lives until the last copy is gone.
    auto event = std::make_shared<AppleEventMessage>();
    if (AppleEventMessage::fromJson(line, *event) != 0)
        return [] { return AppleEventMessage::reply(false); };
    // Nothing is dispatched until the returned function is called, and it goes through shared(),
    // since a static method has no dispatcher of its own.
    return [event] { return AppleEventMessage::reply(shared().dispatch(*event)); };
}
