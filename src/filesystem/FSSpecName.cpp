/*
 * Turns an item's name into FSSpec bytes and finds the child that such bytes stand for. Both
 * directions must agree on the shortened form, which is prefix, "#", node ID in hexadecimal, then
 * extension. find tries the bytes as a plain name first and reads an ID out of them only when no
 * such child exists.
 */
#include "filesystem/FSSpecName.h"

#include "foundation/TextUtilitiesModul.h"

#include <cctype>

namespace FSSpecName {

namespace {

const QString kMacRoman = QStringLiteral("macintosh");
constexpr qsizetype kMaxMangled = 31;
constexpr qsizetype kMaxExtension = 5;

// A ":" in a Linux name is a "/" in an HFS name, and back.
QString hfsNameOf(const FolderItem& item)
{
    QString name = item.Name();
    name.replace(QLatin1Char(':'), QLatin1Char('/'));
    return name;
}

// A character Mac Roman lacks shows up as a difference after the round trip. bytes is filled even
// when the answer is false, so the caller has to discard it then.
bool writable(const QString& text, QByteArray& bytes)
{
    bytes = TextUtilitiesModul::ConvertFname(text);
    return TextUtilitiesModul::decodeAs(bytes, kMacRoman) == text;
}

}

QByteArray of(const FolderItem& item)
{
    const QString name = hfsNameOf(item);
    QByteArray bytes;
    if (writable(name, bytes) && bytes.size() <= kMaxName)
        return bytes;
    const QByteArray id = '#' + QByteArray::number(static_cast<quint64>(item.nodeID()), 16).toUpper();
    QString stem = name;
    QByteArray extension;
    // dot > 0 leaves a leading dot in the stem, and the limit counts the dot itself: ".jpeg" (5)
    // is split off, ".xhtml" (6) is not.
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > 0 && name.size() - dot <= kMaxExtension) {
        if (writable(name.mid(dot), extension))
            stem = name.left(dot);
        else
            extension.clear();
    }
    // With the ID 1A2F3 and ".jpg" this is 31 - 6 - 4 = 21 bytes for the stem.
    const qsizetype room = kMaxMangled - id.size() - extension.size();
    QByteArray prefix;
    for (const QChar c : stem) {
        QByteArray one;
        if (!writable(QString(c), one) || prefix.size() + one.size() > room)
            break;
        prefix += one;
    }
    return prefix + id + extension;
}

FolderItem find(const FolderItem& folder, const QByteArray& specName)
{
    QString name = TextUtilitiesModul::decodeAs(specName, kMacRoman);
    name.replace(QLatin1Char('/'), QLatin1Char(':'));
    if (const FolderItem named = folder.TrueChild(name); !named.isNil() && named.Exists())
        return named;
    const qsizetype hash = specName.lastIndexOf('#');
    if (hash < 0)
        return {};
    qsizetype end = hash + 1;
    // The extension's dot is no hexadecimal digit, so "#1A2F3.jpg" gives 1A2F3; a "#" without
    // digits fails the conversion and ends in nil.
    while (end < specName.size() && std::isxdigit(static_cast<unsigned char>(specName[end])))
        ++end;
    bool ok = false;
    const quint64 nodeID = specName.mid(hash + 1, end - hash - 1).toULongLong(&ok, 16);
    if (!ok)
        return {};
    for (const FolderItem& child : folder.children()) {
        if (static_cast<quint64>(child.nodeID()) == nodeID)
            return child;
    }
    return {};
}

}
