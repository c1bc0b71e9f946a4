/*
 * Tests how a file's Mac metadata (type, creator, flags, comment, dates, lock, resource fork) is
 * kept in a "._" sidecar beside it. Changes go in through FolderItem; an independent Python script
 * reads the sidecar back, or writes one for FolderItem to read, so a mistake shared by our reader
 * and writer still shows. Exiftool serves as a further reader where installed. The later tests
 * follow the sidecar's life: when it appears and vanishes, what is refused, and how it travels
 * with a rename, move or exchange.
 */
#include "items/FolderItem.h"
#include "items/MacMetadata.h"
#include "formats/ResultCodes.h"
#include "items/Sidecar.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString script()
{
    return Fixtures::sourceDir() + QStringLiteral("/tests/platform/support/appledouble.py");
}

// Returns the script's JSON account of a sidecar. A function with a return value cannot use
// ASSERT_EQ, so a failed run is recorded and the caller goes on with whatever parsed, an empty
// object if the output is no JSON.
QJsonObject pythonRead(const QString& sidecarPath)
{
    const Fixtures::ToolResult result = Fixtures::runTool("python3", {script(), "read", sidecarPath});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    return QJsonDocument::fromJson(result.out).object();
}

// The script takes its description from a file, so descriptionPath is left in the test folder, and
// a listing of that folder would include it. False means the sidecar may be missing or partial;
// callers stop on it with ASSERT_TRUE.
bool pythonWrite(const QJsonObject& description, const QString& sidecarPath, const QString& descriptionPath)
{
    if (!Fixtures::writeFile(descriptionPath, QJsonDocument(description).toJson()))
        return false;
    const Fixtures::ToolResult result = Fixtures::runTool("python3", {script(), "write", descriptionPath, sidecarPath});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    return result.exitCode == 0;
}

// JSON strings cannot carry arbitrary bytes, so fork and entry data travel as base64 in both
// directions.
QString b64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// Covers the awkward shapes of a resource fork: a named and an unnamed resource of one type, one
// with no data at all, and a negative ID.
QJsonArray twoTypes()
{
    return QJsonArray{
        QJsonObject{{"type", "STR "}, {"id", 128}, {"name", "greeting"}, {"data", b64("hello")}},
        QJsonObject{{"type", "STR "}, {"id", 129}, {"data", b64("")}},
        QJsonObject{{"type", "icns"}, {"id", -16455}, {"name", "icon"}, {"data", b64(QByteArray(40, '\x07'))}},
    };
}

// Keeps the order in which the script lists the entries, which the tests use to see that the
// Finder info comes first and the fork last.
QList<int> entryIds(const QJsonObject& read)
{
    QList<int> ids;
    for (const QJsonValue& entry : read["entries"].toArray())
        ids.append(entry.toObject()["id"].toInt());
    return ids;
}

}

class SidecarTest : public TempHomeTest {
protected:
    // Writes the file again if it exists and returns the item for its path. EXPECT_TRUE stands
    // here because ASSERT_TRUE needs a function that returns nothing.
    FolderItem file(const QString& name, const QByteArray& bytes = "contents") const
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), bytes));
        return FolderItem::fromPath(workPath(name));
    }
    // Takes a bare name only: "Folder/b.txt" would become "._Folder/b.txt". Tests that look inside
    // a folder therefore spell the sidecar's path out.
    QString sidecarOf(const QString& name) const { return workPath("._" + name); }
};

