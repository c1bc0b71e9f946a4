#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small builders for fixture files and outside witnesses.
namespace Fixtures {

// Writes bytes to path, making the folders above it. False when anything failed.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
bool makeFolder(const QString& path);

// Sets or clears the immutable flag: an entry its folder can neither lose, gain nor rename,
// which even root obeys. False where the file system refuses (needs the right to set it).
bool pin(const QString& path, bool pinned);

// SHA-256 of a file's contents as lowercase hex; empty when it cannot be read.
QString sha256Of(const QString& path);

struct ToolResult {
    int exitCode = -1;       // -1: the tool did not start or did not finish
    QByteArray out;
    QByteArray err;
};

// Runs an outside tool with an argument list (never a shell string) and waits for it.
ToolResult runTool(const QString& program, const QStringList& arguments,
                   const QByteArray& input = {}, int timeoutMs = 60000);

// True when program is found on PATH.
bool hasTool(const QString& program);

// Folder of the project's sources and of the build, as CTest passes them.
QString sourceDir();
QString binaryDir();

}
