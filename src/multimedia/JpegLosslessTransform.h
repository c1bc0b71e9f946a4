#pragma once

#include "items/ItemIdentity.h"
#include "multimedia/JpegTransformModule.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/stat.h>

class TemporaryFileJournal;

// Turns, mirrors, transposes or reduces to grey a JPEG file without decoding its image data:
// jpegtran itself does the work where it is installed (it is the fastest way), libjpeg-turbo in
// this process where not (JpegTransformModule), and both write the same file. The output file, which must not exist
// yet, appears only once its data are complete and synced, with what the input has besides its
// data (FileReplacement::keepAttributes, and its mode), and is recorded in the journal before it
// gets its name; the caller syncs its folder once the name is final.
class JpegLosslessTransform {
public:
    // Which extra markers (COM, APPn) the new file keeps.
    enum CopyOption { kCopyNone = 0, kCopyComments = 1, kCopyAll = 2 };

    static constexpr int kNotTransformed = -9212;   // the JPEG library refused the data

    void setInputFile(const QByteArray& path) { m_input = path; }
    // What the input was when a job picked it: a link is then followed only when it was picked
    // as one, and an input that is no longer what was picked is refused (kFileBusy).
    void setInputPicked(const ItemIdentity& picked) { m_inputPicked = picked; }
    // The input as it was opened for the last Transform.
    const struct stat& inputStatus() const { return m_inputStatus; }
    void setOutputFile(const QByteArray& path) { m_output = path; }
    void setJournal(TemporaryFileJournal* journal) { m_journal = journal; }   // not owned
    // The jpegtran program, by absolute path; empty or not executable: the work is done here.
    void setJpegtran(const QByteArray& program) { m_jpegtran = program; }
    static constexpr const char* kJpegtran = "/usr/bin/jpegtran";

    void CopyOption(int option) { m_copyOption = option; }
    void DebugLevel(int level) { m_debugLevel = level; }
    void Grayscale(bool on) { m_grayscale = on; }
    void OptimizeCoding(bool on) { m_optimize = on; }
    void Progressive(bool on) { m_progressive = on; }
    void Trim(bool on) { m_trim = on; }
    // The geometric steps, applied in the order they are set; together they make one
    // transformation of the image.
    void Transpose(bool on);
    void Transverse(bool on);
    void Rotate90(bool on);
    void Rotate180(bool on);
    void Rotate270(bool on);
    void MirrorHorizonal(bool on);
    void MirrorVertical(bool on);

    // Writes the output file. The error number is 0 after success, else a result code below -1,
    // and nothing is left at the output path.
    bool Transform();
    int errorNumber() const { return m_error; }
    // After a Transform: whether the input path still leads to the file transformed, unchanged
    // (FileReplacement::stillLeadsTo). Only then may the output take its place.
    bool inputUnchanged() const;
    QString errorMessage() const { return m_message; }

    // The transformation of bytes held in memory: 0 and out, or kNotTransformed with message;
    // kUnimplemented when the module that does it cannot be loaded.
    int transformBytes(const QByteArray& jpeg, QByteArray& out, QString& message) const;

private:
    // One of the eight orientations as a transposition followed by mirrorings.
    struct Orientation {
        bool transpose = false;
        bool mirrorX = false;
        bool mirrorY = false;
    };
    void then(Orientation step);
    JpegTransformRequest::Turn turn() const;
    QList<QByteArray> jpegtranArguments() const;
    int runJpegtran(int inputFd, int outputFd, bool& ran);
    int transformHere(int inputFd, int outputFd);
    int writeOutput(int inputFd, unsigned mode);

    QByteArray m_input;
    ItemIdentity m_inputPicked;
    QByteArray m_inputTarget;       // the file transformed: the input resolved, and as it was opened
    struct stat m_inputStatus {};
    QByteArray m_output;
    QByteArray m_jpegtran = kJpegtran;
    TemporaryFileJournal* m_journal = nullptr;
    Orientation m_orientation;
    int m_copyOption = kCopyAll;
    int m_debugLevel = 0;
    bool m_grayscale = false;
    bool m_optimize = false;
    bool m_progressive = false;
    bool m_trim = false;
    int m_error = 0;
    QString m_message;
};