TEST_F(SidecarTest, WhatWeWriteIsReadByAnIndependentReader)
{
    const FolderItem photo = file("photo.jpg");
    ASSERT_EQ(photo.setMacType("JPEG"), 0);
    ASSERT_EQ(photo.setMacCreator("8BIM"), 0);
    // The label sits in bits 1 to 3: 0x0C shifted right by one is 6. The remaining 0x0400 is the
    // custom icon bit.
    ASSERT_EQ(photo.setFinderFlags(0x040C), 0);          // custom icon, label 6
    ASSERT_EQ(photo.setComment(QString::fromUtf8("Dünen, März — 2024")), 0);
    ASSERT_EQ(photo.setBackupDate(Date::fromUnixSeconds(1700000000)), 0);

    const QJsonObject read = pythonRead(sidecarOf("photo.jpg"));
    // The filler field is 16 bytes wide, so the eight characters are followed by eight blanks.
    EXPECT_EQ(read["filler"].toString(), "Mac OS X        ");
    EXPECT_EQ(read["version"].toInt(), 0x00020000);
    EXPECT_EQ(entryIds(read), (QList<int>{9, 2}));        // Finder info first, fork last
    EXPECT_EQ(read["type"].toString(), "JPEG");
    EXPECT_EQ(read["creator"].toString(), "8BIM");
    EXPECT_EQ(read["flags"].toInt(), 0x040C);
    EXPECT_EQ(read["comment"].toString(), QString::fromUtf8("Dünen, März — 2024"));
    EXPECT_TRUE(read["attributes"].toObject().contains(MacMetadata::kCatalogAttribute));
    const QJsonArray entries = read["entries"].toArray();
    // The header takes 26 bytes (magic 4, version 4, filler 16, entry count 2) and each entry
    // descriptor 12. With two entries the first data starts at 26 + 2 * 12 = 50.
    EXPECT_EQ(entries[0].toObject()["offset"].toInt(), 50);
    // The ATTR block ends where the fork begins, and the fork ends the file.
    EXPECT_EQ(read["attr_header"].toObject()["total_size"].toInt(), entries[1].toObject()["offset"].toInt());
    EXPECT_EQ(entries[1].toObject()["offset"].toInt() + entries[1].toObject()["length"].toInt(), read["size"].toInt());
}

TEST_F(SidecarTest, SidecarsOfOtherWritersAreReadExactly)
{
    const QJsonObject macLayout{
        {"layout", "macosx"}, {"type", "TEXT"}, {"creator", "ttxt"}, {"flags", 0x4008},
        {"comment", QString::fromUtf8("Notiz über Ölfarben")}, {"resources", twoTypes()},
        {"attributes", QJsonObject{{"com.example.other", b64("keep me")}}},
    };
    // Differs from the first layout where a rewrite could go wrong: the fork stands first, the
    // comment is in an entry of its own and not in an attribute, and there are entries that a
    // sidecar of ours would not normally have.
    const QJsonObject rfcLayout{
        {"layout", "rfc1740"}, {"type", "APPL"}, {"creator", "MSWD"}, {"flags", 0x2000},
        {"resources", twoTypes()}, {"fork_first", true},
        {"extra_entries", QJsonArray{
            QJsonObject{{"id", 3}, {"data", b64("Real Name")}},
            QJsonObject{{"id", 4}, {"data", b64("old comment")}},
            QJsonObject{{"id", 8}, {"data", b64(QByteArray(16, '\x02'))}},
            QJsonObject{{"id", 10}, {"data", b64(QByteArray(4, '\x00'))}},
        }},
    };
    const struct {
        const char* name;
        QJsonObject description;
        QString comment;
    } cases[] = {
        {"mac", macLayout, QString::fromUtf8("Notiz über Ölfarben")},
        {"rfc1740", rfcLayout, QString("old comment")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name) + ".doc";
        const FolderItem item = file(name);
        ASSERT_TRUE(pythonWrite(c.description, sidecarOf(name), workPath(QString::fromLatin1(c.name) + ".json")));
        // Taken before the item is changed, as the reference for what the rewrite below has to
        // preserve.
        const QJsonObject before = pythonRead(sidecarOf(name));
        EXPECT_EQ(item.MacType(), c.description["type"].toString());
        EXPECT_EQ(item.MacCreator(), c.description["creator"].toString());
        EXPECT_EQ(item.finderFlags(), c.description["flags"].toInt());
        EXPECT_EQ(item.comment(), c.comment);
        // 0x4000 is the invisible bit: the flags 0x4008 of the first layout hide the item, 0x2000
        // of the second does not.
        EXPECT_EQ(item.Visible(), (c.description["flags"].toInt() & 0x4000) == 0);
        // The expected fork length comes from the Python reader's bytes, not from our own parser.
        // Entry 2 is the resource fork.
        QByteArray fork;
        for (const QJsonValue& entry : before["entries"].toArray()) {
            if (entry.toObject()["id"].toInt() == 2)
                fork = QByteArray::fromBase64(entry.toObject()["data"].toString().toLatin1());
        }
        EXPECT_EQ(item.ResourceForkLength(), fork.size());

        // A rewrite keeps what it does not understand, and puts the fork last.
        ASSERT_EQ(item.setMacCreator("R*ch"), 0);
        const QJsonObject after = pythonRead(sidecarOf(name));
        EXPECT_EQ(after["creator"].toString(), "R*ch");
        EXPECT_EQ(after["type"].toString(), c.description["type"].toString());
        EXPECT_EQ(after["resources"], before["resources"]);
        EXPECT_EQ(after["attributes"].toObject()["com.example.other"], before["attributes"].toObject()["com.example.other"]);
        // The rfc1740 sidecar began with its fork, so here the order has to change, not just
        // survive.
        EXPECT_EQ(entryIds(after).first(), 9);
        EXPECT_EQ(entryIds(after).last(), 2);
        // Entries 2 and 9 are rebuilt by the rewrite and were compared by their contents above.
        // The others, 3, 4, 8 and 10 in the rfc1740 case, must come back with the same id and
        // data, at whatever position.
        for (const QJsonValue& entry : before["entries"].toArray()) {
            const QJsonObject e = entry.toObject();
            if (e["id"].toInt() == 2 || e["id"].toInt() == 9)
                continue;
            bool kept = false;
            for (const QJsonValue& other : after["entries"].toArray())
                kept = kept || (other.toObject()["id"] == e["id"] && other.toObject()["data"] == e["data"]);
            EXPECT_TRUE(kept) << "entry " << e["id"].toInt();
        }
    }
}

