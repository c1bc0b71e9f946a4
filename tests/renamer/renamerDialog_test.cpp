/*
 * Tests the template dialog in both its modes: editing one template, and editing a whole list of
 * them. A template is loaded into the controls, changed by clicks and keys, and read back with
 * calcString, and the example names beside it must match what the batch later writes to disk. The
 * dialog is a single shared instance that uses the installed rename engine, so the fixture
 * installs the engine first and deletes the dialog before the engine goes. Tests that open it
 * modally queue their answer in a timer beforehand.
 */
#include "renamer/renamerDialog.h"

#include "commands/TembryBatchClass.h"
#include "controls/CCheckbox.h"
#include "controls/CPopupMenu.h"
#include "controls/TembryButton.h"
#include "controls/TexteditClass.h"
#include "infolist/MenuListbox.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "desktop/AlertPresenter.h"
#include "multimedia/SystemBeep.h"
#include "renamer/Exampleclass.h"
#include "renamer/TembryrenamerClass.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Types text as key presses; letters beyond ASCII come as key events carrying their text.
void typeDialogKeys(QWidget* widget, const QString& text)
{
    // The text is sent one UTF-16 unit at a time, so the dialog sees every intermediate state,
    // just as with a real keyboard.
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// This text and the next are compared letter for letter with what calcString writes, so the order
// and spelling of the tags matter. The rule puts "IMG" in place of the first three characters.
const QString kArea = QStringLiteral(
    "<RNRepArea><RNRepAreaStart>1</RNRepAreaStart><RNRepAreaEnd>3</RNRepAreaEnd><RNRepCharRS>IMG</RNRepCharRS></RNRepArea>");
const QString kReplaceLast = QStringLiteral(
    "<RNReplaceString><RNRepSS>_</RNRepSS><RNRepRS> </RNRepRS><RNCaseS>RNTrue</RNCaseS><RNRepOcc>RNRepLast</RNRepOcc>"
    "</RNReplaceString>");
// RNSeqAppS appears twice with two meanings: as a tag it holds the text after the number, here
// empty, and as the value of RNSeqPos it puts the sequence behind the name. The first item gets
// "-001", the second "-002".
const QString kSequenceAppended = QStringLiteral(
    "<RNSequence><RNSeqBase>-</RNSeqBase><RNSeqstartnum>001</RNSeqstartnum><RNSeqInc>1</RNSeqInc><RNSeqAppS></RNSeqAppS>"
    "<RNSeqPos>RNSeqAppS</RNSeqPos></RNSequence>");

class RenamerDialogTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        RenameRules::install(&engine);
        // These values are shared by the whole process, so what an earlier test left would
        // otherwise carry over.
        Masse::ew52x = Masse::ew52y = 0;
    }
    void TearDown() override
    {
        // The dialog is deleted before the item set is detached and the engine removed, so it
        // never stands without them.
        delete renamerDialog::existing();
        ItemSet::shared().setRules(nullptr);
        RenameRules::install(nullptr);
        TempHomeTest::TearDown();
    }
    FolderItem file(const QString& name)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), "bytes"));
        return FolderItem::fromPath(workPath(name));
    }
    // The text is typed at the cursor and nothing is cleared first. A test that wants to replace
    // the old text selects it beforehand.
    static void typeInto(TexteditClass* field, const QString& text)
    {
        field->editor()->setFocus();
        typeDialogKeys(field->editor(), text);
    }
    static void click(TembryButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }
    static void choose(CPopupMenu* popup, int row)
    {
        // As the user picks a row: the pop-up's own change comes.
        popup->setCurrentIndex(row);
    }

    TembryrenamerClass engine;
    XZelmoArray rules{ItemSet::shared()};
    CountingBeep beeps;
    RecordingAlertPresenter alerts;
};

