#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>

// What tests/platform/support/appledouble.py, our outside reader, finds in sidecar files.
namespace AppleDoubleWitness {

// One python3 run for all the files, an object per path in order (empty for a file it could
// not read); empty when python3 did not run.
QList<QJsonObject> read(const QStringList& sidecarPaths);

}
