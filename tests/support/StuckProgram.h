#pragma once

#include "support/Fixtures.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

// A stand-in for an outside program that never finishes, first on the PATH while it lives: it
// writes its process id, then waits far longer than any test.
class StuckProgram {
public:
    StuckProgram(const QString& folder, const QString& name)
        : m_savedPath(qgetenv("PATH"))
        , m_pidFile(folder + QStringLiteral("/") + name + QStringLiteral(".pid"))
    {
        const QString bin = folder + QStringLiteral("/bin");
        const QByteArray pidFile = QFile::encodeName(m_pidFile);
        const QString program = bin + QStringLiteral("/") + name;
        m_ready = Fixtures::makeFolder(bin)
            && Fixtures::writeFile(program, "#!/bin/sh\necho $$ > '" + pidFile + ".part'\n/bin/mv '" + pidFile
                                                + ".part' '" + pidFile + "'\nexec /bin/sleep 600\n")
            && QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin) + ":" + m_savedPath);
    }
    ~StuckProgram() { qputenv("PATH", m_savedPath); }
    StuckProgram(const StuckProgram&) = delete;
    StuckProgram& operator=(const StuckProgram&) = delete;

    bool ready() const { return m_ready; }
    // Its process id once it started; empty before.
    QByteArray pid() const
    {
        QFile file(m_pidFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }
    bool running() const
    {
        const QByteArray id = pid();
        return !id.isEmpty() && QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(id));
    }
    // It started and is gone.
    bool ended() const { return !pid().isEmpty() && !running(); }

private:
    QByteArray m_savedPath;
    QString m_pidFile;
    bool m_ready = false;
};
