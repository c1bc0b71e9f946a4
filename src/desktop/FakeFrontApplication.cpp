/*
 * Keeps a scripted front application and updates it before switched() goes out, so that listeners
 * read the new values.
 */
#include "desktop/FakeFrontApplication.h"

void FakeFrontApplication::bringToFront(const QString& creatorCode, qint64 pid, const QString& name)
{
    // The name does not count: a call that changes nothing else is dropped.
    if (creatorCode == m_code && pid == m_pid)
        return;
    m_code = creatorCode;
    m_pid = pid;
    m_name = name;
    emit switched();
}
