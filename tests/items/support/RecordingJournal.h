#pragma once

#include "items/TempFile.h"

#include <QByteArray>

// For one test, every temporary file is recorded in the journal at path, as in the running
// program; none is once it ends.
class RecordingJournal {
public:
    explicit RecordingJournal(const QByteArray& path) { TempFile::setJournal(path); }
    ~RecordingJournal() { TempFile::setJournal({}); }
    RecordingJournal(const RecordingJournal&) = delete;
    RecordingJournal& operator=(const RecordingJournal&) = delete;
};
