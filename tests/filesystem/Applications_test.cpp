/*
 * Checks how items are classed as applications, bundles or plain folders, how the item information
 * calls answer, where a name's extension starts and which application a document is opened with.
 * The fixture makes sample items in a temporary home and installs a fake launcher, so that opening
 * a document leaves a record to compare. Each test runs a table of cases in a loop, and
 * SCOPED_TRACE names the row that failed.
 */
#include "filesystem/Applications.h"
#include "filesystem/OpeningApplications.h"
#include "desktop/FakeLauncher.h"

#include "support/DesktopApplications.h"
#include "support/Fixtures.h"
#include "support/NativeNames.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class ApplicationsTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so the temporary home exists as
        // long as the fake launcher is installed.
        TempHomeTest::SetUp();
        Launcher::install(&m_launcher);
    }

    void TearDown() override
    {
        // Taken out before the fixture, and m_launcher with it, is destroyed; otherwise the
        // installed pointer would lead to a dead object.
        Launcher::install(nullptr);
        TempHomeTest::TearDown();
    }

    FolderItem file(const QString& name, const QByteArray& bytes, bool executable = false)
    {
        const QString path = workPath(name);
        // EXPECT and not ASSERT, because a fatal check can only be used in a function that returns
        // void.
        EXPECT_TRUE(Fixtures::writeFile(path, bytes));
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return FolderItem::fromPath(path);
    }

    FolderItem folder(const QString& name)
    {
        EXPECT_TRUE(Fixtures::makeFolder(workPath(name)));
        return FolderItem::fromPath(workPath(name));
    }

    FakeLauncher m_launcher;
};

TEST_F(ApplicationsTest, TellsApplicationsPackagesAndFoldersApart)
{
    // This is the inner Contents folder; the table reaches Viewer.app itself through
    // bundle.Parent().
    const FolderItem bundle = folder(QStringLiteral("Viewer.app/Contents"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("Viewer.app/Contents/Info.plist")), "<plist/>"));
    const FolderItem flagged = folder(QStringLiteral("Flagged package"));
    // The bundle flag of the table below. It is enough to make a folder a bundle, without an .app
    // name or an Info.plist.
    ASSERT_EQ(flagged.setFinderFlags(0x2000), 0);
    const FolderItem old = file(QStringLiteral("Old Program"), "code");
    // The file has no execute bit, so its type has to make it an application, and the lower case
    // spelling must match too.
    ASSERT_EQ(old.setMacType(QStringLiteral("appl")), 0);
    const FolderItem script = file(QStringLiteral("tool.sh"), "#!/bin/sh\n", true);
    ASSERT_TRUE(QFile::link(script.path(), workPath(QStringLiteral("tool link"))));

    // The three answers belong to MIsApp, MIsBundle and Mdirectory. A bundle does not count as a
    // directory, so the first row expects true, true, false, while Fake.app without its Info.plist
    // is just a directory. The execute bit alone proves nothing: IMG_1.jpg has it and is no
    // application, and tool2.sh has a script's content but lacks the bit. In the ELF row the
    // literal is split after \x7f, as the E would otherwise be read as part of the hex escape.
    const struct {
        const char* name;
        FolderItem item;
        bool app;
        bool bundle;
        bool directory;
    } cases[] = {
        {"application bundle", bundle.Parent(), true, true, false},
        {"folder named .app without Info.plist", folder(QStringLiteral("Fake.app")), false, false, true},
        {"plain folder", folder(QStringLiteral("Photos")), false, false, true},
        {"folder with the bundle flag", flagged, false, true, false},
        {"launcher entry", file(QStringLiteral("viewer.desktop"), "[Desktop Entry]\nType=Application\nExec=viewer %f\n"), true, false, false},
        {"link entry", file(QStringLiteral("site.desktop"), "[Desktop Entry]\nType=Link\nURL=https://example.org\n"), false, false, false},
        {"script with the execute bit", script, true, false, false},
        {"alias to the script", FolderItem::fromPath(workPath(QStringLiteral("tool link"))), true, false, false},
        {"ELF program", file(QStringLiteral("prog"), QByteArray("\x7f" "ELF\x02\x01", 6), true), true, false, false},
        {"photo on a card where everything is executable", file(QStringLiteral("IMG_1.jpg"), "\xFF\xD8\xFF\xE0", true), false, false, false},
        {"script without the execute bit", file(QStringLiteral("tool2.sh"), "#!/bin/sh\n"), false, false, false},
        {"type APPL in any case", old, true, false, false},
        {"missing item", FolderItem::fromPath(workPath(QStringLiteral("gone"))), false, false, false},
        {"nil", FolderItem(), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FolderitemExt::MIsApp(c.item), c.app);
        EXPECT_EQ(FolderitemExt::MIsBundle(c.item), c.bundle);
        EXPECT_EQ(FolderitemExt::Mdirectory(c.item), c.directory);
    }
}