TEST_F(SidecarTest, ExiftoolDecodesTheForkAndAttributesWeWrite)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    const FolderItem item = file("scan.tif");
    ASSERT_TRUE(pythonWrite(QJsonObject{{"layout", "rfc1740"}, {"type", "TIFF"}, {"resources", twoTypes()}},
                            sidecarOf("scan.tif"), workPath("description.json")));
    ASSERT_EQ(item.setComment("Scanned at 600 dpi"), 0);      // our writer now owns the file
    const Fixtures::ToolResult result = Fixtures::runTool("exiftool", {"-v3", sidecarOf("scan.tif")});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QString out = QString::fromUtf8(result.out);
    EXPECT_TRUE(out.contains("FileType = MacOS")) << qPrintable(out);
    EXPECT_TRUE(out.contains("XAttrMDItemFinderComment = Scanned at 600 dpi")) << qPrintable(out);
    // Resource IDs are signed 16-bit numbers that exiftool prints unsigned in hex: 128 is 0x0080,
    // and -16455 is 65536 - 16455 = 49081, or 0xbfb9. The type "STR " ends in a blank, hence the
    // two blanks here.
    EXPECT_TRUE(out.contains("STR  resource ID 0x0080")) << qPrintable(out);
    EXPECT_TRUE(out.contains("name='greeting'")) << qPrintable(out);
    EXPECT_TRUE(out.contains("icns resource ID 0xbfb9")) << qPrintable(out);
}

