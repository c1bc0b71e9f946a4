/*
 * Gathers the version and identity texts of one item and joins them into the full text with CR
 * between the lines. applicationinfo sends a bundle to App_info, which copies dictionary strings,
 * and anything else to Appl_info, which tries the 'vers' resources, then a launcher entry, then an
 * ELF build id, and stops at the first that gives a text. The members are not cleared at the start
 * and Appl_info appends to m_version, so an object should serve one item only.
 */
#include "infolist/ApplicationInfo.h"

#include "filesystem/Applications.h"
#include "filesystem/FolderitemExt2.h"
#include "formats/ElfBuildId.h"
#include "formats/PropertyListDictionary.h"
#include "formats/VersRecord.h"
#include "foundation/Exc.h"
#include "infolist/StandardInfoRows.h"
#include "items/BinaryStream.h"
#include "items/DesktopEntry.h"
#include "items/ItemKinds.h"
#include "items/ItemResourceFork.h"

#include <QFile>

#include <array>
#include <fcntl.h>

namespace {

const QChar kCR(13);
// 8 << 20 is 8,388,608 bytes, the limit handed to readWhole.
constexpr qint64 kLargestInfoPlist = 8 << 20;       // a big application's is some hundred KB

// The dictionary keys in the order of the value texts.
constexpr std::array<const char*, 8> kBundleKeys = {
    "CFBundleGetInfoString", "CFBundleShortVersionString", "CFBundleDevelopmentRegion", "CFBundleSignature",
    "BuildVersion", "LSMinimumSystemVersion", "NSAppleScriptEnabled", "NSPrincipalClass",
};

QString label(const char* text, const QString& value)
{
    return QLatin1String(text) + QStringLiteral(": ") + value;
}

// Puts a space in place of each NUL and keeps the length, so a code of four zero bytes becomes
// four spaces and not an empty text.
QString withoutNul(QString code)
{
    code.replace(QChar(0), QLatin1Char(' '));
    return code;
}

// A 'vers' resource's fields; a cut or damaged one counts as missing.
bool readVers(const ItemResourceFork& fork, int id, VersRecord::Fields& fields)
{
    const QByteArray bytes = fork.GetResource(QStringLiteral("vers"), id);
    return !bytes.isEmpty() && VersRecord::decode(bytes, fields) == 0;
}

// The information dictionary of a package: Contents/Info.plist, or Info.plist at the top as
// in flat bundles. False when there is none or it does not read.
bool readInfoDictionary(const FolderItem& package, QHash<QString, QString>& strings)
{
    // The place inside Contents is tried first. Only a failed read moves on to the next place: the
    // first file that can be read decides, so a damaged one gives false even if the other would
    // decode.
    for (const char* place : {"/Contents/Info.plist", "/Info.plist"}) {
        QByteArray bytes;
        if (BinaryStream::readWhole(AT_FDCWD, package.nativePath() + place, kLargestInfoPlist, bytes) != 0)
            continue;
        return PropertyListDictionary::decode(bytes, strings) == 0;
    }
    return false;
}

}

