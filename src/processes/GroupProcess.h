#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>

#include <vector>

// One program run with an argument list (never through a shell) in a session and process group
// of its own, with empty input. Its output and error output are read as they come and only the
// first bytes are kept, so a flood neither fills memory nor stalls the program. The caller waits
// in short slices and does its own work between them; ending the run ends every process the
// program started.
class GroupProcess {
public:
    static constexpr int kGraceMs = 1000;   // from SIGTERM to SIGKILL

    explicit GroupProcess(qsizetype keep);
    ~GroupProcess();
    GroupProcess(const GroupProcess&) = delete;
    GroupProcess& operator=(const GroupProcess&) = delete;

    // Paths and arguments as the file system's bytes, passed on unchanged. 0 when it runs; -50
    // for a program that is no absolute path (it would be looked up on PATH) or bytes holding a
    // NUL; -43 when the program is missing; -5000 when it cannot be run.
    int start(const QByteArray& program, const QList<QByteArray>& arguments);
    // Waits at most ms for output or the end; true once the program has ended (or never ran).
    bool wait(int ms);
    // SIGTERM to the whole group now; SIGKILL to whatever is left once the grace has passed,
    // and to what the program left behind when it ends.
    void endGroup();

    bool ending() const { return m_ending; }
    const QByteArray& output() const { return m_output; }
    // The program's exit status; -1 when it was ended by a signal or never ran.
    int exitCode() const;

private:
    void take();
    void signalGroup(int number);

    QProcess m_process;
    QList<QByteArray> m_argumentBytes;   // what m_argv points into, kept while the child starts
    std::vector<char*> m_argv;
    qsizetype m_keep;
    QByteArray m_output;
    qint64 m_group = 0;
    bool m_started = false;
    bool m_ending = false;
    bool m_finalKill = false;
    QElapsedTimer m_endingSince;
};
