#pragma once

#include "platform/Installable.h"

#include <QByteArray>
#include <QString>

// Hands documents to other programs: the desktop's default application and the print spooler.
class Launcher : public Installable<Launcher> {
public:
    static constexpr int kNoTool = -10814;         // no opener or spooler could be started
    static constexpr int kToolRefused = -36;       // the tool ran and reported a failure

    virtual ~Launcher() = default;

    // Opens an absolute path with its default application: kNoTool when no application could
    // open it. Waits for the opener's answer, not for the application.
    virtual int openDocument(const QString& path) = 0;
    // Opens it with a chosen application: a .desktop entry or an executable file. Both are
    // absolute paths as the file system's bytes, and the document reaches the application as
    // those bytes.
    virtual int openWith(const QByteArray& application, const QByteArray& path) = 0;
    // Queues an absolute path on the default printer, waiting up to timeoutMs; a refusal
    // leaves the spooler's own words in message.
    virtual int printDocument(const QString& path, int timeoutMs, QString& message) = 0;

    static Launcher& standard();   // the system's tools
};