// Older sidecars keep the comment, the dates and the lock in entries 4, 8 and 10: they are read
// from there, and written back there, so one sidecar never holds two disagreeing values.
TEST_F(SidecarTest, TheOlderCommentDatesAndLockEntriesAreReadAndWrittenInPlace)
{
    constexpr qint64 kY2K = 946684800;          // 2000-01-01 UTC in Unix seconds
    // Dates in the entry count seconds from the start of 2000 and may be negative: -86400 is the
    // last day of 1999. In the file info, bit 1 is the lock and bit 2 the protection, so 3 sets
    // both.
    const QJsonObject older{
        {"layout", "rfc1740"}, {"type", "TEXT"},
        {"entry_comment", QString::fromUtf8("Notes du café")},
        {"entry_dates", QJsonArray{-86400, 5000, 100000000, QJsonValue()}},
        {"entry_file_info", 3},                   // locked and protected
    };
    // The order in the entry is creation, modification, backup, access. A null stands for a date
    // that is not set.
    const auto dates = [](const QJsonObject& read, int index) { return read["entry_dates"].toArray().at(index); };
    const auto hasCommentAttribute = [](const QJsonObject& read) {
        return read["attributes"].toObject().contains("com.apple.metadata:kMDItemFinderComment");
    };
    // Each case makes one change and then looks at it from both sides: the raw sidecar as Python
    // reads it, and the value the item itself reports.
    const struct {
        const char* name;
        std::function<int(const FolderItem&)> change;
        std::function<void(const QJsonObject&, const FolderItem&)> check;
    } cases[] = {
        {"read as they are", [](const FolderItem&) { return 0; },
         [&](const QJsonObject& read, const FolderItem& item) {
             EXPECT_EQ(item.comment(), QString::fromUtf8("Notes du café"));
             EXPECT_EQ(item.CreationDate()->unixSeconds(), kY2K - 86400);
             EXPECT_EQ(item.BackupDate()->unixSeconds(), kY2K + 100000000);
             EXPECT_TRUE(item.Locked());
             EXPECT_EQ(read["entry_file_info"].toInt(), 3);
         }},
        {"comment the entry can hold", [](const FolderItem& item) { return item.setComment(QString::fromUtf8("Résumé")); },
         [&](const QJsonObject& read, const FolderItem& item) {
             EXPECT_EQ(read["entry_comment"].toString(), QString::fromUtf8("Résumé"));
             EXPECT_FALSE(hasCommentAttribute(read));
             EXPECT_EQ(item.comment(), QString::fromUtf8("Résumé"));
         }},
        {"comment the entry cannot hold", [](const FolderItem& item) { return item.setComment(QString::fromUtf8("日本語のメモ")); },
         [&](const QJsonObject& read, const FolderItem& item) {
             // The Japanese text goes into the comment attribute instead. Had the entry stayed,
             // readers that look there would still show "Notes du café".
             EXPECT_FALSE(read.contains("entry_comment"));        // the stale entry is gone
             EXPECT_EQ(read["comment"].toString(), QString::fromUtf8("日本語のメモ"));
             EXPECT_EQ(item.comment(), QString::fromUtf8("日本語のメモ"));
             if (Fixtures::hasTool("exiftool")) {
                 const Fixtures::ToolResult exif =
                     Fixtures::runTool("exiftool", {"-s3", "-XAttrMDItemFinderComment", workPath("._note.txt")});
                 EXPECT_EQ(QString::fromUtf8(exif.out).trimmed(), QString::fromUtf8("日本語のメモ"));
             }
         }},
        {"comment removed", [](const FolderItem& item) { return item.setComment(QString()); },
         [&](const QJsonObject& read, const FolderItem& item) {
             // Both places have to be empty. Clearing only one could bring a comment back from the
             // other.
             EXPECT_FALSE(read.contains("entry_comment"));
             EXPECT_FALSE(hasCommentAttribute(read));
             EXPECT_EQ(item.comment(), "");
         }},
        {"creation date", [](const FolderItem& item) { return item.setCreationDate(Date::fromUnixSeconds(kY2K + 777)); },
         [&](const QJsonObject& read, const FolderItem& item) {
             EXPECT_EQ(dates(read, 0).toInt(), 777);
             // The four dates share one entry, so writing one means rewriting all of them; the
             // three others must come through unchanged, the unset one included.
             EXPECT_EQ(dates(read, 1).toInt(), 5000);                // the others stay
             EXPECT_EQ(dates(read, 2).toInt(), 100000000);
             EXPECT_TRUE(dates(read, 3).isNull());
             EXPECT_EQ(item.CreationDate()->unixSeconds(), kY2K + 777);
         }},
        {"backup date", [](const FolderItem& item) { return item.setBackupDate(Date::fromUnixSeconds(kY2K - 5)); },
         [&](const QJsonObject& read, const FolderItem& item) {
             EXPECT_EQ(dates(read, 2).toInt(), -5);
             EXPECT_EQ(dates(read, 0).toInt(), -86400);
             EXPECT_EQ(item.BackupDate()->unixSeconds(), kY2K - 5);
         }},
        {"unlocked", [](const FolderItem& item) { return item.setLocked(false); },
         [&](const QJsonObject& read, const FolderItem& item) {
             // Unlocking clears the lowest bit alone: 3 becomes 2.
             EXPECT_EQ(read["entry_file_info"].toInt(), 2);          // protected stays
             EXPECT_FALSE(item.Locked());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = file("note.txt");
        // The sidecar is written afresh for each case, so no case sees what the one before it
        // changed.
        ASSERT_TRUE(pythonWrite(older, sidecarOf("note.txt"), workPath("older.json")));
        ASSERT_EQ(c.change(item), 0);
        const QJsonObject read = pythonRead(sidecarOf("note.txt"));
        // Our own record never holds a second copy of what the entries say.
        EXPECT_FALSE(read["attributes"].toObject().contains(MacMetadata::kCatalogAttribute));
        c.check(read, item);
        ::chmod(QFile::encodeName(item.path()).constData(), 0644);
    }
}

TEST_F(SidecarTest, ASidecarExistsOnlyWhileItHoldsSomething)
{
    const FolderItem item = file("note.txt");
    EXPECT_EQ(item.MacType(), "");
    EXPECT_EQ(item.comment(), "");
    EXPECT_FALSE(item.Locked());
    EXPECT_FALSE(QFile::exists(sidecarOf("note.txt")));       // reading creates nothing
    ASSERT_EQ(item.setComment("remember"), 0);
    ASSERT_EQ(item.setMacType("TEXT"), 0);
    EXPECT_TRUE(QFile::exists(sidecarOf("note.txt")));
    // The type still needs the sidecar after the comment is gone. Only when the type is emptied
    // too does the file disappear.
    ASSERT_EQ(item.setComment(""), 0);
    EXPECT_TRUE(QFile::exists(sidecarOf("note.txt")));
    ASSERT_EQ(item.setMacType(""), 0);
    EXPECT_FALSE(QFile::exists(sidecarOf("note.txt")));
    // Listing hidden files as well shows that no temporary file was left by the writes and the
    // removal.
    EXPECT_EQ(QDir(workPath("")).entryList(QDir::Files | QDir::Hidden), QStringList{"note.txt"});
    EXPECT_EQ(item.setMacType("TOOLONG"), ResultCodes::kParamErr);
}

// python3 reads what the one write left; a refused code leaves the sidecar as it was, not half
// changed.
TEST_F(SidecarTest, CodesAndTheHiddenExtensionAreSetTogetherOrNotAtAll)
{
    // In setMacCodes() an absent value leaves that code alone, unlike an empty string, which
    // clears it when given to setMacType(). The last argument sets the hidden extension.
    const FolderItem list = file("Urgency_93.vtme");
    ASSERT_EQ(list.setMacCreator("ttxt"), 0);
    ASSERT_EQ(list.setMacCodes(QStringLiteral("VTME"), std::nullopt, true), 0);
    QJsonObject read = pythonRead(sidecarOf("Urgency_93.vtme"));
    EXPECT_EQ(read["type"].toString(), "VTME");
    EXPECT_EQ(read["creator"].toString(), "ttxt");           // left out, so kept
    EXPECT_TRUE(list.extensionHidden());

    const QByteArray before = Fixtures::readFile(sidecarOf("Urgency_93.vtme"));
    // Each pair holds one acceptable code and one of the wrong length, since a code has four
    // characters. Were the good one stored before the bad one was checked, the byte comparison
    // would fail. The false for the extension would also show, because it is true by now.
    const struct {
        const char* what;
        std::optional<QString> type;
        std::optional<QString> creator;
    } refused[] = {{"creator too long", QStringLiteral("TEXT"), QStringLiteral("TOOLONG")},
                   {"type too short", QStringLiteral("TX"), QStringLiteral("R*ch")}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(list.setMacCodes(r.type, r.creator, false), ResultCodes::kParamErr);
        EXPECT_EQ(Fixtures::readFile(sidecarOf("Urgency_93.vtme")), before);
    }

    ASSERT_TRUE(QDir(workPath("")).mkdir("Menus"));
    const FolderItem folder = FolderItem::fromPath(workPath("Menus"));
    // A folder is refused before anything is written, so no sidecar appears beside it.
    EXPECT_EQ(folder.setMacCodes(QStringLiteral("VTME"), std::nullopt), ResultCodes::kNotAFile);
    EXPECT_FALSE(QFile::exists(sidecarOf("Menus")));
}

TEST_F(SidecarTest, ADamagedSidecarIsNeverOverwritten)
{
    // The name is just where the sidecar of doc-is-mine.txt would go, but the content is plain
    // text. Reading treats that as no metadata, while writing has to fail, as it would otherwise
    // destroy the user's file.
    const FolderItem item = file("._doc-is-mine.txt", "a user's own file") ;
    Q_UNUSED(item);
    const FolderItem doc = file("doc-is-mine.txt");
    EXPECT_EQ(doc.MacType(), "");
    EXPECT_EQ(doc.setMacType("TEXT"), ResultCodes::kDamagedFork);
    EXPECT_EQ(Fixtures::readFile(sidecarOf("doc-is-mine.txt")), "a user's own file");
}

TEST_F(SidecarTest, LockingClearsTheWriteBitsAndUnlockingGivesTheOwnersBack)
{
    const FolderItem item = file("contract.pdf");
    // Locking takes the write bits from 0664 and leaves 0444. Unlocking returns only the owner's,
    // giving 0644: the group's write bit is not remembered.
    ASSERT_EQ(::chmod(QFile::encodeName(item.path()).constData(), 0664), 0);
    ASSERT_EQ(item.setLocked(true), 0);
    EXPECT_TRUE(item.Locked());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(item.path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    // The refusal has to come from our own check. On Linux, removing a file depends on the
    // folder's permissions, so a missing write bit on the file would not prevent it.
    EXPECT_EQ(item.Delete(), ResultCodes::kFileLocked);
    EXPECT_TRUE(item.Exists());
    ASSERT_EQ(item.setLocked(false), 0);
    ASSERT_EQ(::stat(QFile::encodeName(item.path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_FALSE(item.Locked());
    // The lock was all the sidecar held, so it goes when the lock is lifted.
    EXPECT_FALSE(QFile::exists(sidecarOf("contract.pdf")));
    EXPECT_EQ(item.Delete(), 0);
}

TEST_F(SidecarTest, InvisibleItemsAreListedInDotHidden)
{
    const FolderItem item = file("secret.txt");
    file("other.txt");
    // Invisibility is kept in two places, the Finder flag in the sidecar and a line in the
    // folder's .hidden list, and both have to agree.
    ASSERT_EQ(item.setVisible(false), 0);
    EXPECT_FALSE(item.Visible());
    EXPECT_TRUE(item.finderFlags() & MacMetadata::kInvisibleFlag);
    EXPECT_EQ(Fixtures::readFile(workPath(".hidden")), "secret.txt\n");
    // A file manager's own .hidden line is honoured, too.
    ASSERT_TRUE(Fixtures::writeFile(workPath(".hidden"), "secret.txt\nother.txt\n"));
    EXPECT_FALSE(FolderItem::fromPath(workPath("other.txt")).Visible());
    // Only this item's line may go from the list; the line for other.txt came from elsewhere and
    // stays.
    ASSERT_EQ(item.setVisible(true), 0);
    EXPECT_TRUE(item.Visible());
    EXPECT_EQ(Fixtures::readFile(workPath(".hidden")), "other.txt\n");
}

// A name the file system takes for the item itself goes through a temporary name. A hard link
// "A.txt" of "a.txt" looks like that on a case-sensitive file system, but the second step
// finds a real other entry: refused, the item back under its name with its sidecar, no
// temporary left behind.
TEST_F(SidecarTest, ARenameToAnotherNameOfTheSameFileNeverReplacesIt)
{
    // The file gets a second name by a hard link, so both names share one inode and
    // isSameEntryAs() says yes, as it would for a mere change of case on a file system that
    // ignores case.
    const FolderItem a = file("a.txt", "A");
    ASSERT_EQ(a.setComment("about A"), 0);
    ASSERT_EQ(::link(QFile::encodeName(workPath("a.txt")).constData(), QFile::encodeName(workPath("A.txt")).constData()), 0);
    const FolderItem other = FolderItem::fromPath(workPath("A.txt"));
    EXPECT_TRUE(a.isSameEntryAs(other));
    EXPECT_FALSE(a.isSameEntryAs(file("b.txt", "B")));

    EXPECT_EQ(a.renameTo(QStringLiteral("A.txt")), ResultCodes::kDuplicateName);
    EXPECT_EQ(QDir(workPath(".")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"._a.txt", "A.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(FolderItem::fromPath(workPath("a.txt")).comment(), "about A");
    // Equal inode numbers show that the refused rename neither replaced nor copied the file. The
    // line count is asserted first, as the two lines are then indexed.
    const Fixtures::ToolResult inodes = Fixtures::runTool(QStringLiteral("stat"), {"-c", "%i", workPath("a.txt"), workPath("A.txt")});
    const QList<QByteArray> lines = inodes.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], lines[1]) << "still one file under both names";
    EXPECT_EQ(Fixtures::readFile(workPath("A.txt")), "A");
}

TEST_F(SidecarTest, RenameMoveAndExchangeCarryTheSidecar)
{
    const FolderItem a = file("a.txt", "A");
    const FolderItem b = file("b.txt", "B");
    ASSERT_EQ(a.setComment("about A"), 0);
    ASSERT_EQ(a.setVisible(false), 0);

    // An item stands for a path, not for the file that was once there. After the rename the old
    // item no longer names this file, so the test goes on with the one returned through the
    // pointer.
    FolderItem renamed;
    ASSERT_EQ(a.renameTo("renamed.txt", &renamed), 0);
    EXPECT_EQ(renamed.Name(), "renamed.txt");
    EXPECT_EQ(renamed.comment(), "about A");
    EXPECT_FALSE(renamed.Visible());
    EXPECT_FALSE(QFile::exists(sidecarOf("a.txt")));
    EXPECT_EQ(renamed.renameTo("b.txt"), ResultCodes::kDuplicateName);   // never replaces
    EXPECT_EQ(Fixtures::readFile(workPath("b.txt")), "B");

    // The contents and the metadata change places while the paths stay. The item b still names
    // b.txt, which now holds "A" and the comment about it; renamed.txt gets "B" and no comment,
    // because b.txt had none.
    ASSERT_EQ(renamed.exchangeWith(b), 0);
    EXPECT_EQ(Fixtures::readFile(workPath("renamed.txt")), "B");
    EXPECT_EQ(Fixtures::readFile(workPath("b.txt")), "A");
    EXPECT_EQ(b.comment(), "about A");
    EXPECT_EQ(renamed.comment(), "");

    ASSERT_TRUE(Fixtures::makeFolder(workPath("Folder")));
    FolderItem moved;
    ASSERT_EQ(b.moveTo(FolderItem::fromPath(workPath("Folder")), &moved), 0);
    EXPECT_EQ(moved.path(), workPath("Folder/b.txt"));
    EXPECT_EQ(moved.comment(), "about A");
    EXPECT_TRUE(QFile::exists(workPath("Folder/._b.txt")));
}

TEST_F(SidecarTest, CatalogDatesAndAliasesToFolders)
{
    const FolderItem item = file("old.txt");
    const Date created = Date::fromUnixSeconds(946684800);      // 2000-01-01 UTC
    ASSERT_EQ(item.setCreationDate(created), 0);
    EXPECT_EQ(item.CreationDate()->unixSeconds(), 946684800);
    EXPECT_EQ(item.BackupDate()->TotalSeconds(), 0);             // never backed up
    // -2082844800 is 1904-01-01 UTC in Unix seconds, where the classic Mac count of seconds
    // begins. Ten seconds earlier has no value in that count, so it is refused and not wrapped
    // around.
    EXPECT_EQ(item.setCreationDate(Date::fromUnixSeconds(-2082844800 - 10)), ResultCodes::kParamErr);

    ASSERT_TRUE(Fixtures::makeFolder(workPath("Target")));
    ASSERT_EQ(::symlink(QFile::encodeName(workPath("Target")).constData(),
                        QFile::encodeName(workPath("Target alias")).constData()), 0);
    const FolderItem alias = FolderItem::fromPath(workPath("Target alias"));
    // A link to a folder has no stored codes; type, creator and the alias bit 0x8000 are reported
    // for the link itself. The folder it points to, asked directly, has no type.
    EXPECT_EQ(alias.MacType(), "fdrp");
    EXPECT_EQ(alias.MacCreator(), "MACS");
    EXPECT_TRUE(alias.finderFlags() & 0x8000);
    EXPECT_EQ(FolderItem::fromPath(workPath("Target")).MacType(), "");
}

// An item without a sidecar that arrives where a stale one was left (its item removed by
// another program) must not take over that item's comment and lock.
TEST_F(SidecarTest, AStaleSidecarAtTheNewNameIsNotTakenOver)
{
    ASSERT_TRUE(Fixtures::makeFolder(workPath("Folder")));
    const struct {
        const char* name;
        const char* staleOwner;   // where the stale sidecar's item stood
        const char* staleSidecar;
        std::function<int(const FolderItem&)> move;
    } cases[] = {
        {"renamed", "gone.txt", "._gone.txt", [](const FolderItem& i) { return i.renameTo(QStringLiteral("gone.txt")); }},
        {"moved", "Folder/plain.txt", "Folder/._plain.txt", [this](const FolderItem& i) { return i.moveTo(FolderItem::fromPath(workPath("Folder"))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the stale state: setting a comment creates the sidecar, then unlink() removes the
        // file behind FolderItem's back, so the sidecar stays.
        const FolderItem old = file(c.staleOwner, "old");
        ASSERT_EQ(old.setComment("about the old one"), 0);
        ASSERT_EQ(::unlink(QFile::encodeName(workPath(c.staleOwner)).constData()), 0);   // sidecar left behind
        // The newcomer has no sidecar to bring along. A move that merely carries an existing one
        // would leave the stale file in place, and it would then count as the newcomer's.
        const FolderItem plain = file("plain.txt", "new");
        ASSERT_EQ(c.move(plain), 0);
        const FolderItem arrived = FolderItem::fromPath(workPath(c.staleOwner));
        EXPECT_EQ(Fixtures::readFile(workPath(c.staleOwner)), "new");
        EXPECT_EQ(arrived.comment(), "");
        EXPECT_FALSE(QFile::exists(workPath(c.staleSidecar)));
        ASSERT_EQ(::unlink(QFile::encodeName(workPath(c.staleOwner)).constData()), 0);
    }

    // A folder that only looks like a sidecar is the user's and stays.
    ASSERT_TRUE(Fixtures::makeFolder(workPath("._kept.txt")));
    // The rename itself must still succeed; the folder in the sidecar's place is neither removed
    // nor a reason to fail.
    ASSERT_EQ(file("plain.txt", "x").renameTo(QStringLiteral("kept.txt")), 0);
    EXPECT_TRUE(QFileInfo(workPath("._kept.txt")).isDir());
}
