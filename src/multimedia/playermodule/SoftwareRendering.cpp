#include "multimedia/playermodule/SoftwareRendering.h"

#include "multimedia/playermodule/GlxRenderer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

// Xlib's macros (None, Bool, Status) stay out of the files that use Qt's names.
#include <X11/Xlib.h>

namespace SoftwareRendering {

bool glDrawsOnProcessor()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    const QString check = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kCheckProgram);
    if (!QFileInfo(check).isExecutable())
        return GlxRenderer::drawsOnProcessor(display);
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(check, {QString::fromLocal8Bit(DisplayString(display))});
    if (!process.waitForFinished(kCheckMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // The printed answer counts, whatever the process's end says of the driver's own exit.
    return process.readAllStandardOutput().trimmed() == "processor";
}

}
