#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The machine's accounts and who the user is, as the permissions editor lists and compares
// them. Main thread only: the account files are walked with getpwent and getgrent.
namespace AccountTables {

struct Account {
    unsigned id = 0;
    QString name;
};

// Every user and every group in the account database's own order, duplicates kept; the
// user root is listed as "system" (a group called root keeps its name).
QList<Account> users();
QList<Account> groups();

struct CurrentUser {
    unsigned uid = 0;
    QString name;                 // empty when the uid has no entry
    unsigned gid = 0;             // the primary group
    QString groupName;
    QList<unsigned> groupIDs;     // every group of the user, in getgrouplist's order
    QStringList groupNames;       // parallel; a group without an entry is its id in decimal
};

CurrentUser currentUser();
// "#20##80#" for the groups 20 and 80: a group g is one of them when "#g#" occurs in it.
QString groupsIDAll(const QList<unsigned>& groupIDs);

}
