/*
 * Checks which application an item itself asks to be opened with, and how applications are named
 * for display. A document carries its choice as a length and a path in its resource fork, while a
 * package carries it in a file inside the folder. The tests write such records, sound and damaged,
 * and expect either the named application or an empty item.
 */
#include "filesystem/OpeningApplications.h"

#include "formats/ResourceForkCodec.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class OpeningApplicationsTest : public TempHomeTest {
protected:
    // The document's resource fork holding 'usro' 0 with these bytes.
    static void setOverride(const FolderItem& document, const QByteArray& data)
    {
        // The fork is built with this single resource and then handed over as bytes. A failed
        // ASSERT leaves only this helper, so the calling test carries on.
        ResourceForkCodec fork;
        ASSERT_EQ(fork.add({"usro", 0, QByteArray(), false, 0, data}), 0);
        QByteArray bytes;
        ASSERT_EQ(fork.encode(bytes), 0);
        ASSERT_EQ(document.setResourceForkBytes(bytes), 0);
    }
    // Four length bytes, highest first, then the path: 9 with "/no/where" gives 00 00 00 09 and
    // nine characters. The length is passed separately so that a case can state one that does not
    // fit the path.
    static QByteArray record(std::uint32_t length, const QByteArray& path)
    {
        QByteArray data;
        for (int shift = 24; shift >= 0; shift -= 8)
            data.append(char((length >> shift) & 0xff));
        return data + path;
    }
};

TEST_F(OpeningApplicationsTest, TakesTheItemsOwnChoiceOnlyWhenItNamesAnApplication)
{
    const QString app = workPath(QStringLiteral("apps/editor.desktop"));
    ASSERT_TRUE(Fixtures::writeFile(app, "[Desktop Entry]\nType=Application\nName=Editor\nName[xx]=X\nExec=true %f\n"));
    const QString plain = workPath(QStringLiteral("apps/readme"));
    ASSERT_TRUE(Fixtures::writeFile(plain, "not a program"));
    // The size is given because the zero byte would otherwise end the data after one byte.
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("doc.pendrimoryunknown")), QByteArray("\x01\x00\xff", 3)));
    const FolderItem document = FolderItem::fromPath(workPath(QStringLiteral("doc.pendrimoryunknown")));
    const QByteArray appPath = QFile::encodeName(app);
    const struct {
        const char* name;
        QByteArray data;
        QString chosen;
    } cases[] = {
        {"a launcher entry", record(std::uint32_t(appPath.size()), appPath), app},
        {"a length past the end", record(std::uint32_t(appPath.size() + 1), appPath), ""},
        {"a huge length", record(0xFFFFFFFFu, appPath), ""},
        {"cut inside the length", QByteArray("\x00\x00", 2), ""},
        {"a file that is no application", record(std::uint32_t(QFile::encodeName(plain).size()), QFile::encodeName(plain)), ""},
        {"a relative path", record(18, "apps/editor.desktop"), ""},
        {"a path that is gone", record(9, "/no/where"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setOverride(document, c.data);
        // Having no choice shows as an empty path.
        EXPECT_EQ(OpeningApplications::chosenFor(document).path(), c.chosen);
    }
    // The name comes from the entry's Name line, not from editor.desktop; a file without such a
    // line shows its file name.
    EXPECT_EQ(OpeningApplications::displayName(FolderItem::fromPath(app)), QStringLiteral("Editor"));
    EXPECT_EQ(OpeningApplications::displayName(FolderItem::fromPath(plain)), QStringLiteral("readme"));
}

TEST_F(OpeningApplicationsTest, ReadsAPackagesOverrideFile)
{
    const QString app = workPath(QStringLiteral("editor.desktop"));
    ASSERT_TRUE(Fixtures::writeFile(app, "[Desktop Entry]\nType=Application\nName=Editor\nExec=true %f\n"));
    const QString package = workPath(QStringLiteral("Book.rtfd"));
    ASSERT_TRUE(Fixtures::makeFolder(package));
    const FolderItem item = FolderItem::fromPath(package);
    // The Finder's "has bundle" bit makes the folder a package.
    ASSERT_EQ(item.setFinderFlags(std::uint16_t(item.finderFlags() | 0x2000)), 0);
    // The path ends with a zero byte, which must not become part of the path that is looked up.
    ASSERT_TRUE(Fixtures::writeFile(package + QStringLiteral("/.LSOverride"), QFile::encodeName(app) + '\0'));
    EXPECT_EQ(OpeningApplications::chosenFor(item).path(), app);
    // A plain folder is no document: its file means nothing.
    const QString folder = workPath(QStringLiteral("plain"));
    ASSERT_TRUE(Fixtures::writeFile(folder + QStringLiteral("/.LSOverride"), QFile::encodeName(app) + '\0'));
    EXPECT_TRUE(OpeningApplications::chosenFor(FolderItem::fromPath(folder)).isNil());
}

}
