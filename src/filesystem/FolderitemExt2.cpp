#include "filesystem/FolderitemExt2.h"

#include "foundation/Exc.h"
#include "platform/ResultCodes.h"

namespace FolderitemExt2 {

namespace {

bool isPlain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.';
}

// Length of the UTF-8 sequence starting at i, or 0 when the bytes there are no valid one.
qsizetype utf8SequenceAt(const QByteArray& bytes, qsizetype i)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const qsizetype length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || length > bytes.size() - i)
        return 0;
    const QByteArray sequence = bytes.mid(i, length);
    const QString decoded = QString::fromUtf8(sequence);
    if (decoded.toUtf8() != sequence || (decoded.contains(QChar::ReplacementCharacter) && sequence != "\xEF\xBF\xBD"))
        return 0;
    return length;
}

QString validCode(const FolderItem& item, bool creator)
{
    try {
        if (!FSExists(item))
            return {};
        const QString code = creator ? item.MacCreator() : item.MacType();
        if (code.isEmpty() || code == QLatin1String("????") || code.at(0).unicode() <= 12)
            return {};
        return code;
    } catch (...) {
        Exc::MR(std::current_exception(), creator ? QStringLiteral("validMacCreator") : QStringLiteral("validMacType"));
        return {};
    }
}

}

bool FSExists(const FolderItem& item)
{
    return !item.isNil() && item.Exists();
}

int FSZCompareFSRefs(const FolderItem& a, const FolderItem& b)
{
    try {
        if (!FSExists(a) || !FSExists(b))
            return ResultCodes::kFileNotFound;
        const bool aVolume = a.isVolume();
        const bool bVolume = b.isVolume();
        if (aVolume && bVolume)
            return a.MacVRefNum() == b.MacVRefNum() ? 0 : -1;
        if (a.MacVRefNum() != b.MacVRefNum())
            return kDifferentVolumes;
        const qint64 aNode = a.nodeID();
        const qint64 bNode = b.nodeID();
        if (aNode == 0 || bNode == 0)
            return ResultCodes::kFileNotFound;
        return aNode == bNode ? 0 : kDifferentObjects;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSZCompareFSRefs"));
        return ResultCodes::kFileNotFound;
    }
}

bool FSSameItem(const FolderItem& a, const FolderItem& b)
{
    try {
        if (!FSExists(a) || !FSExists(b))
            return false;
        return a.MacDirID() == b.MacDirID() && a.MacVRefNum() == b.MacVRefNum() && a.Name() == b.Name();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSSameItem"));
        return false;
    }
}

bool IsFmyParent(const FolderItem& item, const FolderItem& folder)
{
    try {
        if (!FSExists(item) || !FSExists(folder) || item.MacVRefNum() != folder.MacVRefNum())
            return false;
        const qint64 folderId = folder.nodeID();
        for (FolderItem current = item; !current.isNil(); current = current.Parent()) {
            if (current.Parent().isNil())
                return false;
            if (current.MacDirID() == folderId)
                return true;
        }
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IsFmyParent"));
        return false;
    }
}

QString validMacType(const FolderItem& item)
{
    return validCode(item, false);
}

QString validMacCreator(const FolderItem& item)
{
    return validCode(item, true);
}

QString FolderitemToUnixPath(const FolderItem& item)
{
    try {
        if (!FSExists(item))
            return {};
        const QByteArray path = item.nativePath();
        QByteArray out;
        out.reserve(path.size() * 2);
        for (qsizetype i = 0; i < path.size();) {
            const char c = path[i];
            const auto byte = static_cast<unsigned char>(c);
            if (isPlain(c)) {
                out += c;
                ++i;
            } else if (byte < 0x20 || byte == 0x7F) {
                out += "$'\\x" + QByteArray::number(byte, 16).rightJustified(2, '0') + "'";
                ++i;
            } else if (byte < 0x80) {
                out += '\\';
                out += c;
                ++i;
            } else if (const qsizetype length = utf8SequenceAt(path, i); length > 0) {
                out += '\\';
                out += path.mid(i, length);
                i += length;
            } else {
                out += "$'\\x" + QByteArray::number(byte, 16) + "'";
                ++i;
            }
        }
        return QString::fromUtf8(out);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemToUnixPath"));
        return {};
    }
}

FolderItem FScheckedTrueitem(const FolderItem& folder, const QString& name)
{
    try {
        if (!FSExists(folder))
            return {};
        return folder.TrueChild(name);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FScheckedTrueitem"));
        return {};
    }
}

}
