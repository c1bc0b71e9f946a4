#include "app/AppleEventMessage.h"

#include "items/PathTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

constexpr int kParamErr = -50;

bool isFourCharCode(const QJsonValue& value)
{
    if (!value.isString())
        return false;
    const QString code = value.toString();
    if (code.size() != 4)
        return false;
    for (const QChar c : code) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// A path the program may name: absolute and free of NUL. path is a path text or a file: URI
// (PathTexts).
QByteArray absolutePath(const QString& path)
{
    const QByteArray native = PathTexts::nativeOf(path);
    return native.startsWith('/') && !native.contains('\0') ? native : QByteArray();
}

// An item the program may touch: an absolute path present on disk (a dangling symbolic link is
// an alias and counts).
QByteArray usablePath(const QString& path)
{
    const QByteArray native = absolutePath(path);
    struct stat info{};
    return !native.isEmpty() && lstat(native.constData(), &info) == 0 ? native : QByteArray();
}

// The one text of a path's bytes, however the sender wrote it; a selection's items are not
// looked at on disk here, since a selection may name a hundred thousand: the set built from
// them asks, off the window thread. A plain path text is its own text and needs no decoding.
QString selectedPathText(const QString& path)
{
    if (!path.startsWith(QLatin1String("file:")))
        return path.startsWith(QLatin1Char('/')) && !path.contains(QChar(0)) ? path : QString();
    const QByteArray native = absolutePath(path);
    return native.isEmpty() ? QString() : PathTexts::of(native);
}

QByteArray usableFolder(const QString& path)
{
    const QByteArray native = usablePath(path);
    struct stat info{};
    return !native.isEmpty() && stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) ? native
                                                                                              : QByteArray();
}

}

bool AppleEventMessage::isSelection() const
{
    return eventClass == kSelectionClass && eventId == kSelectionId;
}

int AppleEventMessage::fromJson(const QByteArray& line, AppleEventMessage& out)
{
    try {
        out = {};
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return kParamErr;
        const QJsonObject object = document.object();
        if (!isFourCharCode(object.value(QStringLiteral("class"))) ||
            !isFourCharCode(object.value(QStringLiteral("id"))))
            return kParamErr;
        out.eventClass = object.value(QStringLiteral("class")).toString();
        out.eventId = object.value(QStringLiteral("id")).toString();

        // "----" may be one path text or a list of them; an empty text is no item at all.
        const QJsonValue direct = object.value(QStringLiteral("----"));
        QJsonArray candidates;
        if (direct.isArray())
            candidates = direct.toArray();
        else if (direct.isString() && !direct.toString().isEmpty())
            candidates.append(direct);
        const bool selection = out.isSelection() || (out.eventClass == QLatin1String("Core") && out.eventId == QLatin1String("sfss"));
        out.items.reserve(candidates.size());
        for (const QJsonValue& candidate : candidates) {
            const QString path = candidate.toString();
            if (candidate.isString() && path.isEmpty())
                continue;
            QString kept;
            if (candidate.isString() && selection)
                kept = selectedPathText(path);
            else if (const QByteArray native = candidate.isString() ? usablePath(path) : QByteArray(); !native.isEmpty())
                kept = PathTexts::of(native);     // the one text of its bytes, however the sender wrote them
            if (kept.isEmpty())
                ++out.droppedItems;
            else
                out.items.append(kept);
        }

        out.floatWindows = object.value(QStringLiteral("float")).toBool(false);
        out.activate = object.value(QStringLiteral("acti")).toBool(false);
        out.sortOrder = object.value(QStringLiteral("sort")).toString();
        if (const QByteArray folder = usableFolder(object.value(QStringLiteral("folder")).toString());
            !folder.isEmpty())
            out.folder = PathTexts::of(folder);
        return 0;
    } catch (...) {
        out = {};
        return kParamErr;
    }
}

QByteArray AppleEventMessage::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("class"), eventClass);
    object.insert(QStringLiteral("id"), eventId);
    object.insert(QStringLiteral("----"), QJsonArray::fromStringList(items));
    object.insert(QStringLiteral("float"), floatWindows);
    object.insert(QStringLiteral("acti"), activate);
    if (!sortOrder.isEmpty())
        object.insert(QStringLiteral("sort"), sortOrder);
    if (!folder.isEmpty())
        object.insert(QStringLiteral("folder"), folder);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray AppleEventMessage::reply(bool handled)
{
    QJsonObject object;
    object.insert(QStringLiteral("handled"), handled);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

int AppleEventMessage::handledIn(const QByteArray& replyLine)
{
    const QJsonDocument document = QJsonDocument::fromJson(replyLine);
    const QJsonValue handled = document.object().value(QStringLiteral("handled"));
    if (!document.isObject() || !handled.isBool())
        return -1;
    return handled.toBool() ? 1 : 0;
}
