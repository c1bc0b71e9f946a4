/*
 * Checks how addresses and items are opened and how new items are made. The launcher, the browser
 * and the front application are fakes, so the tests read what would have been opened from their
 * records. An address goes to the browser, an item goes to the launcher together with the
 * application chosen for it, and a web location goes to the browser when that is the application
 * in front. Some refusals still return 0, so the records matter as much as the results.
 */
#include "commands/FileLaunch.h"

#include "commands/support/FileCommandFixture.h"
#include "commands/support/InstalledLauncher.h"
#include "filesystem/OpeningApplications.h"
#include "foundation/PrMProcInfo.h"
#include "foundation/ProcessManager.h"
#include "desktop/FakeFrontApplication.h"
#include "desktop/WebBrowser.h"

#include "support/DesktopApplications.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class FileLaunchTest : public FileCommandTest {
protected:
    InstalledLauncher m_launcher;
    FakeWebBrowser m_browser;
    FakeFrontApplication m_front;

    // Makes a file and sets its type and creator, which the launch tests use to tell web locations
    // apart. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    FolderItem typed(const QString& name, const QByteArray& bytes, const QString& type, const QString& creator)
    {
        const FolderItem item = file(name, bytes);
        EXPECT_EQ(item.setMacType(type), 0);
        EXPECT_EQ(item.setMacCreator(creator), 0);
        return item;
    }
};

}