TEST_F(RenamerDialogTest, TemplatesComeBackInTheDialogsOwnForm)
{
    // Loading and writing need not give the same text back. The dialog writes a fixed order, a
    // fixed spelling of tags and values, and just what it can show: "rntrue" comes back as
    // "RNTrue", a missing sequence position is filled in, and tags it does not know are lost.
    const struct {
        const char* name;
        QString loaded;
        QString written;
    } cases[] = {
        {"area, last occurrence and case-sensitive search kept", kArea + kReplaceLast, kArea + kReplaceLast},
        {"groups in any order come back in the fixed order", kReplaceLast + kArea, kArea + kReplaceLast},
        {"a sequence without a position gets the first row's",
         QStringLiteral("<RNSequence><RNSeqBase>a</RNSeqBase><RNSeqstartnum>1</RNSeqstartnum><RNSeqInc>2</RNSeqInc>"
                        "<RNSeqAppS>b</RNSeqAppS></RNSequence>"),
         QStringLiteral("<RNSequence><RNSeqBase>a</RNSeqBase><RNSeqstartnum>1</RNSeqstartnum><RNSeqInc>2</RNSeqInc>"
                        "<RNSeqAppS>b</RNSeqAppS><RNSeqPos>RNseqrepO</RNSeqPos></RNSequence>")},
        {"upper case and title case: title case shows and is written",
         QStringLiteral("<RNUppercase>RNTrue</RNUppercase><RNCapitalize>rntrue</RNCapitalize>"),
         QStringLiteral("<RNCapitalize>RNTrue</RNCapitalize>")},
        {"the menu name and unknown tags are dropped",
         QStringLiteral("<RNMenuName>Mine</RNMenuName><Other>x</Other><RNAppend>_end</RNAppend>"),
         QStringLiteral("<RNAppend>_end</RNAppend>")},
        {"an empty template leaves every group off", QString(), QString()},
    };
    renamerDialog& dialog = renamerDialog::instance();
    dialog.prepareTemplate(QString(), nullptr);
    // The same dialog takes every template in turn, so loading must also clear what the previous
    // one set. The empty template at the end would expose a group that stayed on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.Showstring(c.loaded);
        EXPECT_EQ(dialog.calcString(), c.written);
    }
    dialog.Showstring(kArea + kReplaceLast);
    EXPECT_EQ(dialog.Apop->currentText(), QStringLiteral("Last"));
    EXPECT_TRUE(dialog.Ac->isChecked());
    // The reset switches every group off and puts the pop-ups back on their starting rows, which
    // undoes the "Last" just loaded.
    dialog.null();
    for (int i = 0; i < renamerDialog::kGroups; ++i)
        EXPECT_FALSE(dialog.sb[std::size_t(i)]->value());
    EXPECT_EQ(dialog.Cpop->currentText(), QStringLiteral("Replace original"));
    EXPECT_EQ(dialog.Epop->currentText(), QStringLiteral("No change"));
    EXPECT_EQ(dialog.Apop->currentText(), QStringLiteral("All"));
}

TEST_F(RenamerDialogTest, TheTwoModesShowTheirOwnWindow)
{
    renamerDialog& dialog = renamerDialog::instance();
    dialog.prepareTemplate(QString(), nullptr);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(427, 633));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename Items"));
    EXPECT_FALSE(dialog.PagePanel1->isVisible());
    EXPECT_EQ(dialog.g[1]->mapTo(&dialog, QPoint(0, 0)).x(), 8);
    EXPECT_EQ(dialog.g[0]->mapTo(&dialog, QPoint(0, 0)).x(), 7);
    EXPECT_TRUE(dialog.save->isVisible());
    // The mode changes while the dialog is open. The same window takes the other size and title,
    // shows the list panel and hides the controls that belong to a single template.
    dialog.prepareList(QString(), nullptr);
    EXPECT_EQ(dialog.size(), QSize(607, 635));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Modify Renamer Templates"));
    EXPECT_TRUE(dialog.PagePanel1->isVisible());
    EXPECT_FALSE(dialog.save->isVisible());
    EXPECT_FALSE(dialog.Xpop2->isVisible());
    EXPECT_TRUE(dialog.OK->isVisible());
    EXPECT_TRUE(dialog.cancel->isVisible());
}

TEST_F(RenamerDialogTest, ReplaceOriginalLeavesOnlyTheSequenceCheckedAndWritten)
{
    renamerDialog& dialog = renamerDialog::instance();
    // The template starts with two groups on, area and append. They are the ones whose checks must
    // vanish and return below.
    dialog.prepareTemplate(kArea + QStringLiteral("<RNAppend>x</RNAppend>"), nullptr);
    dialog.show();
    // Switching the sequence on fills the empty start and step with 1, so the new group yields a
    // number at once.
    click(dialog.sb[3]);
    EXPECT_EQ(dialog.Ae[5]->Text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.Ae[6]->Text(), QStringLiteral("1"));
    choose(dialog.Cpop, 1);   // Prepend: every checked group is written
    EXPECT_TRUE(dialog.calcString().startsWith(kArea));
    // When the number replaces the whole name, the other groups would have no effect. They are
    // unchecked, disabled and left out of the template, but their state is remembered for when
    // another position is chosen.
    choose(dialog.Cpop, 0);   // Replace original
    for (int i : {0, 4}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(dialog.sb[std::size_t(i)]->value()) << "a group not written shows unchecked";
        EXPECT_FALSE(dialog.sb[std::size_t(i)]->isEnabled());
    }
    EXPECT_TRUE(dialog.calcString().startsWith(QStringLiteral("<RNSequence>")));
    EXPECT_FALSE(dialog.calcString().contains(QStringLiteral("RNRepArea")));
    // The checks return without reloading the template, and the written text again begins with the
    // area and ends with the append group.
    choose(dialog.Cpop, 2);   // Append: the groups come back
    EXPECT_TRUE(dialog.sb[0]->value());
    EXPECT_TRUE(dialog.sb[4]->value());
    EXPECT_TRUE(dialog.calcString().startsWith(kArea));
    EXPECT_TRUE(dialog.calcString().endsWith(QStringLiteral("<RNAppend>x</RNAppend>")));
}

