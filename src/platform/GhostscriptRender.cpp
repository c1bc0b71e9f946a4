/*
 * Turns the first page of a PostScript document into a picture by piping it through the gs
 * program: the document goes in on standard input, a PNG comes back on standard output and is
 * decoded here. The size in the PNG's header is put to the caller's budget before any pixels are
 * decoded. out is assigned only on success.
 */
#include "platform/GhostscriptRender.h"

#include "formats/ResultCodes.h"

#include <QBuffer>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

namespace GhostscriptRender {

int render(QByteArrayView postScript, const ImageBudget& budget, QImage& out, int timeLimitMs)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (program.isEmpty())
        return ResultCodes::kFileNotFound;
    QProcess gs;
    gs.setProgram(program);
    // -dSAFER keeps the document from reading or writing files or running programs.
    gs.setArguments({QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                     QStringLiteral("-dQUIET"), QStringLiteral("-dEPSCrop"), QStringLiteral("-dFirstPage=1"),
                     QStringLiteral("-dLastPage=1"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r72"),
                     QStringLiteral("-sOutputFile=-"), QStringLiteral("-")});
    // Messages on standard error must not mix with the PNG bytes on standard output.
    gs.setProcessChannelMode(QProcess::SeparateChannels);
    gs.start(QIODevice::ReadWrite);
    if (!gs.waitForStarted(timeLimitMs))
        return ResultCodes::kFileNotFound;
    gs.write(postScript.data(), postScript.size());
    // gs reads until its input ends, so without this it would wait for more.
    gs.closeWriteChannel();
    // The limit counts anew here, after the one for starting.
    if (!gs.waitForFinished(timeLimitMs)) {
        gs.kill();
        gs.waitForFinished(1000);
        return ResultCodes::kEnablerTimeout;
    }
    if (gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0)
        return ResultCodes::kIOError;
    QByteArray png = gs.readAllStandardOutput();
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    // A size refused as a bad parameter came from the output of gs, not from the caller, hence
    // kIOError.
    if (const int err = budget.allows(size.width(), size.height(), QImage::Format_RGB32); err != 0)
        return err == ResultCodes::kParamErr ? ResultCodes::kIOError : err;
    QImage page = reader.read();
    if (page.isNull())
        return ResultCodes::kIOError;
    out = std::move(page);
    return 0;
}

}
