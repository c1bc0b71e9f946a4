/*
 * Exercises pick lists, which are files called name_id.vtme in the menu folder with entries
 * separated by carriage returns, from writing and reading them to showing them as menus and
 * editing them. The fixture replaces the user with a scripted chooser, a recording alert
 * presenter, a counting beep and an editor hook. A test therefore sets the answers first, calls
 * ListboxPopUpManager, and then looks at the file's bytes, the alerts or the recorded edit
 * requests. The editor hooks and the automatic separator flag are shared by the whole process, so
 * the fixture puts them back around each test.
 */
#include "infolist/ListboxPopUpManager.h"

#include "foundation/vantryFolders.h"
#include "infolist/MetaStd.h"
#include "metadata/Lan_IPTCproModul.h"
#include "desktop/AlertPresenter.h"
#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "platform/support/LinkedFileWitness.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// python3 reads the list's bytes: their hex, then their SHA-256.
const char* const kBytesWitness = R"(
import hashlib, sys
b = open(sys.argv[1], 'rb').read()
print(b.hex(' ').upper())
print(hashlib.sha256(b).hexdigest())
)";

// What python3 printed for one list: upper-case hex bytes separated by spaces, so that "x" is 78,
// and the digest used where only sameness matters. Both are empty if the script printed nothing.
struct Witness {
    QString hex;
    QString sha256;
};

class PickListTest : public TempHomeTest {
protected:
    // The menu folder is looked up only after the base set-up has run. An empty path has to stop
    // the test here, because listFile would then build names directly under the root directory.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        Lan_IPTCproModul::iptcaddseparatorauto = 0;
        savedEditor = ListboxPopUpManager::editor();
        // editor() hands out a reference to the shared hook, so this assignment replaces it for
        // the whole process. The lambda holds the fixture's address and must not outlive it. With
        // no editorAnswer set it returns the text unchanged, which MmodMenu treats like a cancel.
        ListboxPopUpManager::editor() = [this](const ListboxPopUpManager::EditRequest& request) {
            requests.push_back(request);
            return editorAnswer ? editorAnswer(request.text) : request.text;
        };
        menus = vantryFolders().Menufolder().path();
        ASSERT_FALSE(menus.isEmpty());
    }
    // Both hooks may hold lambdas that refer to the fixture or to a test's local variables, so
    // they are put back before those calls could be made from another test. The rename hook goes
    // back to empty, which RenameTemplatesWaitForTheRenameDialog relies on.
    void TearDown() override
    {
        ListboxPopUpManager::editor() = savedEditor;
        ListboxPopUpManager::renameTemplatesEditor = nullptr;
        Lan_IPTCproModul::iptcaddseparatorauto = 0;
        TempHomeTest::TearDown();
    }

    QString listFile(const QString& name) const { return menus + QLatin1Char('/') + name; }

    // The bytes are read by another process, independently of the code under test. Opening follows
    // links, so a linked list gives its target's content. A name that can't be opened makes the
    // script fail, which is reported here and leaves both strings empty.
    Witness witness(const QString& name) const
    {
        const Fixtures::ToolResult r =
            Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kBytesWitness), listFile(name)});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'));
        return {lines.value(0), lines.value(1)};
    }

    QStringList alertMessages() const
    {
        QStringList texts;
        for (const AlertRequest& alert : alerts.alerts)
            texts << alert.message;
        return texts;
    }

    QString menus;
    ScriptedMenuChooser chooser;
    // Declared after chooser because it is built from it; members are destroyed in reverse order,
    // so this one goes first.
    MenuChooser::Installed installedChooser{chooser};
    RecordingAlertPresenter alerts;
    CountingBeep beep;
    std::function<QString(const ListboxPopUpManager::EditRequest&)> savedEditor;
    std::function<QString(const QString&)> editorAnswer;
    // A copy of each request in the order the editor was opened. Staying empty proves that the
    // editor was not opened at all.
    std::vector<ListboxPopUpManager::EditRequest> requests;
};

