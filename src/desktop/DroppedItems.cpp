/*
 * Turns the URI list of a drop into folder items, and items back into such a list, working on path
 * bytes in both directions. Unusable lines are skipped one by one, while an exception empties the
 * whole result.
 */
#include "desktop/DroppedItems.h"

#include <QMimeData>
#include <QString>
#include <QUrl>

namespace DroppedItems {

namespace {

constexpr char kUriList[] = "text/uri-list";

}

QList<FolderItem> of(const QMimeData* data)
{
    QList<FolderItem> items;
    try {
        if (!data || !data->hasFormat(QString::fromLatin1(kUriList)))
            return items;
        const QList<QByteArray> lines = data->data(QString::fromLatin1(kUriList)).split('\n');
        for (const QByteArray& raw : lines) {
            // The list format ends lines with CRLF, so splitting at the line feed leaves a
            // carriage return that must go; lines starting with # are comments in that format.
            const QByteArray line = raw.trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QUrl url = QUrl::fromEncoded(line);
            if (!url.isValid() || !url.isLocalFile())
                continue;
            // The encoded path keeps bytes that are no UTF-8; decoding it gives them back.
            const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
            if (path.startsWith('/'))
                items.append(FolderItem::fromNativePath(path));
        }
    } catch (...) {
        items.clear();   // a drop that cannot be read names nothing
    }
    return items;
}

QByteArray uriList(const QList<FolderItem>& items)
{
    QByteArray links;
    try {
        for (const FolderItem& item : items) {
            // Slashes stay as they are so that the path keeps its parts, while a byte such as FF
            // goes out as %FF.
            if (!item.isNil())
                links += "file://" + item.nativePath().toPercentEncoding("/") + "\r\n";
        }
    } catch (...) {
        links.clear();
    }
    return links;
}

}
