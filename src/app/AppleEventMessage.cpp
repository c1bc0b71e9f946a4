#include "app/AppleEventMessage.h"

#include "platform/PathTexts.h"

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

// An item the program may touch: absolute, free of NUL, and present on disk (a dangling
// symbolic link is an alias and counts). path is a path text or a file: URI (PathTexts).
QByteArray usablePath(const QString& path)
{
    const QByteArray native = PathTexts::nativeOf(path);
    if (!native.startsWith('/') || native.contains('\0'))
        return {};
    struct stat info{};
    return lstat(native.constData(), &info) == 0 ? native : QByteArray();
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
        for (const QJsonValue& candidate : candidates) {
            const QString path = candidate.toString();
            if (candidate.isString() && path.isEmpty())
                continue;
            // Kept as the one text of its bytes, however the sender wrote them.
            if (const QByteArray native = candidate.isString() ? usablePath(path) : QByteArray(); !native.isEmpty())
                out.items.append(PathTexts::of(native));
            else
                ++out.droppedItems;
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