TEST_F(PickListTest, TheFirstStartWritesTheUrgencyListAndALaterStartKeepsTheUsersEdit)
{
    MetaStd().SetStandardbezeichner();
    // These are the eight entries 1-High, 2, 3, 4, 5-Normal, 6, 7 and 8-Low, joined by 0D with
    // none after the last.
    EXPECT_EQ(witness(QStringLiteral("Urgency_93.vtme")).hex,
              QStringLiteral("31 2D 48 69 67 68 0D 32 0D 33 0D 34 0D 35 2D 4E 6F 72 6D 61 6C 0D 36 0D 37 0D 38 2D 4C 6F 77"));

    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Urgency_93.vtme")), "1-Now\r9-Never"));
    const QString edited = witness(QStringLiteral("Urgency_93.vtme")).sha256;
    MetaStd().SetStandardbezeichner();
    EXPECT_EQ(witness(QStringLiteral("Urgency_93.vtme")).sha256, edited);

    // A link of that name, even one leading nowhere, is the user's list too.
    ASSERT_TRUE(QFile::remove(listFile(QStringLiteral("Urgency_93.vtme"))));
    // The old file had to be removed first, since a link can't be made over an existing name. If
    // the defaults were written through this link, its target "elsewhere" would come into being,
    // and that is what the next checks rule out.
    ASSERT_TRUE(QFile::link(listFile(QStringLiteral("elsewhere")), listFile(QStringLiteral("Urgency_93.vtme"))));
    MetaStd().SetStandardbezeichner();
    EXPECT_FALSE(QFileInfo::exists(listFile(QStringLiteral("elsewhere"))));
    EXPECT_TRUE(QFileInfo(listFile(QStringLiteral("Urgency_93.vtme"))).isSymLink());
}

