#pragma once

#include "items/FolderItem.h"

#include <QString>

class GroupProcess;

// A batch job's shell script run on one item: the script file is the program and the item's
// path its only argument, so no shell reads either and no name can become a command; with
// administrator rights it goes through the privileged launcher. The wait lets the window draw,
// and the stop keys end the script's whole process group.
class BatchShellScript {
public:
    explicit BatchShellScript(const FolderItem& script) : m_script(script) {}

    // Runs the script on item until it ends. The text to show: its output (a plain run that
    // printed less than a message shows nothing), or why it did not run or got no rights; ""
    // once the stop keys ended it.
    QString run(const FolderItem& item, bool useAuth);
    bool started() const { return m_started; }
    bool stopped() const { return m_stopped; }
    int failure() const { return m_failure; }     // why it did not run or got no rights, 0 none

    // The text of a failed authorisation.
    static QString getAutherr(int err);

private:
    QString runPrivileged(GroupProcess& process, const QList<QByteArray>& arguments);
    QString runPlain(GroupProcess& process, const QList<QByteArray>& arguments);
    void waitFor(GroupProcess& process);

    const FolderItem m_script;
    bool m_started = false;
    bool m_stopped = false;
    int m_failure = 0;
};
