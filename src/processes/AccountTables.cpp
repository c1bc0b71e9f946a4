/*
 * Reads the system's user and group databases through the C library and turns the entries into Qt
 * lists. The two full listings walk a cursor shared by the whole process, while the look-ups for
 * the current user use the reentrant calls with buffers of their own. An id without an entry still
 * gives a usable result.
 */
#include "processes/AccountTables.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace AccountTables {

namespace {

QString nameOfGroup(unsigned gid)
{
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    // ERANGE means the entry did not fit, so the buffer grows from 16384 by fours up to 1048576
    // bytes; if that is still too small, found stays null and the id is used as the name.
    while (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 4);
    return found != nullptr ? QString::fromLocal8Bit(found->gr_name) : QString::number(gid);
}

}

QList<Account> users()
{
    QList<Account> list;
    ::setpwent();
    while (const struct passwd* entry = ::getpwent()) {
        const QString name = QString::fromLocal8Bit(entry->pw_name);
        list.append({entry->pw_uid, name == QLatin1String("root") ? QStringLiteral("system") : name});
    }
    ::endpwent();
    return list;
}

QList<Account> groups()
{
    QList<Account> list;
    ::setgrent();
    while (const struct group* entry = ::getgrent())
        list.append({entry->gr_gid, QString::fromLocal8Bit(entry->gr_name)});
    ::endgrent();
    return list;
}

CurrentUser currentUser()
{
    CurrentUser user;
    user.uid = ::getuid();
    user.gid = ::getgid();
    user.groupName = nameOfGroup(user.gid);
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(user.uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 4);
    if (found == nullptr) {
        user.groupIDs = {user.gid};
        user.groupNames = {user.groupName};
        return user;
    }
    user.name = QString::fromLocal8Bit(found->pw_name);
    std::vector<gid_t> list(64);
    int count = static_cast<int>(list.size());
    // On failure count may hold the number needed: 100 resizes the list to 100. If it is no larger
    // than the list, the size doubles instead, so each retry has more room.
    while (::getgrouplist(found->pw_name, user.gid, list.data(), &count) < 0) {
        list.resize(static_cast<size_t>(count) > list.size() ? static_cast<size_t>(count) : list.size() * 2);
        count = static_cast<int>(list.size());
    }
    for (int i = 0; i < count; ++i) {
        user.groupIDs.append(list[static_cast<size_t>(i)]);
        user.groupNames.append(nameOfGroup(list[static_cast<size_t>(i)]));
    }
    return user;
}

QString groupsIDAll(const QList<unsigned>& groupIDs)
{
    QString text;
    for (const unsigned gid : groupIDs)
        text += QLatin1Char('#') + QString::number(gid) + QLatin1Char('#');
    return text;
}

}