TEST_F(PickListTest, AddSelectionToListOnTheCommentListAppendsBehindACarriageReturn)
{
    // The first round meets no file and the second meets the one just made. Each adds 0D and then
    // the selection, so a new list begins with a carriage return: 0D 78, then 0D 79 behind it.
    // Choosing a command makes the menu answer an empty string, as there is no entry to insert.
    for (const char* selection : {"x", "y"}) {
        chooser.answerWithPath({QStringLiteral("Add Selection to List")});
        EXPECT_EQ(ListboxPopUpManager().Mpopup7(FolderItem(), 10, 20, QStringLiteral("FinderComment"), 0,
                                                QString::fromUtf8(selection), true),
                  QString());
    }
    EXPECT_EQ(witness(QStringLiteral("FinderComment_0.vtme")).hex, QStringLiteral("0D 78 0D 79"));
    EXPECT_EQ(FolderItem::fromPath(listFile(QStringLiteral("FinderComment_0.vtme"))).MacType(), QStringLiteral("VTME"));
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

TEST_F(PickListTest, ReadingAnswersEntriesOrWhyThereAreNone)
{
    // Split at the carriage returns this gives "a", an empty line, "// c" and "b". Empty lines and
    // lines starting with // are no entries, so only a and b are expected.
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Kept_1.vtme")), "a\r\r// c\rb"));
    // E9 would have to be followed by two more bytes in UTF-8, so this file can't be decoded.
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Latin_1.vtme")), "Caf\xE9"));
    ASSERT_TRUE(QDir().mkpath(listFile(QStringLiteral("Folder_1.vtme"))));
    ASSERT_TRUE(QFile::link(listFile(QStringLiteral("Kept_1.vtme")), listFile(QStringLiteral("Link_1.vtme"))));
    ASSERT_TRUE(QFile::link(listFile(QStringLiteral("gone")), listFile(QStringLiteral("Broken_1.vtme"))));
    const struct {
        const char* name;
        QString list;
        int result;
        QStringList entries;
    } cases[] = {
        {"a list", "Kept", 0, {"stale", "a", "b"}},
        {"a link to a list", "Link", 0, {"stale", "a", "b"}},
        {"a missing list", "Missing", ListboxPopUpManager::kNoList, {"stale"}},
        {"a link leading nowhere", "Broken", ListboxPopUpManager::kNoList, {"stale"}},
        {"a folder at the name", "Folder", -1302, {"stale"}},
        {"bytes that are no UTF-8", "Latin", -39, {"stale"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start filled to show how they are treated. Entries are appended, so "stale"
        // stays in front, while the whole text is replaced, comments and empty lines included. On
        // a failure neither is touched.
        QStringList entries{QStringLiteral("stale")};
        QString whole = QStringLiteral("stale");
        EXPECT_EQ(ListboxPopUpManager().MgetMenuItemsfromFile(c.list, 1, entries, whole), c.result);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(whole, c.result == 0 ? QStringLiteral("a\r\r// c\rb") : QStringLiteral("stale"));
    }
}

TEST_F(PickListTest, AListThatCannotBeReadIsReportedAndNeverWrittenOver)
{
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Latin_1.vtme")), "Caf\xE9"));
    ASSERT_TRUE(QDir().mkpath(listFile(QStringLiteral("Folder_1.vtme"))));
    // The answer differs from any text the lists hold, so if the editor were opened its result
    // would be worth saving. The empty requests below show that MmodMenu gives up before that
    // point.
    editorAnswer = [](const QString&) { return QStringLiteral("new"); };
    for (const char* list : {"Latin", "Folder"}) {
        SCOPED_TRACE(list);
        alerts.alerts.clear();
        ListboxPopUpManager().Maddtomenu(QString::fromUtf8(list), 1, QStringLiteral("x"));
        ListboxPopUpManager().MmodMenu(QString::fromUtf8(list), 1, 0, 0, true);
        const QStringList messages = alertMessages();
        // One alert comes from the append and one from the edit, both with the same wording,
        // because each has to read the list first and fails on the same thing.
        ASSERT_EQ(messages.size(), 2);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The menu could not be saved, "))) << messages[0].toStdString();
        EXPECT_EQ(messages[0], messages[1]);
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(witness(QStringLiteral("Latin_1.vtme")).hex, QStringLiteral("43 61 66 E9"));
    EXPECT_TRUE(QFileInfo(listFile(QStringLiteral("Folder_1.vtme"))).isDir());
}

TEST_F(PickListTest, SavingReplacesTheWholeFileAndALinkKeepsPointingAtIt)
{
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Long_2.vtme")), "a much longer old text"));
    ASSERT_TRUE(Fixtures::writeFile(menus + QStringLiteral("/target"), "old"));
    ASSERT_TRUE(QFile::link(menus + QStringLiteral("/target"), listFile(QStringLiteral("Linked_2.vtme"))));
    // An unusual mode is set so that the check after saving can tell a kept mode from a default
    // one.
    ASSERT_EQ(::chmod(QFile::encodeName(listFile(QStringLiteral("Long_2.vtme"))).constData(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(listFile(QStringLiteral("Long_2.vtme"))).constData(), &before), 0);

    EXPECT_EQ(ListboxPopUpManager().MsaveMenu(QStringLiteral("Long"), 2, QStringLiteral("short")), 0);
    EXPECT_EQ(ListboxPopUpManager().MsaveMenu(QStringLiteral("Linked"), 2, QStringLiteral("new")), 0);

    EXPECT_EQ(witness(QStringLiteral("Long_2.vtme")).hex, QStringLiteral("73 68 6F 72 74"));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(listFile(QStringLiteral("Long_2.vtme"))).constData(), &after), 0);
    // A new inode under the old name means that a new file took the old one's place, so the
    // shorter text can't leave a tail of the longer one behind. The mode has to be carried over to
    // that new file.
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place instead of replaced";
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderItem::fromPath(listFile(QStringLiteral("Long_2.vtme"))).MacType(), QStringLiteral("VTME"));
    EXPECT_TRUE(QFileInfo(listFile(QStringLiteral("Linked_2.vtme"))).isSymLink());
    EXPECT_EQ(witness(QStringLiteral("target")).hex, QStringLiteral("6E 65 77"));
    // Nothing of the writes is left beside the lists.
    EXPECT_EQ(QDir(menus).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"._Long_2.vtme", "._target", "Linked_2.vtme", "Long_2.vtme", "target"}));
}

