/*
 * Names FFmpeg as Qt's media backend, once per process, unless the environment already names one.
 */
#include "platform/MediaBackend.h"

#include <QByteArray>
#include <QtGlobal>

namespace MediaBackend {

void choose()
{
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", QByteArray("ffmpeg"));
        return true;
    }();
    Q_UNUSED(chosen)
}

}
