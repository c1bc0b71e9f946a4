/*
 * Announces a switch only when the creator code or the pid differs from the last one.
 */
#include "platform/FakeFrontApplication.h"

void FakeFrontApplication::bringToFront(const QString& creatorCode, qint64 pid)
{
    if (creatorCode == m_code && pid == m_pid)
        return;
    m_code = creatorCode;
    m_pid = pid;
    emit switched();
}