// A list written through a link keeps what its file has besides the entries, as stat, getfattr
// and getfacl read it: owner, mode, user attributes and access list; the link stays a link.
TEST_F(PickListTest, WritingThroughALinkKeepsTheFilesOwnerModeAttributesAndAccessList)
{
    const LinkedFileWitness saved(listFile(QStringLiteral("Saved_2.vtme")), menus + QStringLiteral("/saved target"), "old");
    const LinkedFileWitness added(listFile(QStringLiteral("Added_2.vtme")), menus + QStringLiteral("/added target"), "a");
    QString why;
    // When either file can't be prepared for the comparison, the test is skipped with the reason
    // given instead of failing.
    if (!saved.ready(why) || !added.ready(why))
        GTEST_SKIP() << qPrintable(why);

    ASSERT_EQ(ListboxPopUpManager().MsaveMenu(QStringLiteral("Saved"), 2, QStringLiteral("new")), 0);
    // This list already holds "a", so the append has to give a, 0D, b, while the save above
    // replaces the whole text.
    ListboxPopUpManager().Maddtomenu(QStringLiteral("Added"), 2, QStringLiteral("b"));

    EXPECT_TRUE(alerts.alerts.isEmpty());
    saved.expectKeptWith("new");
    added.expectKeptWith("a\rb");
}

// Copies of the program adding to one list at once: every entry each of them added is there.
TEST_F(PickListTest, TwoCopiesAddingAtOnceLoseNoEntry)
{
    constexpr int kEach = 40;
    QList<pid_t> copies;
    for (const char* copy : {"first", "second"}) {
        // Both copies are started before either is waited for, so that their appends can overlap.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Alerts recorded in the child stay in its own memory, so the exit status has to carry the
        // result to the parent. _exit leaves without running destructors or the rest of the tests,
        // which would otherwise tear down the temporary home the parent still uses.
        if (pid == 0) {
            for (int i = 0; i < kEach; ++i)
                ListboxPopUpManager().Maddtomenu(QStringLiteral("Keywords"), 25, QStringLiteral("%1 %2").arg(copy).arg(i));
            ::_exit(alerts.alerts.isEmpty() ? 0 : 1);
        }
        copies << pid;
    }
    for (const pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy could not add";
    }
    QStringList entries;
    QString whole;
    ASSERT_EQ(ListboxPopUpManager().MgetMenuItemsfromFile(QStringLiteral("Keywords"), 25, entries, whole), 0);
    // Two copies with 40 entries each make 80. The carriage return that begins a newly made list
    // adds no entry, because reading skips empty lines.
    EXPECT_EQ(entries.size(), 2 * kEach);
    for (const char* copy : {"first", "second"}) {
        for (int i = 0; i < kEach; ++i)
            EXPECT_TRUE(entries.contains(QStringLiteral("%1 %2").arg(copy).arg(i))) << copy << ' ' << i;
    }
}

// An edit is made from the list as it was read: when another copy added to it while the editor
// was open, saving the edit over it would take that entry away, so the save is refused and
// both the list and the user are told.
TEST_F(PickListTest, AnEditOfAListAnotherCopyChangedMeanwhileIsRefused)
{
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Cities_5.vtme")), "Berlin"));
    // Writing the list from inside the editor callback puts the other copy's change between the
    // reading and the saving of this edit. Oslo must survive and Paris must not arrive.
    editorAnswer = [this](const QString&) {
        EXPECT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Cities_5.vtme")), "Berlin\rOslo"));
        return QStringLiteral("Berlin\rParis");
    };
    ListboxPopUpManager().MmodMenu(QStringLiteral("Cities"), 5, 0, 0, true);
    EXPECT_EQ(Fixtures::readFile(listFile(QStringLiteral("Cities_5.vtme"))), "Berlin\rOslo");
    ASSERT_EQ(alertMessages().size(), 1);
    EXPECT_TRUE(alertMessages()[0].contains(QStringLiteral("in use"))) << alertMessages()[0].toStdString();
}

