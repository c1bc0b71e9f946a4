#include "platform/ItemKinds.h"

#include "platform/BinaryStream.h"
#include "platform/DesktopEntry.h"
#include "platform/FolderItem.h"
#include "platform/MacMetadata.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace ItemKinds {

namespace {

constexpr std::uint16_t kBundleFlag = 0x2000;      // the Finder's "has bundle" bit: a package

bool isBundle(const QString& path)
{
    return path.endsWith(QLatin1String(".app"), Qt::CaseInsensitive)
           && QFileInfo(path + QStringLiteral("/Contents/Info.plist")).isFile();
}

// The execute bit alone is no proof: on FAT cards every file has it. A program starts with
// an interpreter line or is an ELF image.
bool isProgram(const QString& path)
{
    if (::access(QFile::encodeName(path).constData(), X_OK) != 0)
        return false;
    const std::unique_ptr<BinaryStream> file = BinaryStream::open(QFile::encodeName(path), BinaryStream::Mode::Read);
    if (!file)
        return false;
    const QByteArray head = file->Read(4);
    return head.startsWith("#!") || head == "\x7f" "ELF";
}

}

std::uint32_t flagsOf(const FolderItem& item)
{
    if (!item.Exists())
        return 0;
    const QString path = item.path();
    if (item.Directory()) {
        if (isBundle(path))
            return kIsPackage | kIsApplication;
        return (item.finderFlags() & kBundleFlag) != 0 ? kIsPackage : 0;
    }
    const QFileInfo info(path);                     // an alias answers for what it points to
    if (!info.isFile())
        return 0;
    if (path.endsWith(QLatin1String(".desktop"))) {
        DesktopEntry entry;
        return DesktopEntry::read(path, entry) == 0 && entry.isApplication() ? kIsApplication : 0;
    }
    return isProgram(path) ? kIsApplication : 0;
}

int extensionIndex(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot + 1 == name.size())
        return -1;
    return static_cast<int>(dot + 1);
}

}
