#pragma once

#include <QByteArray>
#include <QList>

// What python3's os.lstat says of items, so a test of an owner or mode change reads the
// result back through a program other than the one under test.
namespace OwnershipWitness {

// "uid gid mode" (mode in octal, the low twelve bits) per path, the link itself for a link;
// "missing" for a path that does not exist.
QList<QByteArray> lstat(const QList<QByteArray>& paths);

// Runs program with arguments to its end; its exit status (-1 when it did not run) and output.
int run(const QByteArray& program, const QList<QByteArray>& arguments, QByteArray* output = nullptr);

}