// python3 reads the list's sidecar: a new list is a text file of no application's, one there
// before keeps the creator it had.
TEST_F(PickListTest, ANewListGetsNoCreatorAndAnOldOneKeepsItsOwn)
{
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Old_3.vtme")), "old"));
    ASSERT_EQ(FolderItem::fromPath(listFile(QStringLiteral("Old_3.vtme"))).setMacCreator(QStringLiteral("ttxt")), 0);
    // "New" and "Added" have no file beforehand and must show four question marks for the creator.
    // "Old" was given ttxt above and goes through both ways of writing, first saved whole and then
    // appended to, keeping ttxt each time.
    const struct {
        const char* list;
        bool added;            // by "Add Selection to List", else saved whole
        const char* creator;
    } cases[] = {{"New", false, "????"}, {"Added", true, "????"}, {"Old", false, "ttxt"}, {"Old", true, "ttxt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        if (c.added)
            ListboxPopUpManager().Maddtomenu(QString::fromUtf8(c.list), 3, QStringLiteral("entry"));
        else
            ASSERT_EQ(ListboxPopUpManager().MsaveMenu(QString::fromUtf8(c.list), 3, QStringLiteral("entry")), 0);
        // The sidecar is read by a script and not through FolderItem, so the type and creator are
        // checked as they lie on disk. Its name is the list's file name with ._ in front.
        const Fixtures::ToolResult r = Fixtures::runTool(
            QStringLiteral("python3"), {Fixtures::sourceDir() + QStringLiteral("/tests/platform/support/appledouble.py"),
                                        QStringLiteral("read"), listFile(QStringLiteral("._%1_3.vtme").arg(QString::fromUtf8(c.list)))});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        const QJsonObject sidecar = QJsonDocument::fromJson(r.out).object();
        EXPECT_EQ(sidecar["type"].toString(), "VTME");
        EXPECT_EQ(sidecar["creator"].toString(), QString::fromUtf8(c.creator));
    }
}

TEST_F(PickListTest, ListNamesStayInsideTheFolderOrAreRefused)
{
    // Each slash in a list name becomes a colon, so "../../escape" with id 5 ends up as the single
    // file name ..:..:escape_5.vtme in the menu folder and can't lead out of it.
    ListboxPopUpManager().Maddtomenu(QStringLiteral("../../escape"), 5, QStringLiteral("x"));
    ListboxPopUpManager().Maddtomenu(QStringLiteral("Prov./State"), 95, QStringLiteral("x"));
    EXPECT_EQ(witness(QStringLiteral("..:..:escape_5.vtme")).hex, QStringLiteral("0D 78"));
    EXPECT_EQ(witness(QStringLiteral("Prov.:State_95.vtme")).hex, QStringLiteral("0D 78"));
    EXPECT_TRUE(alerts.alerts.isEmpty());

    // An empty name and the two dot names are turned down with one alert carrying the error
    // number, and no file is made for them.
    for (const char* refused : {"", ".", ".."}) {
        SCOPED_TRACE(refused);
        alerts.alerts.clear();
        ListboxPopUpManager().Maddtomenu(QString::fromUtf8(refused), 5, QStringLiteral("x"));
        const QStringList messages = alertMessages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("-776007"))) << messages[0].toStdString();
    }
    // The filter picks the files with id 5, which leaves out Prov.:State_95.vtme. What remains is
    // the one accepted list and its sidecar, so the three refused names left nothing.
    EXPECT_EQ(QDir(menus).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name).filter(QStringLiteral("_5.vtme")),
              (QStringList{"..:..:escape_5.vtme", "._..:..:escape_5.vtme"}));
}

// Covers a list that exists and one that doesn't: the first keeps its single byte and the second
// isn't created, with one beep for each call.
TEST_F(PickListTest, AppendingAnEmptyEntryOnlyBeeps)
{
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("L_5.vtme")), "a"));
    ListboxPopUpManager().Maddtomenu(QStringLiteral("L"), 5, QString());
    ListboxPopUpManager().Maddtomenu(QStringLiteral("M"), 5, QString());
    EXPECT_EQ(beep.count, 2);
    EXPECT_EQ(witness(QStringLiteral("L_5.vtme")).hex, QStringLiteral("61"));
    EXPECT_FALSE(QFileInfo::exists(listFile(QStringLiteral("M_5.vtme"))));
}