TEST_F(RenamerDialogTest, FieldTextsThatWouldCutATemplateOpenAreRefused)
{
    // Field texts go into the template without escaping, so a text holding one of its own tags
    // would be read as structure. The comparison ignores case, as "<rnappend>" and "<SUB MENU>"
    // show. Other angle brackets are allowed, because they match no tag of the template.
    const struct {
        const char* name;
        QString text;
        bool refused;
    } cases[] = {
        {"a tag of the template", QStringLiteral("a<rnappend>"), true},
        {"an end tag", QStringLiteral("</RNRepSS>"), true},
        {"a sub-menu tag", QStringLiteral("<SUB MENU>"), true},
        {"a variable", QStringLiteral("<$Creation Date>"), false},
        {"plain angle brackets", QStringLiteral("a<b>c"), false},
    };
    renamerDialog& dialog = renamerDialog::instance();
    dialog.prepareTemplate(QStringLiteral("<RNPrepend>x</RNPrepend>"), nullptr);
    dialog.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count starts at zero for each row. The tag is complete only with its last key, so
        // one beep is expected for the whole typed text, not one per key.
        beeps.count = 0;
        dialog.Ae[8]->SelectAll();
        typeInto(dialog.Ae[8], c.text);
        EXPECT_EQ(dialog.refusesFields(), c.refused);
        EXPECT_EQ(dialog.OK->isEnabled(), !c.refused);
        EXPECT_EQ(beeps.count, c.refused ? 1 : 0);
        dialog.Ae[8]->SetText(QStringLiteral("x"));
        // SetText alone is followed by calc here so that the refusal is worked out again and the
        // next row starts with OK enabled.
        dialog.calc();
    }
}

TEST_F(RenamerDialogTest, ThePreviewShowsWhatTheBatchWrites)
{
    const QString renameTemplate = QStringLiteral("<RNPrepend>Été_</RNPrepend>") + kSequenceAppended;
    const FolderItem first = file(QStringLiteral("Café.jpg"));
    const FolderItem second = file(QStringLiteral("naïve.png"));
    // The second file hides its extension, yet the preview has to show the full name, because that
    // is what ends up on disk.
    ASSERT_EQ(second.setExtensionHidden(true), 0);
    rules.fill({first, second});
    rules.setGroupinfo(true);
    renamerDialog& dialog = renamerDialog::instance();
    dialog.prepareTemplate(renameTemplate, &rules);
    // The example names are copied before the batch runs, so the files are compared with what the
    // user saw and not with a preview worked out afterwards.
    const QStringList shown = {dialog.Ex->s1, dialog.Ex->s2};
    EXPECT_EQ(dialog.Ex->so1, QStringLiteral("Café.jpg"));
    EXPECT_EQ(dialog.Ex->so2, QStringLiteral("naïve.png"));
    // The number is appended to the name without its extension, and the prefix goes in front:
    // "Café" becomes "Café-001", then "Été_Café-001", and ".jpg" follows.
    EXPECT_EQ(shown, QStringList({QStringLiteral("Été_Café-001.jpg"), QStringLiteral("Été_naïve-002.png")}));

    TembryBatchClass job;
    // The job gets the template as the dialog writes it, not the text that was loaded, so an error
    // in reading or writing it would show in the file names.
    job.RenamerString = dialog.calcString();
    job.pcom << QStringLiteral("Rename Objects");
    job.nopermcheck = true;
    // Zero means that the batch ran without an error. The files are then looked up under the
    // previewed names.
    EXPECT_EQ(job.BatchExe(), 0);
    for (const QString& name : shown)
        EXPECT_TRUE(QFile::exists(workPath(name))) << name.toStdString();
}

