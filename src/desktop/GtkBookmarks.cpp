/*
 * Adds a bookmark by reading the whole file, looking for the URI, and writing the old content plus
 * one line through QSaveFile. The old file stands until commit, so a failed write leaves it as it
 * was.
 */
#include "desktop/GtkBookmarks.h"

#include "formats/ResultCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>

namespace GtkBookmarks {

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/gtk-3.0/bookmarks");
}

int add(const QString& absolutePath)
{
    try {
        if (!QDir::isAbsolutePath(absolutePath))
            return ResultCodes::kFileNotFound;
        const QByteArray uri = QUrl::fromLocalFile(absolutePath).toEncoded();
        QString target = filePath();
        // A bookmarks file kept as a link elsewhere stays a link: replace what it points to.
        if (const QFileInfo info(target); info.isSymLink() && !info.canonicalFilePath().isEmpty())
            target = info.canonicalFilePath();
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return ResultCodes::kAccessDenied;

        QByteArray content;
        // A file that exists but cannot be read ends the call; taken as empty, it would be
        // replaced and its bookmarks lost.
        if (QFile old(target); old.exists()) {
            if (!old.open(QIODevice::ReadOnly))
                return ResultCodes::kAccessDenied;
            content = old.readAll();
        }
        for (const QByteArray& line : content.split('\n')) {
            if (line.split(' ').value(0) == uri)
                return 0;
        }
        // Without this the new URI would join an unterminated last line.
        if (!content.isEmpty() && !content.endsWith('\n'))
            content.append('\n');
        content.append(uri).append('\n');

        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly))
            return ResultCodes::fromErrno(errno != 0 ? errno : EACCES);
        if (file.write(content) != content.size())
            return ResultCodes::kIOError;
        return file.commit() ? 0 : ResultCodes::kIOError;
    } catch (...) {
        return ResultCodes::kIOError;
    }
}

}
