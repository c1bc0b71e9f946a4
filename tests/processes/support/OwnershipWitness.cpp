/*
 * Runs outside programs to their end and, for lstat, turns the lines python3 prints into one text
 * per path, in the order of the paths.
 */
#include "processes/support/OwnershipWitness.h"

#include "processes/GroupProcess.h"

namespace OwnershipWitness {

namespace {

// os.fsencode turns each argument back into the bytes it was passed as, so names that aren't valid
// UTF-8 are still found.
constexpr const char* kLstat =
    "import os, sys\n"
    "for p in sys.argv[1:]:\n"
    "    try:\n"
    "        s = os.lstat(os.fsencode(p))\n"
    "        print(s.st_uid, s.st_gid, format(s.st_mode & 0o7777, 'o'))\n"
    "    except FileNotFoundError:\n"
    "        print('missing')\n";

}

QList<QByteArray> lstat(const QList<QByteArray>& paths)
{
    QByteArray output;
    // The paths travel as arguments; a line feed in one stays inside its argument.
    if (run("/usr/bin/python3", QList<QByteArray>{"-c", kLstat} + paths, &output) != 0)
        return {};
    // print ends every line with a line feed, so the split leaves an empty last piece.
    QList<QByteArray> lines = output.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int run(const QByteArray& program, const QList<QByteArray>& arguments, QByteArray* output)
{
    GroupProcess process(1 << 20);
    if (process.start(program, arguments) != 0)
        return -1;
    while (!process.wait(50)) {
    }
    if (output != nullptr)
        *output = process.output();
    return process.exitCode();
}

}