TEST_F(ApplicationsTest, KindQueriesAnswerWithCodesAndABigEndianFlagsWord)
{
    const FolderItem bundle = folder(QStringLiteral("Viewer.app/Contents")).Parent();
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("Viewer.app/Contents/Info.plist")), "<plist/>"));

    // Handed over with 4 bytes; afterwards the variable must hold a block of kItemInfoSize.
    MemoryBlock info(4);
    EXPECT_EQ(FolderitemExt::LSCopyItemInfoForRef(bundle, FolderitemExt::kRequestBasicFlags, info), 0);
    EXPECT_EQ(info.Size(), FolderitemExt::kItemInfoSize);
    // The flags word is 6, stored with its highest byte first whatever the host's order. The
    // length 4 has to be given, since the literal starts with a zero byte and would count as
    // empty.
    EXPECT_EQ(info.StringValue(0, 4), QByteArray("\0\0\0\x06", 4));

    const FolderItem missing = FolderItem::fromPath(workPath(QStringLiteral("gone")));
    MemoryBlock old(4);
    EXPECT_EQ(FolderitemExt::LSCopyItemInfoForRef(missing, FolderitemExt::kRequestBasicFlags, old), -43);
    EXPECT_EQ(old.Size(), FolderitemExt::kItemInfoSize);   // replaced even when the item is missing

    const struct {
        const char* name;
        FolderItem item;
        int query;
        int result;
        int kind;
    } cases[] = {
        {"application", bundle, 1, 0, 1},
        {"package", bundle, 2, 0, 1},
        {"unknown query", bundle, 3, 0, 0},
        {"missing item", missing, 1, -43, 0},
        {"nil item", FolderItem(), 1, FolderitemExt::kNoWorkingBlock, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One variable carries the query in and the answer out. Query 2 on the bundle comes back
        // as 1 with code 0, and query 3 as 0, also with code 0. For the nil item the expected 1
        // equals the query that went in.
        int kind = c.query;
        EXPECT_EQ(FolderitemExt::LSGetInfo(c.item, kind), c.result);
        EXPECT_EQ(kind, c.kind);
    }
}

TEST(Applications, FindsWhereTheExtensionStarts)
{
    // The index counts UTF-16 units from 0 and points just behind the last dot: "a.b" gives 2, and
    // "archive.tar.gz" gives 12, as its second dot is at 11. A dot that starts or ends the name
    // makes no extension and gives -1. The symbol before ".png" takes two units in a QString, so
    // the dot is at 2 and the answer is 3.
    const struct {
        QString name;
        int index;
    } cases[] = {
        {"archive.tar.gz", 12}, {"README", -1}, {".profile", -1}, {"draft.", -1},
        {"a.b", 2}, {"Äpfel und Birnen.jpeg", 17}, {"\U0001F4F7.png", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(FolderitemExt::LSGetExtensionInfo(c.name), c.index);
    }
}

// "Open" opens with the application the "Open with..." button names: the program's own
// resolver, never another opener that may decide differently.
TEST_F(ApplicationsTest, OpensWithTheChosenOrTheDefaultApplication)
{
    DesktopApplications desktop(*m_home);
    const QString photos = desktop.setDefault(QStringLiteral("Photos"), {QStringLiteral("image/png")});
    const FolderItem document = file(QStringLiteral("IMG_0001.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Neither the suffix nor these bytes lead to an application, which the kNoTool row depends on.
    const FolderItem unknown = file(QStringLiteral("data.pendrimoryunknown"), QByteArray("\x01\x00\xff", 3));
    const FolderItem viewer = file(QStringLiteral("viewer.desktop"), "[Desktop Entry]\nType=Application\nExec=viewer\n");
    const FolderItem missing = FolderItem::fromPath(workPath(QStringLiteral("gone")));
    // Checks the setup: if the resolver named another application here, the rows that expect
    // photos would fail for a reason of their own.
    ASSERT_EQ(OpeningApplications::forItem(document).path(), photos);

    // openedWith is the application's path followed by the document's; an empty list means that
    // the launcher was not asked to open anything. A missing application falls back to the default
    // one, but a missing document is refused even with a good application.
    const struct {
        const char* name;
        FolderItem document;
        FolderItem application;
        int result;
        QStringList openedWith;
    } cases[] = {
        {"no application: the one the button names", document, FolderItem(), 0, {photos, document.path()}},
        {"a missing application: the same", document, missing, 0, {photos, document.path()}},
        {"a chosen application", document, viewer, 0, {viewer.path(), document.path()}},
        {"no application opens it", unknown, FolderItem(), Launcher::kNoTool, {}},
        {"a missing document", missing, viewer, FolderitemExt::kNoWorkingBlock, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake keeps its record between calls, so each row starts by emptying it.
        m_launcher.openedWith.clear();
        EXPECT_EQ(FolderitemExt::LSOpenfwithApp(c.document, c.application, true, false, false), c.result);
        EXPECT_EQ(m_launcher.openedWith, c.openedWith);
    }
    EXPECT_TRUE(m_launcher.opened.isEmpty());

    // A name that is no UTF-8 reaches the launcher as its bytes, with the application its
    // content type has.
    const QByteArray odd = document.Parent().nativePath() + "/caf\xe9 \xff.png";
    NativeNames names;
    // The C call takes the bytes as they are, while a way through QString could change those that
    // are no UTF-8.
    ASSERT_EQ(::rename(document.nativePath().constData(), odd.constData()), 0);
    names.adopt(odd);
    m_launcher.openedWithBytes.clear();
    EXPECT_EQ(FolderitemExt::LSOpenfwithApp(FolderItem::fromNativePath(odd), FolderItem(), true, false, false), 0);
    EXPECT_EQ(m_launcher.openedWithBytes, (QList<QByteArray>{QFile::encodeName(photos), odd}));

    // A failure of the launcher has to reach the caller as the launcher's own code.
    m_launcher.openResult = Launcher::kNoTool;
    EXPECT_EQ(FolderitemExt::LSOpenfwithApp(FolderItem::fromNativePath(odd), FolderItem(), true, false, false),
              Launcher::kNoTool);
}

}