TEST_F(FileLaunchTest, OnlyWebFtpAndMailAddressesAreHandedOn)
{
    const struct {
        const char* url;
        int result;
        const char* opened;
    } rows[] = {
        {"http://example.org/a", 0, "http://example.org/a"},
        {"  https://example.org/b\r\n", 0, "https://example.org/b"},
        {"FTP://files.example.org/x", 0, "ftp://files.example.org/x"},
        {"mailto:someone@example.org", 0, "mailto:someone@example.org"},
        {"file:///etc/passwd", -50, nullptr},
        {"javascript:alert(1)", -50, nullptr},
        {"smb://server/share", -50, nullptr},
        {"/usr/bin/xterm", -50, nullptr},
        {"", -50, nullptr},
        {"http://exa mple.org", -50, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        m_browser.opened.clear();
        EXPECT_EQ(FileLaunch::Mfile_launchURL(QString::fromLatin1(row.url), QStringLiteral("LINK"), QStringLiteral("MSIE")), row.result);
        // A null address in the row stands for an empty record: a refused address must not reach
        // the browser.
        EXPECT_EQ(m_browser.openedTexts(), row.opened ? QStringList{QString::fromLatin1(row.opened)} : QStringList{});
    }
    // Now the browser itself fails. The address is valid, so the result is -10814 and not the -50
    // of a refused address.
    m_browser.opens = false;
    EXPECT_EQ(FileLaunch::Mfile_launchURL(QStringLiteral("http://example.org"), QStringLiteral("URL "), QStringLiteral("MOSS")), -10814);
}

TEST_F(FileLaunchTest, LaunchTellsFoldersApplicationsAndWebLocationsApart)
{
    const FolderItem folderItem = folder(QStringLiteral("plain folder"));
    // A plain file whose name alone makes it an application; the capitals check that the case of
    // the extension does not matter.
    const FolderItem app = file(QStringLiteral("Tool.APP"), "not really");
    const FolderItem doc = file(QStringLiteral("letter.txt"), "dear");
    const FolderItem mossLink = typed(QStringLiteral("moss.webloc"), "[InternetShortcut]\nURL=http://example.org/moss\n",
                                      QStringLiteral("LINK"), QStringLiteral("MOSS"));
    const FolderItem otherUrl = typed(QStringLiteral("other.url"), "URL=http://example.org/other\n",
                                      QStringLiteral("URL "), QStringLiteral("ttxt"));
    // Every one of these types opens with the default application, as its button names it.
    DesktopApplications desktop(*m_home);
    // setDefault() returns the path of the application, which is compared with the first entry of
    // openedWith below.
    const QString editor = desktop.setDefault(QStringLiteral("Editor"),
                                              {QStringLiteral("text/plain"), QStringLiteral("application/octet-stream")});
    const struct {
        const char* name;
        FolderItem item;
        bool opened;
    } rows[] = {
        {"a folder opens nothing", folderItem, false},
        {"an application by its name", app, true},
        {"a document", doc, true},
        {"a web location of the browser's own: as a document", mossLink, true},
        {"a web location of another program: nothing", otherUrl, false},
        {"a missing item", FolderItem::fromPath(workPath(QStringLiteral("gone"))), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_launcher.openedWith.clear();
        // The result is 0 for every row, including the folder, the foreign web location and the
        // missing item, so only the launcher's record shows whether something opened.
        EXPECT_EQ(FileLaunch::Mfile_launch(row.item), 0);
        const QStringList expected = row.opened ? QStringList{editor, row.item.path()} : QStringList{};
        // The record is a flat list, with the application's path first and then the item's.
        EXPECT_EQ(m_launcher.openedWith, expected);
        EXPECT_TRUE(m_launcher.opened.isEmpty());
        EXPECT_TRUE(m_browser.opened.isEmpty());
    }
    // A failure of the launcher is passed back to the caller unchanged.
    m_launcher.openResult = -10814;
    EXPECT_EQ(FileLaunch::Mfile_launch(doc), -10814);
}

// "Open" and the "Open with..." button agree: a document no application opens is said so
// without asking anything else, and one the button names opens with that application.
TEST_F(FileLaunchTest, OpenTakesTheApplicationTheOpenWithButtonNames)
{
    DesktopApplications desktop(*m_home);
    const QString photos = desktop.setDefault(QStringLiteral("Photos"), {QStringLiteral("image/png")});
    const FolderItem png = file(QStringLiteral("shot.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    const FolderItem unknown = file(QStringLiteral("data.pendrimoryunknown"), QByteArray("\x01\x00\xff", 3));
    // Both lookups are checked first, so that a failure further down points to the launch and not
    // to the choice of application.
    ASSERT_EQ(OpeningApplications::forItem(png).path(), photos);
    ASSERT_TRUE(OpeningApplications::forItem(unknown).isNil());

    EXPECT_EQ(FileLaunch::Mfile_launch(png), 0);
    EXPECT_EQ(m_launcher.openedWith, (QStringList{photos, png.path()}));
    EXPECT_EQ(FileLaunch::Mfile_launch(unknown), Launcher::kNoTool);
    // The record was not cleared, so the two entries are those of the first launch and the unknown
    // file added none.
    EXPECT_EQ(m_launcher.openedWith.size(), 2);
    EXPECT_TRUE(m_launcher.opened.isEmpty());
}

TEST_F(FileLaunchTest, WithTheBrowserInFrontTheAddressGoesToIt)
{
    const FolderItem link = typed(QStringLiteral("site.url"), "[InternetShortcut]\nURL=http://example.org/front\n",
                                  QStringLiteral("LINK"), QStringLiteral("MOSS"));
    const FolderItem bad = typed(QStringLiteral("bad.url"), "[InternetShortcut]\nURL=file:///etc/shadow\n",
                                 QStringLiteral("LINK"), QStringLiteral("MOSS"));
    // The parent process is used because it is a real, running process other than the test, whose
    // information can be looked up.
    m_front.bringToFront(QStringLiteral("MSIE"), qint64(::getppid()));
    if (ProcessManager::PrMGetFrontProcess().ProcessInfo().maccreator != QStringLiteral("MSIE"))
        GTEST_SKIP() << "the parent process cannot be read here";

    // With the browser in front, the address inside the file is opened and the launcher gets
    // nothing. The test above opens the same kind of file as a document.
    EXPECT_EQ(FileLaunch::Mfile_launch(link), 0);
    EXPECT_EQ(m_browser.openedTexts(), QStringList{QStringLiteral("http://example.org/front")});
    EXPECT_TRUE(m_launcher.opened.isEmpty());
    // Drops the calls made so far, so that the list compared at the end holds the beep alone.
    m_shell.take();

    m_browser.opened.clear();
    // The refusal is not visible in the result, which is 0 here too; the beep is what tells the
    // user.
    EXPECT_EQ(FileLaunch::Mfile_launch(bad), 0);
    EXPECT_TRUE(m_browser.opened.isEmpty()) << "a file address is never handed on";
    EXPECT_TRUE(m_launcher.opened.isEmpty());
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("beep")});
}

TEST_F(FileLaunchTest, NewItemsAreMadeBesideTheCurrentItemUnderAFreeName)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("file")));
    const FolderItem current = file(QStringLiteral("place/current.txt"), "here");
    file(QStringLiteral("place/untitled.txt"), "taken");
    useItems({current}, false);
    // The rows build on each other and must keep their order: the second folder becomes "untitled
    // folder 2" only because the first row made "untitled folder". The text file starts at 2
    // because untitled.txt was made above. The number goes before the extension.
    const struct {
        int kind;
        const char* name;
        const char* kindByFile;   // what file(1) says, "" for a folder
    } rows[] = {
        {0, "untitled folder", ""},
        {0, "untitled folder 2", ""},
        {1, "untitled 2.txt", "empty"},
        {2, "untitled.rtf", "Rich Text Format"},
        {2, "untitled 2.rtf", "Rich Text Format"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = workPath(QStringLiteral("place/") + QString::fromLatin1(row.name));
        // The name must be free beforehand, otherwise the checks below could pass on an item that
        // this call did not make.
        ASSERT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(FileLaunch::Mfile_Makefolder(row.kind), 0);
        EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("XXListFolder(%1)").arg(QString::fromLatin1(row.name))});
        if (row.kind == 0) {
            EXPECT_TRUE(QFileInfo(path).isDir());
            continue;
        }
        const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("file"), {QStringLiteral("-b"), path});
        // A new text file has no bytes at all, while a new RTF file must hold enough for file(1)
        // to recognize the format.
        EXPECT_TRUE(QString::fromUtf8(r.out).contains(QLatin1String(row.kindByFile))) << r.out.toStdString();
    }
    EXPECT_EQ(Fixtures::readFile(workPath(QStringLiteral("place/untitled.txt"))), QByteArray("taken"));
    EXPECT_EQ(Fixtures::readFile(current.path()), QByteArray("here"));

    // No current item: a beep and nothing made.
    ItemSet::shared().setRules(nullptr);
    EXPECT_NE(FileLaunch::Mfile_Makefolder(0), 0);
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("beep")});
    // Two folders exist by now, so "untitled folder 3" is the name a further one would have
    // received.
    EXPECT_FALSE(QFileInfo::exists(workPath(QStringLiteral("place/untitled folder 3"))));
}
