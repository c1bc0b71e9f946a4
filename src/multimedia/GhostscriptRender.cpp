#include "multimedia/GhostscriptRender.h"

#include "formats/ResultCodes.h"
#include "platform/Cancellation.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

namespace GhostscriptRender {
namespace {

// How often a wait looks whether its work was cancelled.
constexpr int kCancelLookMs = 25;

void stop(QProcess& gs)
{
    gs.kill();
    gs.waitForFinished(1000);
}

}

int render(QByteArrayView postScript, const ImageBudget& budget, QImage& out, int timeLimitMs)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (program.isEmpty())
        return ResultCodes::kFileNotFound;
    QProcess gs;
    gs.setProgram(program);
    // -dSAFER keeps the document from reading or writing files or running programs. "-_" reads
    // the standard input in blocks: "-" reads it a byte a system call, as a keyboard is read,
    // which makes a document of a few megabytes outlast the time limit.
    gs.setArguments({QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                     QStringLiteral("-dQUIET"), QStringLiteral("-dEPSCrop"), QStringLiteral("-dFirstPage=1"),
                     QStringLiteral("-dLastPage=1"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r72"),
                     QStringLiteral("-sOutputFile=-"), QStringLiteral("-_")});
    gs.setProcessChannelMode(QProcess::SeparateChannels);
    gs.start(QIODevice::ReadWrite);
    if (!gs.waitForStarted(timeLimitMs))
        return ResultCodes::kFileNotFound;
    gs.write(postScript.data(), postScript.size());
    gs.closeWriteChannel();
    // A document may loop for ever: a newer request for the thread's work ends the wait sooner.
    QElapsedTimer clock;
    clock.start();
    while (!gs.waitForFinished(kCancelLookMs) && gs.state() != QProcess::NotRunning) {
        if (Cancellation::requested()) {
            stop(gs);
            return kCancelled;
        }
        if (clock.elapsed() >= timeLimitMs) {
            stop(gs);
            return ResultCodes::kEnablerTimeout;
        }
    }
    if (gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0)
        return ResultCodes::kIOError;
    QByteArray png = gs.readAllStandardOutput();
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (const int err = budget.allows(size.width(), size.height(), QImage::Format_RGB32); err != 0)
        return err == ResultCodes::kParamErr ? ResultCodes::kIOError : err;
    QImage page = reader.read();
    if (page.isNull())
        return ResultCodes::kIOError;
    out = std::move(page);
    return 0;
}

}
