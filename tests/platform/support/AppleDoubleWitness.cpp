/*
 * Passes sidecar files to a Python reader in a single run and turns each line of JSON it prints
 * into an object, in the order of the paths.
 */
#include "platform/support/AppleDoubleWitness.h"

#include "support/Fixtures.h"

#include <QJsonDocument>

namespace AppleDoubleWitness {

QList<QJsonObject> read(const QStringList& sidecarPaths)
{
    // The reader prints one line of JSON per file; a file it cannot read prints "{}".
    const QString program = QStringLiteral(
        "import sys\n"
        "sys.path.insert(0, sys.argv[1])\n"
        "import appledouble\n"
        "for path in sys.argv[2:]:\n"
        "    try:\n"
        "        appledouble.read(path)\n"
        "    except Exception:\n"
        "        print('{}')\n");
    // After -c, the folder is sys.argv[1], where the import finds appledouble, and the sidecar
    // paths start at sys.argv[2].
    QStringList arguments = {QStringLiteral("-c"), program, Fixtures::sourceDir() + QStringLiteral("/tests/platform/support")};
    arguments << sidecarPaths;
    const Fixtures::ToolResult result = Fixtures::runTool(QStringLiteral("python3"), arguments);
    QList<QJsonObject> found;
    if (result.exitCode != 0)
        return found;
    for (const QByteArray& line : result.out.split('\n')) {
        // Skips the piece after the last newline; "{}" is not empty, so an unreadable file keeps
        // its place.
        if (!line.isEmpty())
            found << QJsonDocument::fromJson(line).object();
    }
    return found;
}

}