// Names whose bytes are no UTF-8 (a Latin-1 "é", a lone 0xFF) show in the preview with a stand-in
// for each such byte, and the batch writes the very bytes of the name around what the template
// changed: python3 lists them.
TEST_F(RenamerDialogTest, NamesThatAreNoUtf8KeepTheirBytesFromPreviewToDisk)
{
    ASSERT_TRUE(Fixtures::hasTool(QStringLiteral("python3")));
    const QString folder = workPath(QStringLiteral("bytes"));
    ASSERT_TRUE(Fixtures::makeFolder(folder));
    QList<FolderItem> items;
    for (const QByteArray& name : {QByteArray("caf\xe9.jpg"), QByteArray("\xff-\xc3\xa9t\xe9.png")}) {
        const QByteArray path = QFile::encodeName(folder) + '/' + name;
        // The file is created through the system call because a path passed as QString would be
        // encoded again and could not carry these bytes.
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
        items << FolderItem::fromNativePath(path);
    }
    rules.fill(items);
    rules.setGroupinfo(true);
    renamerDialog& dialog = renamerDialog::instance();
    dialog.prepareTemplate(QStringLiteral("<RNPrepend>Été_</RNPrepend>") + kSequenceAppended, &rules);
    EXPECT_EQ(dialog.Ex->so1, QStringLiteral("caf\uf7e9.jpg"));
    EXPECT_EQ(dialog.Ex->so2, QStringLiteral("\uf7ff-ét\uf7e9.png"));
    EXPECT_EQ(dialog.Ex->s1, QStringLiteral("Été_caf\uf7e9-001.jpg"));
    EXPECT_EQ(dialog.Ex->s2, QStringLiteral("Été_\uf7ff-ét\uf7e9-002.png"));

    TembryBatchClass job;
    job.RenamerString = dialog.calcString();
    job.pcom << QStringLiteral("Rename Objects");
    job.nopermcheck = true;
    EXPECT_EQ(job.BatchExe(), 0);
    // Encoding the folder path makes os.listdir return names as bytes, so the listing shows
    // exactly what is on disk with no decoding in between. Sorting fixes the order for the
    // comparison.
    const Fixtures::ToolResult listing = Fixtures::runTool(
        QStringLiteral("python3"),
        {"-c", "import os,sys; sys.stdout.buffer.write(b'\\n'.join(sorted(os.listdir(os.fsencode(sys.argv[1])))))", folder});
    // The prefix from the template is written as UTF-8, while 0xE9 and 0xFF return as single
    // bytes. The name with "c" sorts first because 0x63 is less than 0xFF.
    EXPECT_EQ(listing.out, QByteArray("\xc3\x89t\xc3\xa9_caf\xe9-001.jpg\n"
                                      "\xc3\x89t\xc3\xa9_\xff-\xc3\xa9t\xe9-002.png"));
}

TEST_F(RenamerDialogTest, WithoutItemsTheExampleIsTheExampleFile)
{
    renamerDialog& dialog = renamerDialog::instance();
    // The colon cannot stay in a file name, so the preview already shows "-" for it. The case rule
    // runs over the finished name and also raises the appended "x". The example name itself ends
    // with a space.
    dialog.prepareTemplate(QStringLiteral("<RNAppend>:x</RNAppend><RNUppercase>RNTrue</RNUppercase>"), nullptr);
    EXPECT_EQ(dialog.Ex->so1, QStringLiteral("Example File "));
    EXPECT_EQ(dialog.Ex->s1, QStringLiteral("EXAMPLE FILE -X"));
    EXPECT_TRUE(dialog.Ex->s2.isEmpty());
}

