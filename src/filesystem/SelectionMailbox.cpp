/*
 * Keeps the newest selection message in one object for the whole program; each receive replaces
 * all of it, and clear empties it without a signal.
 */
#include "filesystem/SelectionMailbox.h"

SelectionMailbox& SelectionMailbox::shared()
{
    static SelectionMailbox mailbox;
    return mailbox;
}

void SelectionMailbox::receive(const QStringList& items, const QString& sortOrder,
                               const QString& folder)
{
    m_received = true;
    m_new = true;
    m_items = items;
    m_sortOrder = sortOrder;
    m_folder = folder;
    // Emitted last, so that a directly connected slot already reads the new message.
    emit received();
}

void SelectionMailbox::clear()
{
    m_received = false;
    m_new = false;
    m_items.clear();
    m_sortOrder.clear();
    m_folder.clear();
}
