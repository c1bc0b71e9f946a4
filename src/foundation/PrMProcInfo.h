#pragma once

#include "foundation/PrMProcess.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A snapshot of one process's information, filled once and never refreshed. A process that
// could not be read gives an empty name and four NUL characters as type and creator.
class PrMProcInfo {
public:
    QString name;
    PrMProcess process;
    QString mactype;
    QString maccreator;
    int mode = 0;
    QByteArray partition;       // no memory partitions here: always empty
    qint64 memsize = 0;         // resident bytes
    qint64 freemem = 0;
    PrMProcess launcher;
    QDateTime launchdate;
    qint64 activetime = 0;      // 1/60 s, not converted
    QString fsspec;             // the application file of the process
};
