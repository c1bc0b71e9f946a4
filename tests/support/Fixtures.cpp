/*
 * Writes, reads and hashes fixture files, flags them immutable and runs outside programs to their
 * end. Failure comes back as a value, never as a failed assertion: false, empty data or exit code
 * -1, so callers must check. The functions share no state, and the two project folders are fixed
 * by macros at compile time.
 */
#include "support/Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Fixtures {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An empty file and one that cannot be opened both give an empty array.
    return file.readAll();
}

bool makeFolder(const QString& path)
{
    return QDir().mkpath(path);
}

QString sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

ToolResult runTool(const QString& program, const QStringList& arguments, const QByteArray& input,
                   int timeoutMs)
{
    ToolResult result;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return result;
    if (!input.isEmpty())
        process.write(input);
    // Sends end of file, without which a tool that reads its input to the end would wait until the
    // timeout.
    process.closeWriteChannel();
    // Starting and finishing each get the full timeout; a tool killed here reports -1 and no
    // output.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

bool hasTool(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QString sourceDir()
{
    return QStringLiteral(PENDRIMORY_TEST_SOURCE_DIR);
}

QString binaryDir()
{
    return QStringLiteral(PENDRIMORY_TEST_BINARY_DIR);
}

bool pin(const QString& path, bool pinned)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    long flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Changes one bit and keeps the rest: 0x80000 pinned becomes 0x80010. If the read failed, the
    // short circuit below writes nothing.
    flags = pinned ? (flags | FS_IMMUTABLE_FL) : (flags & ~long(FS_IMMUTABLE_FL));
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

}