TEST_F(PickListTest, AnEditIsSavedOnlyWhenItChangedTheTextExactly)
{
    // The comparison is exact, so a change of case alone is saved. An empty answer is a real edit
    // that empties the list, whereas the text returned unchanged, or "-1" from the rename dialog,
    // leaves the file as it was.
    const struct {
        const char* name;
        int id;
        QString answer;
        QByteArray after;
    } cases[] = {
        {"a new entry", 5, "Berlin\rParis\rRome", "Berlin\rParis\rRome"},
        {"only letter case changed", 5, "BERLIN\rParis", "BERLIN\rParis"},
        {"unchanged, as a cancel answers", 5, "Berlin\rParis", "Berlin\rParis"},
        {"the rename dialog's cancel", 8002, "-1", "Berlin\rParis"},
        {"emptied on purpose", 5, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QStringLiteral("Cities_%1.vtme").arg(c.id);
        ASSERT_TRUE(Fixtures::writeFile(listFile(file), "Berlin\rParis"));
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(listFile(file)).constData(), &before), 0);
        editorAnswer = [&](const QString&) { return c.answer; };
        // Both hooks give the same answer, and the id decides which is asked: 8002 goes to the
        // rename dialog, although the list is called Cities here, and 5 goes to the ordinary
        // editor.
        ListboxPopUpManager::renameTemplatesEditor = [&](const QString&) { return c.answer; };
        ListboxPopUpManager().MmodMenu(QStringLiteral("Cities"), c.id, 100, 200, true);
        EXPECT_EQ(Fixtures::readFile(listFile(file)), c.after);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(listFile(file)).constData(), &after), 0);
        // A save replaces the file and so changes its inode. The inode must therefore stay the
        // same exactly when the expected text equals the starting text.
        EXPECT_EQ(after.st_ino == before.st_ino, c.after == QByteArray("Berlin\rParis")) << "rewritten without a change";
    }
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().text, QStringLiteral("Berlin\rParis"));
    EXPECT_EQ(requests.front().x, 100);
    EXPECT_EQ(requests.front().y, 200);
    EXPECT_EQ(requests.front().name, QStringLiteral("Cities"));
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

TEST_F(PickListTest, RenameTemplatesWaitForTheRenameDialog)
{
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("BatchRenamerMenu_8002.vtme")), "t"));
    // No rename hook is set, so the call only beeps. It must not fall back to the ordinary editor,
    // which would have recorded a request.
    ListboxPopUpManager().MmodMenu(QStringLiteral("BatchRenamerMenu"), 8002, 0, 0, true);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(beep.count, 1);
    EXPECT_EQ(Fixtures::readFile(listFile(QStringLiteral("BatchRenamerMenu_8002.vtme"))), QByteArray("t"));
}

// The menu texts of the last showing, submenus as "title > entry".
QStringList shownTexts(const ScriptedMenuChooser& chooser)
{
    QStringList texts;
    // A std::function is needed because the lambda calls itself for submenus, and it must have a
    // name to capture for that.
    std::function<void(const std::vector<ScriptedMenuChooser::Entry>&, const QString&)> walk =
        [&](const std::vector<ScriptedMenuChooser::Entry>& entries, const QString& prefix) {
            for (const auto& e : entries) {
                // The marks are added in a fixed order, off, checked, italic, so a disabled
                // variable reads "Creation Date (off) (italic)" and a disabled separator reads "-
                // (off)".
                QString text = e.separator ? QStringLiteral("-") : e.text;
                if (!e.enabled)
                    text += QStringLiteral(" (off)");
                if (e.checked)
                    text += QStringLiteral(" (checked)");
                if (e.font.italic())
                    text += QStringLiteral(" (italic)");
                texts << prefix + text;
                // The title comes before its entries, and the prefix takes the bare title without
                // marks, giving for example "Towns" and then "Towns > Bern (off)".
                if (e.hasSubmenu)
                    walk(e.submenu, prefix + e.text + QStringLiteral(" > "));
            }
        };
    // The chooser must have shown at least one menu, since back() on an empty vector is undefined.
    walk(chooser.showings().back().entries, QString());
    return texts;
}

