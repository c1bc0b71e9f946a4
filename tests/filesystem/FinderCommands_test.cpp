/*
 * Checks the commands that hand items to the desktop: reveal, info, print, open, bookmark, and the
 * step from error code to alert. The fixture makes one real file and one path with nothing behind
 * it, then installs fakes for the file manager, the launcher and the alert. A test sets the answer
 * a fake will give, runs a command and reads back what the fake recorded. Where a command reports
 * through msg and err, tests mostly start them at "old" and 5, so an argument left alone can be
 * told from one that was cleared.
 */
#include "filesystem/FinderAlert.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/OpeningApplications.h"
#include "desktop/FakeFileManager.h"
#include "desktop/FakeLauncher.h"
#include "desktop/GtkBookmarks.h"

#include "support/DesktopApplications.h"
#include "support/Fixtures.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Beeps and messages go into one list, so comparing it checks their order as well as their number.
struct RecordingAlert : FinderAlert {
    void beep() override { shown.append(QStringLiteral("<beep>")); }
    void alert(const QString& message) override { shown.append(message); }
    QStringList shown;
};

// GoogleTest builds a new fixture for each test, so records never carry over from one test to the
// next. Within a test they add up, which is why the table loops clear them for each row.
class FinderCommandsTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the paths below lie in the work folder it provides.
        TempHomeTest::SetUp();
        FileManager::install(&m_fileManager);
        Launcher::install(&m_launcher);
        FinderAlert::install(&m_alert);
        m_path = workPath(QStringLiteral("Shoot/IMG_0001.jpg"));
        // If this fails, GoogleTest skips the test body but still runs TearDown.
        ASSERT_TRUE(Fixtures::writeFile(m_path, "x"));
        m_item = FolderItem::fromPath(m_path);
        // The Shoot folder exists by now, so only the last part of this path is missing.
        m_missing = FolderItem::fromPath(workPath(QStringLiteral("Shoot/gone.jpg")));
    }

    void TearDown() override
    {
        // The installed pointers lead to members of this fixture, which is destroyed after
        // TearDown, so they have to be taken out here.
        FileManager::install(nullptr);
        Launcher::install(nullptr);
        FinderAlert::install(nullptr);
        TempHomeTest::TearDown();
    }

    FakeFileManager m_fileManager;
    FakeLauncher m_launcher;
    RecordingAlert m_alert;
    QString m_path;
    FolderItem m_item, m_missing;
};

TEST_F(FinderCommandsTest, RevealAndInfoNeedAnItemThatExists)
{
    QString msg = QStringLiteral("old");
    int err = 5;
    FolderitemExt::MAEShowInFinder(m_missing, msg, err);
    EXPECT_EQ(err, FolderitemExt::kNotSent);
    EXPECT_EQ(msg, QStringLiteral("old"));
    FolderitemExt::MAEShowInFinder(FolderItem(), msg, err);
    EXPECT_EQ(err, FolderitemExt::kNotSent);

    err = 5;
    // Unlike revealing, info on a missing item leaves err alone: the 5 set just above survives.
    FolderitemExt::MAEFinderInfo(m_missing, msg, err);
    EXPECT_EQ(err, 5);
    EXPECT_TRUE(m_fileManager.calls.isEmpty());

    FolderitemExt::MAEShowInFinder(m_item, msg, err);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(msg.isEmpty());
    FolderitemExt::MAEFinderInfo(m_item, msg, err);
    EXPECT_EQ(err, 0);
    // Two calls in all: the three attempts on missing or nil items left no trace.
    ASSERT_EQ(m_fileManager.calls.size(), 2);
    EXPECT_EQ(m_fileManager.calls[0].method, QStringLiteral("ShowItems"));
    EXPECT_EQ(m_fileManager.calls[0].paths, QStringList{m_path});
    EXPECT_EQ(m_fileManager.calls[1].method, QStringLiteral("ShowItemProperties"));
    EXPECT_EQ(m_fileManager.calls[1].paths, QStringList{m_path});

    // Properties that could not be shown come back as the error to report.
    m_fileManager.result = Launcher::kNoTool;
    FolderitemExt::MAEFinderInfo(m_item, msg, err);
    EXPECT_EQ(err, Launcher::kNoTool);
}

