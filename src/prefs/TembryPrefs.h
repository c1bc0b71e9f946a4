#pragma once

#include "items/FolderItem.h"

#include <optional>

// The only code that touches the preferences file "PendrimoryPrefs2" in the "Zelmo" folder of
// the support folder: its data fork holds the fixed value sequence, its resources the
// settings of any length. Read once at start; written whenever a setting changed (PrefsAutosave)
// and at quit. Holds no state.
class TembryPrefs {
public:
    // Writes every stored setting. True only when everything was written; a failed write
    // leaves the old file as it was.
    bool AMwritePrefsFile();
    // Reads every stored setting; sets globalrunning::ISfirststartup when there is no file or
    // nothing in it to read. Answers how many values of the data fork came whole. With asRead,
    // also hands back the file as readFile would answer it now, so nobody reads it again; it
    // stays unset when the read failed.
    int AMreadPrefsFile(std::optional<QByteArray>* asRead = nullptr);

    // The file's two forks as a write puts them, and the creator code its sidecar carries.
    struct Contents {
        QByteArray dataFork;
        QByteArray resourceFork;
        QByteArray creator;
        QByteArray joined() const { return dataFork + resourceFork; }
    };
    static Contents encodeContents();

    // The same write with its result code: 0, or the code of the first step that failed. The
    // second writes contents encoded already.
    int writePrefsFile();
    int writePrefsFile(const Contents& contents);
    // The file's part of that write, which reads nothing but contents and the disk: on any
    // thread, one write at a time.
    static int writeContents(const Contents& contents);

    // What a write would put into the file now, and what the file holds: its data fork, then
    // its resource fork. Equal when a write would change nothing; empty for a missing file.
    static QByteArray encodeFile();
    static QByteArray readFile();

    // The file, whether or not it exists; with create, the folders above it are made when
    // missing. Nil when there is no support folder.
    static FolderItem prefsFile(bool create);

    // A write that failed at quit is noted in the support folder, since no window is left to
    // tell the user; the next start takes the note (once) and says so. The note holds the
    // result code and the file's path.
    static int noteFailedWrite(int err, const QString& file);
    static bool takeFailedWriteNote(int& err, QString& file);
};