TEST_F(PickListTest, TheCellMenuShowsTheEntriesAndItsCommands)
{
    // At 41 characters this is one over what the menu shows: the text is cut to the 40 w's with
    // three dots behind them.
    const QString long41 = QString(40, QLatin1Char('w')) + QLatin1Char('z');
    // A Sub Menu line opens a submenu that takes the entries after it, until the next such line or
    // the end line. Bern thus falls under Towns, the long entry under More, and Last is back at
    // the top level.
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Places_91.vtme")),
                                    ("<$Creation Date>\r-\r<Sub Menu>Towns</Sub Menu>\rBern\r<Sub Menu>More</Sub Menu>\r"
                                     + long41 + "\r<Sub Menu End></Sub Menu End>\rLast")
                                        .toUtf8()));
    // The selection switches "Add Selection to List", which is off when there is nothing to add.
    // entriesEnabled switches only the list's own entries, so submenu titles and commands stay
    // usable. Without entries there is no separator before the commands.
    const struct {
        const char* name;
        QString list;
        QString selection;
        bool entriesEnabled;
        QStringList texts;
    } cases[] = {
        {"a missing list", "Nothing", "", true,
         {"Add Separator Automatically", "Add Selection to List (off)", "-", "Modify..."}},
        {"a list with submenus", "Places", "sel", true,
         {"Creation Date (italic)", "-", "Towns", "Towns > Bern", "More", "More > " + QString(40, QLatin1Char('w')) + "...",
          "Last", "-", "Add Separator Automatically", "Add Selection to List", "-", "Modify..."}},
        {"entries the item cannot take", "Places", "sel", false,
         {"Creation Date (off) (italic)", "- (off)", "Towns", "Towns > Bern (off)", "More",
          "More > " + QString(40, QLatin1Char('w')) + "... (off)", "Last (off)", "-", "Add Separator Automatically",
          "Add Selection to List", "-", "Modify..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooser.answerNothing();
        EXPECT_EQ(ListboxPopUpManager().Mpopup1(FolderItem(), 0, 0, c.list, 91, c.selection, true, c.entriesEnabled, false),
                  QString());
        EXPECT_EQ(shownTexts(chooser), c.texts);
    }
}

TEST_F(PickListTest, ChosenEntriesComeBackWholeAndExpandedUnlessRaw)
{
    const QString long41 = QString(40, QLatin1Char('w')) + QLatin1Char('z');
    const QString file = workPath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(Fixtures::writeFile(file, "x"));
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Names_80.vtme")),
                                    ("<$File Name With Suffix>\r" + long41).toUtf8()));
    const FolderItem item = FolderItem::fromPath(file);
    // The chooser picks by the text shown, but the value comes from the stored entry. That is why
    // the shortened text yields all 41 characters, and why the raw case gets the variable back in
    // its brackets.
    const struct {
        const char* name;
        QStringList path;
        bool raw;
        QString value;
    } cases[] = {
        {"a variable for the item", {"File Name With Suffix"}, false, "photo.jpg"},
        {"a variable unexpanded", {"File Name With Suffix"}, true, "<$File Name With Suffix>"},
        {"a long entry whole", {QString(40, QLatin1Char('w')) + "..."}, false, long41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooser.answerWithPath(c.path);
        EXPECT_EQ(ListboxPopUpManager().Mpopup1(item, 0, 0, QStringLiteral("Names"), 80, QString(), true, true, c.raw),
                  c.value);
    }
    // A template file's entries keep their variables for the items it is applied to later.
    ASSERT_EQ(item.setMacType(QStringLiteral("XTip")), 0);
    chooser.answerWithPath({QStringLiteral("File Name With Suffix")});
    // The arguments are those of the first case, which gave photo.jpg; the item's new type alone
    // keeps the variable unexpanded.
    EXPECT_EQ(ListboxPopUpManager().Mpopup1(item, 0, 0, QStringLiteral("Names"), 80, QString(), true, true, false),
              QStringLiteral("<$File Name With Suffix>"));
}