TEST_F(FinderCommandsTest, PrintReportsTheSpoolersAnswer)
{
    // printed counts the calls that reached the launcher, so both failing rows still expect 1.
    // Either launcher failure comes back as kNotSent, and msg is replaced only if the spooler gave
    // a text: with an empty refusal "old" stays.
    const struct {
        const char* name;
        bool exists;
        int result;
        QString refusal;
        QString msg;
        int err;
        int printed;
    } cases[] = {
        {"missing item: nothing happens", false, 0, {}, "old", 5, 0},
        {"queued", true, 0, {}, "", 0, 1},
        {"no spooler", true, Launcher::kNoTool, {}, "old", FolderitemExt::kNotSent, 1},
        {"spooler refused", true, Launcher::kToolRefused,
         "lp: Error - No default destination.", "lp: Error - No default destination.",
         FolderitemExt::kNotSent, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_launcher.printed.clear();
        m_launcher.printResult = c.result;
        m_launcher.printMessage = c.refusal;
        QString msg = QStringLiteral("old");
        int err = 5;
        FolderitemExt::MAEPrintDoc(c.exists ? m_item : m_missing, msg, err);
        EXPECT_EQ(msg, c.msg);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(m_launcher.printed.size(), c.printed);
    }
}

TEST_F(FinderCommandsTest, OpeningGoesToTheDefaultOrTheChosenApplication)
{
    // A missing item also returns 0, so the result alone proves nothing; the list of opened paths
    // shows that only the existing file was passed on.
    EXPECT_EQ(FolderitemExt::MAELaunchInFinder(m_missing), 0);
    EXPECT_EQ(FolderitemExt::MAELaunchInFinder(m_item), 0);
    EXPECT_EQ(m_launcher.opened, QStringList{m_path});

    DesktopApplications desktop(*m_home);
    // The file is named .jpg but holds the text "x", so Photos becomes the default for both types
    // and is found whether the name or the content decides.
    const QString photos = desktop.setDefault(QStringLiteral("Photos"), {QStringLiteral("image/jpeg"), QStringLiteral("text/plain")});
    ASSERT_EQ(OpeningApplications::forItem(m_item).path(), photos);
    const QString viewer = workPath(QStringLiteral("viewer.desktop"));
    ASSERT_TRUE(Fixtures::writeFile(viewer, "[Desktop Entry]\n"));
    QString msg = QStringLiteral("old");
    int err = 5;
    FolderitemExt::MAElaunch(m_item, FolderItem::fromPath(viewer), msg, err);
    // Each call adds two entries, the application and then the item.
    EXPECT_EQ(m_launcher.openedWith, (QStringList{viewer, m_path}));
    FolderitemExt::MAElaunch(m_item, m_missing, msg, err);   // a missing application: the default
    EXPECT_EQ(m_launcher.openedWith, (QStringList{viewer, m_path, photos, m_path}));
    EXPECT_EQ(err, 5);   // success leaves err alone

    m_launcher.openResult = Launcher::kNoTool;
    // Here the launcher's code arrives in err unchanged, where printing turns the same code into
    // kNotSent.
    FolderitemExt::MAElaunch(m_item, FolderItem(), msg, err);
    EXPECT_EQ(err, Launcher::kNoTool);
    EXPECT_EQ(msg, QStringLiteral("old"));
    EXPECT_EQ(m_launcher.opened, QStringList{m_path});   // only the file manager's open
}

TEST_F(FinderCommandsTest, FavoritesBecomeABookmark)
{
    QString msg = QStringLiteral("old");
    int err = 5;
    FolderitemExt::MAEmakeAliasInFavorites(m_missing, msg, err);
    EXPECT_EQ(err, -43);
    EXPECT_FALSE(QFile::exists(GtkBookmarks::filePath()));

    FolderitemExt::MAEmakeAliasInFavorites(m_item, msg, err);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(msg.isEmpty());
    // The whole file is compared, so it holds exactly one encoded URL and its line end.
    EXPECT_EQ(Fixtures::readFile(GtkBookmarks::filePath()),
              QUrl::fromLocalFile(m_path).toEncoded() + "\n");
}

TEST_F(FinderCommandsTest, ErrorMessagesBeepAndShowTheRightText)
{
    // A nonzero code beeps first and then shows a text if there is one. Text passed in beats the
    // text for the code, and with code 0 even a passed text is ignored.
    const struct {
        const char* name;
        QString msg;
        int err;
        QStringList shown;
    } cases[] = {
        {"no error", "ignored", 0, {}},
        {"busy", "", -15260, {"<beep>", "Sorry, the Finder is busy, please try again later."}},
        {"cannot move", "", -15266, {"<beep>", "Source object cannot be moved to specified destination"}},
        {"name taken", "", -15267,
         {"<beep>", "An item with the same name already exists in the destination"}},
        {"in the trash", "", -15270, {"<beep>", "Command cannot be used on items in the trash"}},
        {"reply text wins", "The disk is full.", -15267, {"<beep>", "The disk is full."}},
        {"missing item: beep only", "", -43, {"<beep>"}},
        {"not sent: beep only", "", -7000, {"<beep>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_alert.shown.clear();
        FolderitemExt::MAEErrorMessage(c.msg, c.err);
        EXPECT_EQ(m_alert.shown, c.shown);
    }
}

TEST_F(FinderCommandsTest, GetErrorMessageFillsOnlyAnEmptyMessage)
{
    const struct {
        const char* name;
        QString msg;
        int err;
        QString after;
    } cases[] = {
        {"known error", "", -15267, "An item with the same name already exists in the destination"},
        {"message kept", "from the reply", -15267, "from the reply"},
        {"unknown error", "", -43, ""},
        {"no error", "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString msg = c.msg;
        int err = c.err;
        // err goes in as a variable and is compared afterwards, because looking up a text must not
        // change the code.
        FolderitemExt::MAEGetErrorMessage(msg, err);
        EXPECT_EQ(msg, c.after);
        EXPECT_EQ(err, c.err);
    }
}

TEST_F(FinderCommandsTest, UpdatesAskNothing)
{
    // A nil item is the one case with an error here; an existing file and the root folder both
    // give 0.
    EXPECT_EQ(FolderitemExt2::FSFinderupdate(FolderItem()), -43);
    EXPECT_EQ(FolderitemExt2::FSFinderupdate(m_item), 0);
    EXPECT_EQ(FolderitemExt2::FSFinderupdate(FolderItem::fromPath(QStringLiteral("/"))), 0);
    FolderitemExt2::FSFinderupdateWOR(m_item);
    // The list holds a nil item on purpose: it must be tolerated and cause no call.
    FolderitemExt::MAEUpdateFilesAndParent({m_item, FolderItem()});
    EXPECT_TRUE(m_fileManager.calls.isEmpty());
    EXPECT_EQ(FolderitemExt::MAEfinderToFront(), 0);
}

}
