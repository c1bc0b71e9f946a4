/*
 * Sets and reads a file's user attributes and access list by running command-line tools. tag()
 * sets a fixed group of them, and attributes() joins two tool reports into one text that can be
 * compared. available() tries tag() on a probe file, so it finds out about the file system as well
 * as the tools.
 */
#include "platform/support/AttributeWitness.h"

#include "support/Fixtures.h"

#include <QFile>

namespace AttributeWitness {

namespace {

// The tool's report without its "# file:" line, run beside the file.
QByteArray report(const QString& program, const QStringList& arguments, const QString& path)
{
    const Fixtures::ToolResult result = Fixtures::runTool(program, QStringList(arguments) << path);
    if (result.exitCode != 0)
        return {};
    QByteArray out;
    // Even empty output splits into one empty piece, so a tool that succeeds yields at least a
    // newline; an empty report therefore means failure, which attributes() relies on.
    for (const QByteArray& line : result.out.split('\n')) {
        if (!line.startsWith("# file:"))
            out += line + '\n';
    }
    return out;
}

}

bool tag(const QString& path)
{
    const QList<QStringList> settings = {
        {"-n", "user.xdg.tags", "-v", "harbour,boats"},
        {"-n", "user.baloo.rating", "-v", "8"},
        {"-n", "user.xdg.comment", "-v", "0x00ff7f80"},
    };
    for (const QStringList& setting : settings) {
        if (Fixtures::runTool(QStringLiteral("setfattr"), QStringList(setting) << path).exitCode != 0)
            return false;
    }
    return Fixtures::runTool(QStringLiteral("setfacl"), {"-m", "u:nobody:rw,g:nogroup:r", path}).exitCode == 0;
}

QByteArray attributes(const QString& path)
{
    // Hex keeps values that are not text, such as the comment set by tag(), exact in the report.
    const QByteArray attributes = report(QStringLiteral("getfattr"), {"-d", "-e", "hex", "--absolute-names"}, path);
    const QByteArray accessList = report(QStringLiteral("getfacl"), {"--absolute-names"}, path);
    if (attributes.isEmpty() || accessList.isEmpty())
        return {};
    return attributes + accessList;
}

bool available(const QString& folder, QString& why)
{
    for (const char* tool : {"setfattr", "getfattr", "setfacl", "getfacl"}) {
        if (!Fixtures::hasTool(QString::fromLatin1(tool))) {
            why = QString::fromLatin1(tool) + QStringLiteral(" is missing");
            return false;
        }
    }
    const QString probe = folder + QStringLiteral("/attribute-probe");
    if (!Fixtures::writeFile(probe, "probe") || !tag(probe)) {
        why = QStringLiteral("the file system keeps no user attributes or access lists");
        QFile::remove(probe);
        return false;
    }
    QFile::remove(probe);
    return true;
}

}