void ApplicationInfo::applicationinfo(const FolderItem& item)
{
    try {
        if (FolderitemExt::MIsBundle(item))
            App_info(item);
        else
            Appl_info(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ApplicationInfo.applicationinfo"));
    }
}

void ApplicationInfo::Appl_info(const FolderItem& item)
{
    try {
        if (!FolderitemExt2::FSExists(item))
            return;
        VersRecord::Fields vers1;
        VersRecord::Fields vers2;
        bool has1 = false;
        bool has2 = false;
        // Without a resource fork, or when it does not open, has1 and has2 stay false and the item
        // is treated as one without 'vers' resources.
        if (item.ResourceForkLength() > 0) {
            if (const std::unique_ptr<ItemResourceFork> fork = item.OpenResourceFork()) {
                has2 = readVers(*fork, 2, vers2);
                has1 = readVers(*fork, 1, vers1);
                fork->Close();
            }
        }
        // The CR parts this text from the one of 'vers' 2 appended below: "1.0" and "Suite 2" give
        // "1.0", CR, "Suite 2". It also leaves m_version non-empty when the long text itself is
        // empty, so a decoded 'vers' 1 always ends the search for a version further down.
        if (has1)
            m_version = vers1.longVersion + kCR;
        // Short version and region come from 'vers' 2 alone; with only 'vers' 1 present their
        // lines in the full text show a label and no value.
        if (has2) {
            m_shortversion = vers2.shortVersion;
            m_version += vers2.longVersion;
            m_Developmentregion = QString::number(vers2.regionCode);
        }
        m_Type = withoutNul(item.MacType());
        m_Creator = withoutNul(item.MacCreator());
        m_name = StandardInfoRows::MCreatorName(item);
        if (!m_version.isEmpty()) {
            m_fullstring = m_version + kCR + label("Region", m_Developmentregion) + kCR
                           + label("Shortversion", m_shortversion) + kCR;
            return;
        }
        // A folder has type, creator and kind by now, but no content that the launcher and ELF
        // readers below could use.
        if (item.Directory())
            return;
        // Linux programs carry no 'vers' resource: a launcher entry names itself, an ELF
        // program has the id of its build.
        if (item.Name().endsWith(QLatin1String(".desktop"))) {
            DesktopEntry entry;
            if (DesktopEntry::read(item.path(), entry) != 0)
                return;
            const QString entryName = entry.value(QStringLiteral("Name"));
            if (entryName.isEmpty() && entry.value(QStringLiteral("Type")).isEmpty())
                return;                                  // no [Desktop Entry] group
            // A launcher's Name takes the place of the long version text, so version() returns a
            // name here; the entry's own Version goes to the short version.
            m_version = entryName;
            m_shortversion = entry.value(QStringLiteral("Version"));
            m_Executable = entry.value(QStringLiteral("Exec"));
            m_fullstring = m_version + kCR + label("Comment", entry.value(QStringLiteral("Comment"))) + kCR
                           + label("Exec", m_Executable) + kCR + label("Version", m_shortversion);
            return;
        }
        // The first bytes come from the display's look at the item, which its other readers
        // share: only an ELF file is opened here.
        if (!ElfBuildId::isElf(ItemKinds::firstBytes(item)))
            return;
        const std::unique_ptr<BinaryStream> file = item.OpenAsBinaryFile();
        if (!file)
            return;
        // Sets the position before every read, so the decoder may jump about in the file. The
        // lambda holds file by reference and must not be used after file is gone.
        const ElfBuildId::ReadAt readAt = [&file](qint64 offset, qint64 length) {
            file->setPosition(offset);
            return file->Read(length);
        };
        QByteArray id;
        // Zero means success. An id of 20 bytes becomes 40 hex digits; with any other result both
        // texts stay empty and the item shows no version.
        if (ElfBuildId::decode(readAt, file->Length(), id) == 0) {
            m_buildversion = QString::fromLatin1(id.toHex());
            m_fullstring = label("Build ID", m_buildversion);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ApplicationInfo.Appl_info"));
    }
}

void ApplicationInfo::App_info(const FolderItem& item)
{
    try {
        if (!FolderitemExt2::FSExists(item))
            return;
        // Stays a row of empty strings when no dictionary reads, and a missing key gives an empty
        // string too; the code below needs no separate case for either.
        std::array<QString, kBundleKeys.size()> values;
        QHash<QString, QString> strings;
        if (readInfoDictionary(item, strings)) {
            for (std::size_t i = 0; i < kBundleKeys.size(); ++i)
                values[i] = strings.value(QLatin1String(kBundleKeys[i]));
        }
        // A Mac application bundle is a native application; Classic ones were never packages.
        if (ItemKinds::flagsOf(item) & ItemKinds::kIsApplication)
            m_art = QStringLiteral("Native application");
        // The indexes follow kBundleKeys, so a key inserted there shifts every assignment after
        // it. Index 3, CFBundleSignature, fills the Type text.
        m_version = values[0];
        m_shortversion = values[1];
        m_Developmentregion = values[2];
        m_Type = withoutNul(values[3]);
        m_buildversion = values[4];
        m_minsysvers = values[5];
        m_applescript = values[6];
        m_gclass = values[7];
        m_name = StandardInfoRows::MCreatorName(item);
        m_Creator = withoutNul(m_Creator);
        // Each label is written even when its value is empty, for example "Build: ", so the number
        // and order of the lines stay the same for all packages.
        m_fullstring = m_version + kCR + label("Class", m_gclass) + kCR + label("Type", m_art) + kCR
                       + label("Region", m_Developmentregion) + kCR + label("Shortversion", m_shortversion) + kCR
                       + label("Build", m_buildversion) + kCR + label("Min. system", m_minsysvers) + kCR
                       + label("Applescript", m_applescript);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ApplicationInfo.App_info"));
    }
}