TEST_F(RenamerDialogTest, EveryWayOutAnswersItsResult)
{
    const QString list = QStringLiteral("<RNMenuName>One</RNMenuName><RNAppend>1</RNAppend>\r");
    // The two modes report a cancel differently: an empty string for a single template, "-1" for a
    // list. A caller has to test for the value of the mode it opened.
    const struct {
        const char* name;
        bool listMode;
        std::function<void(renamerDialog&)> leave;
        QString result;
    } cases[] = {
        {"OK in template mode", false, [](renamerDialog& d) { d.OK->click(); }, QStringLiteral("<RNAppend>a</RNAppend>")},
        {"Cancel in template mode", false, [](renamerDialog& d) { d.cancel->click(); }, QString()},
        {"Escape in template mode", false, [](renamerDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QString()},
        {"the close box in template mode", false, [](renamerDialog& d) { d.close(); }, QString()},
        {"OK in list mode", true, [](renamerDialog& d) { d.OK->click(); }, list},
        {"Cancel in list mode", true, [](renamerDialog& d) { d.cancel->click(); }, QStringLiteral("-1")},
        {"the close box in list mode", true, [](renamerDialog& d) { d.close(); }, QStringLiteral("-1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both calls below block until the dialog closes. The timer is queued first and looks the
        // dialog up only when it fires, by which time the call has opened it.
        QTimer::singleShot(0, [&c] {
            if (renamerDialog* d = renamerDialog::existing())
                c.leave(*d);
        });
        renamerDialog& dialog = renamerDialog::instance();
        const QString result = c.listMode ? dialog.MShowMod(list, nullptr)
                                          : dialog.MShowAndCalcfromstring(QStringLiteral("<RNAppend>a</RNAppend>"),
                                                                          QString(), nullptr);
        EXPECT_EQ(result, c.result);
        // A dialog that deletes itself later waits for the event loop, and this test has none
        // running. Sending the deferred deletions by hand lets the check see that it is gone, and
        // the next row starts with a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(renamerDialog::existing(), nullptr);
    }
}

TEST_F(RenamerDialogTest, ListRowsTakeTheEditorsTemplateButSubMenuRowsKeepTheirLines)
{
    const QString subStart = QStringLiteral("<Sub Menu>Holiday</Sub Menu>");
    const QString named = QStringLiteral("<RNMenuName>Prefix</RNMenuName><Other/><RNPrepend>p_</RNPrepend>");
    renamerDialog& dialog = renamerDialog::instance();
    // A carriage return ends each row: row 0 is the sub-menu line and row 1 the template. Until a
    // row is selected there is nothing to edit, so all groups are disabled.
    dialog.prepareList(subStart + QChar(13) + named + QChar(13), nullptr);
    dialog.show();
    for (int i = 0; i < renamerDialog::kGroups; ++i)
        EXPECT_FALSE(dialog.sb[std::size_t(i)]->isEnabled());

    dialog.el->setListIndex(1);
    // Selecting a template row rewrites it in the dialog's form and enables the groups.
    EXPECT_EQ(dialog.el->Cell(1, 1), QStringLiteral("<RNMenuName>Prefix</RNMenuName><RNPrepend>p_</RNPrepend>"));
    EXPECT_TRUE(dialog.sb[4]->isEnabled());
    EXPECT_EQ(dialog.Ae[8]->Text(), QStringLiteral("p_"));
    // Each key goes into the selected row at once, without a separate save. The row keeps its menu
    // name, which the editor itself does not show as a rule.
    typeInto(dialog.Ae[9], QStringLiteral("_a"));
    EXPECT_EQ(dialog.el->Cell(1, 1),
              QStringLiteral("<RNMenuName>Prefix</RNMenuName><RNPrepend>p_</RNPrepend><RNAppend>_a</RNAppend>"));

    dialog.el->setListIndex(0);
    EXPECT_FALSE(dialog.sb[0]->isEnabled());
    EXPECT_TRUE(dialog.Ae[8]->Text().isEmpty());
    // With a sub-menu row selected the editor is empty. Recalculating must not write that empty
    // template over the row, or the line that opens the sub-menu would be lost.
    dialog.calc();
    EXPECT_EQ(dialog.el->Cell(0, 1), subStart);
}

TEST_F(RenamerDialogTest, TheArrowsStepTheArea)
{
    renamerDialog& dialog = renamerDialog::instance();
    dialog.prepareTemplate(kArea, nullptr);
    // The rows run in sequence on the area 1 to 3, and the beep count is a running total. The
    // start stops at 1 with a beep, which is the only one. The end has no such floor at 1: it goes
    // from 3 through 2 and 1 to 0 in silence.
    const struct {
        const char* name;
        void (renamerDialog::*step)();
        QString start;
        QString end;
        int beeps;
    } steps[] = {
        {"start down to its floor", &renamerDialog::LittleArrows1_Down, QStringLiteral("1"), QStringLiteral("3"), 1},
        {"start up", &renamerDialog::LittleArrows1_Up, QStringLiteral("2"), QStringLiteral("3"), 1},
        {"end down", &renamerDialog::LittleArrows2_Down, QStringLiteral("2"), QStringLiteral("2"), 1},
        {"end down", &renamerDialog::LittleArrows2_Down, QStringLiteral("2"), QStringLiteral("1"), 1},
        {"end below one", &renamerDialog::LittleArrows2_Down, QStringLiteral("2"), QStringLiteral("0"), 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        (dialog.*s.step)();
        EXPECT_EQ(dialog.Ae[10]->Text(), s.start);
        EXPECT_EQ(dialog.Ae[11]->Text(), s.end);
        EXPECT_EQ(beeps.count, s.beeps);
    }
    // An end below the start switches the area off: the example name stays as it was.
    EXPECT_EQ(dialog.Ex->s1, QStringLiteral("Example File "));
}

}