TEST_F(PickListTest, AddSeparatorAutomaticallyTogglesItsMark)
{
    // SetUp leaves the flag at 0, so the first choice turns it to 1 and the second back to 0.
    for (int expected : {1, 0}) {
        chooser.answerWithPath({QStringLiteral("Add Separator Automatically")});
        ListboxPopUpManager().Mpopup1(FolderItem(), 0, 0, QStringLiteral("K"), 91, QString(), true, true, false);
        EXPECT_EQ(Lan_IPTCproModul::iptcaddseparatorauto, expected);
    }
    chooser.answerNothing();
    // Set directly this time, to show that the menu takes the mark from the flag. List K has no
    // file, so the command is the first text shown.
    Lan_IPTCproModul::iptcaddseparatorauto = 1;
    ListboxPopUpManager().Mpopup1(FolderItem(), 0, 0, QStringLiteral("K"), 91, QString(), true, true, false);
    EXPECT_EQ(shownTexts(chooser).first(), QStringLiteral("Add Separator Automatically (checked)"));
}

TEST_F(PickListTest, ModifyOpensTheEditorWithTheMenusPlaceAndTheListsEntriesCanBeCommands)
{
    // The command's text is also an entry of the list here. Picking it opens the editor and
    // answers an empty string instead of the text.
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("Modes_2001.vtme")), "Modify...\r'TEXT'-Text"));
    chooser.answerWithPath({QStringLiteral("Modify...")});
    EXPECT_EQ(ListboxPopUpManager().Mpopup7(FolderItem(), 30, 40, QStringLiteral("Modes"), 2001, QString(), true),
              QString());
    ASSERT_EQ(requests.size(), 1u);
    // The request carries the list's id and the place where the menu was opened. The default
    // answer leaves the text as it is, so the list isn't rewritten.
    EXPECT_EQ(requests[0].fieldId, 2001);
    EXPECT_EQ(requests[0].x, 30);
    EXPECT_EQ(requests[0].y, 40);
    EXPECT_TRUE(requests[0].variables);
}

TEST_F(PickListTest, MenusForOtherListsCarryTheirFieldAndNamedEntries)
{
    ASSERT_TRUE(Fixtures::writeFile(listFile(QStringLiteral("BatchRenamerMenu_8002.vtme")),
                                    "<RNMenuName>Dated</RNMenuName><rule>1</rule>\r<Sub Menu>Old</Sub Menu>\rplain"));
    // The menu is built and handed over to the caller without being shown, so its items can be
    // inspected directly.
    const std::unique_ptr<HCMenu> menu =
        ListboxPopUpManager().MpopupSub(QStringLiteral("BatchRenamerMenu"), 8002, QString(), true, false, false);
    ASSERT_TRUE(menu);
    // No end line closes Old, so "plain" goes into its submenu. The top level is left with Dated,
    // Old and a separator.
    ASSERT_EQ(menu->Items().size(), 3u);
    EXPECT_EQ(menu->Items()[0]->Text(), QStringLiteral("Dated"));
    // The menu shows just the name between the name tags, while the item keeps the whole line as
    // its data, so the rule behind the name isn't lost.
    EXPECT_EQ(menu->Items()[0]->UserData().toString(), QStringLiteral("<RNMenuName>Dated</RNMenuName><rule>1</rule>"));
    EXPECT_EQ(menu->Items()[1]->Text(), QStringLiteral("Old"));
    ASSERT_TRUE(menu->Items()[1]->HierMenu());
    EXPECT_EQ(menu->Items()[1]->HierMenu()->Items()[0]->UserInt(), 8002);
    EXPECT_EQ(menu->Items()[2]->Text(), QStringLiteral("-"));
    // Every item, even the separator and the entry in the submenu above, carries the id 8002, so a
    // choice can be traced to its list.
    for (const auto& item : menu->Items())
        EXPECT_EQ(item->UserInt(), 8002);
}

}
