#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One message on the program's socket: an event class and id (four characters each), its
// items ("----"), the "float" and "acti" switches, and for the file manager's selection its
// sort order and shown folder. Read from foreign bytes, so only absolute paths survive the
// reading, and of those only items that exist, except in the two selection messages (the file
// manager's and ('Core','sfss')), whose items are looked at while the set is built from them;
// the rest are counted in droppedItems. A path is a path text, or a file: URI for a name that
// is no UTF-8 (items/PathTexts).
struct AppleEventMessage {
    static inline const QString kSelectionClass = QStringLiteral("fndr");
    static inline const QString kSelectionId = QStringLiteral("sele");

    QString eventClass;
    QString eventId;
    QStringList items;
    bool floatWindows = false;
    bool activate = false;
    QString sortOrder;      // as the file manager names it, e.g. "size column-reversed"
    QString folder;         // the folder the file manager shows
    int droppedItems = 0;

    bool isSelection() const;

    // 0, or -50 for bytes that are not a message; a message with unusable items still reads.
    static int fromJson(const QByteArray& line, AppleEventMessage& out);
    QByteArray toJson() const;

    static QByteArray reply(bool handled);
    // -1 when the line is no reply.
    static int handledIn(const QByteArray& replyLine);
};
