#include "platform/FileIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace FileIcons {

QIcon iconFor(const QString& path)
{
    static QFileIconProvider provider;
    return provider.icon(QFileInfo(path));
}

}
