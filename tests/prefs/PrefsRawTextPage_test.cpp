// The raw-text page: its switches and length field write their settings, and the type table
// edits the raw-text type list through New, Cut, drops and the mouse leaving it.
#include "foundation/FileTypes.h"
#include "foundation/Types.h"
#include "multimedia/FakeSoundOutput.h"
#include "items/FolderItem.h"
#include "prefs/PrefsNumberText.h"
#include "prefs/RawTypesTable.h"
#include "prefs/support/PrefsPageRig.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"

#include "support/Fixtures.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Types::ErawTypes and Masse::Edragbug are statics that outlive a test, so this fixture puts both
// back before and after a test and hands the same reset to the table-driven cases.
class PrefsRawTextPageTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Adds the raw type list to what a snapshot compares. The lambda reads the static when it
        // is called, so snapshots taken before and after an action can see different lists.
        PrefsSnapshot::addRunOnly(QStringLiteral("Types.ErawTypes"), [] { return Types::ErawTypes; });
        reset();
    }
    void TearDown() override
    {
        Masse::Edragbug = false;
        Types::ErawTypes.clear();
        SettingsTest::TearDown();
    }
    // Static because expectPageCase receives it as a plain callback, without a fixture object.
    static void reset()
    {
        resetStoredSettings();
        Types::ErawTypes.clear();
        Masse::Edragbug = false;
    }
    // Creates a small file in the work folder and returns its local URL. An empty type leaves the
    // Mac type unset, which is how the typeless cases are built. The checks are EXPECT, since
    // gtest's ASSERT macros need a function that returns void.
    QUrl file(const QString& name, const QString& type = QString())
    {
        const QString path = workPath(name);
        EXPECT_TRUE(Fixtures::writeFile(path, "text\n"));
        if (!type.isEmpty())
            EXPECT_EQ(FolderItem::fromPath(path).setMacType(type), 0);
        return QUrl::fromLocalFile(path);
    }
    static RawTypesTable* table(PrefsPageRig& rig) { return rig.find<RawTypesTable>(QStringLiteral("bb")); }
    // sendEvent runs the table's handler before it returns, so the caller can look at the stored
    // list straight afterwards.
    static void leave(PrefsPageRig& rig)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(table(rig), &event);
    }
    // Sends key events one character at a time, so the page sees the partial texts too: "-5"
    // arrives as "-" and then "-5", and neither may change the length.
    static void type(PrefsPageRig& rig, const QString& text)
    {
        auto field = rig.find<QLineEdit>(QStringLiteral("RawTExtlen"));
        field->clear();
        QTest::keyClicks(field, text);
    }
};

// One row is "$type-application$" closed by a carriage return; the first field holds either a
// four-letter type or a suffix with its dot.
const QString kTwoRows = QStringLiteral("$TEXT-SimpleText$\r$.log-No App found$\r");

TEST_F(PrefsRawTextPageTest, ControlsWriteTheirSettings)
{
    // The inner lambda keeps only the pointer, which stays valid because the callers pass string
    // literals.
    const auto typed = [](const char* text) {
        return [text](PrefsPageRig& rig) { type(rig, QString::fromLatin1(text)); };
    };
    // Same body as startAt; this one gives the value expected afterwards, the other the value
    // before the action.
    const auto lengthIs = [](int bytes) { return [bytes] { Masse::ELRawlength = bytes; }; };
    const auto startAt = [](int bytes) { return [bytes] { Masse::ELRawlength = bytes; }; };
    // Lengths are typed in kilobytes and stored in bytes, with the fraction of a byte cut: 1.5
    // gives 1536, and 0.3 * 1024 = 307.2 gives 307. 3000000 would be 3072000000 bytes, beyond an
    // int, so it stops at the maximum. -1 is kept unscaled, while -5 and abc leave 2048 alone. The
    // trailing false goes with the rows that expect no change. In the last row Edragbug is already
    // true, so the drop must add nothing.
    const PageActCase cases[] = {
        {"show raw text off", [] { StringKonstanten::Erawtext = 1; },
         [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("CheckBox6")); },
         [] { StringKonstanten::Erawtext = 2; }, {}},
        {"hide invisibles", {}, [](PrefsPageRig& rig) { clickControl(rig, QStringLiteral("CheckBox9")); },
         [] { Masse::ELrawshowinvisibles = true; }, {}},
        {"kilobytes with a fraction", startAt(1024), typed("1.5"), lengthIs(1536), {}},
        {"fraction cut down", startAt(1024), typed("0.3"), lengthIs(307), {}},
        {"zero", startAt(1024), typed("0"), lengthIs(0), {}},
        {"whole file", startAt(1024), typed("-1"), lengthIs(-1), {}},
        {"beyond an int", startAt(1024), typed("3000000"), lengthIs(std::numeric_limits<int>::max()), {}},
        {"other negatives keep the value", startAt(2048), typed("-5"), {}, {}, false},
        {"no number keeps the value", startAt(2048), typed("abc"), {}, {}, false},
        {"new row, then the mouse leaves", [] { Types::ErawTypes = kTwoRows; },
         [](PrefsPageRig& rig) {
             // Leaving the table follows the click, and the stored list must then end with the new
             // row: type "****" and an empty application.
             clickControl(rig, QStringLiteral("PushButton3"));
             leave(rig);
         },
         [] { Types::ErawTypes = kTwoRows + QStringLiteral("$****-$\r"); }, {}},
        {"cut the first row", [] { Types::ErawTypes = kTwoRows; },
         [](PrefsPageRig& rig) {
             // Cut works on the selected row and its button is disabled while none is selected, so
             // the selection comes first.
             table(rig)->selectRow(0);
             clickControl(rig, QStringLiteral("clear"));
         },
         [] { Types::ErawTypes = QStringLiteral("$.log-No App found$\r"); }, {}},
        {"a four-letter type dropped", {},
         [this](PrefsPageRig& rig) {
             // Set before the drop, because the application of a four-letter type is asked from
             // the services. The suffix case below expects only the sound call and gets "No App
             // found".
             rig.services.application = QStringLiteral("SimpleText");
             table(rig)->takeDrop({FolderItem::fromPath(file(QStringLiteral("readme"), QStringLiteral("TEXT")).toLocalFile())});
         },
         [] { Types::ErawTypes = QStringLiteral("$TEXT-SimpleText$\r"); },
         {QStringLiteral("application"), QStringLiteral("sound")}},
        {"a suffix dropped, the second file ignored", {},
         [this](PrefsPageRig& rig) {
             QMimeData drag;
             drag.setUrls({file(QStringLiteral("notes.md"), QStringLiteral("????")), file(QStringLiteral("b.txt"))});
             QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &drag, Qt::LeftButton, Qt::NoModifier);
             // Drag events of an item view arrive at its viewport, not at the view itself. Qt
             // delivers a drop only after an accepted enter event, so the test keeps that order.
             QCoreApplication::sendEvent(table(rig)->viewport(), &enter);
             ASSERT_TRUE(enter.isAccepted());
             QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &drag, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(table(rig)->viewport(), &drop);
         },
         [] { Types::ErawTypes = QStringLiteral("$.md-No App found$\r"); }, {QStringLiteral("sound")}},
        {"neither type nor suffix", {},
         [this](PrefsPageRig& rig) { table(rig)->takeDrop({FolderItem::fromPath(file(QStringLiteral("plain")).toLocalFile())}); }, {}, {}, false},
        {"a second drop while the first is handled", [] { Masse::Edragbug = true; },
         [this](PrefsPageRig& rig) { table(rig)->takeDrop({FolderItem::fromPath(file(QStringLiteral("c.txt")).toLocalFile())}); }, {}, {}, false},
    };
    for (const PageActCase& c : cases)
        expectPageCase(&PrefsPages::page12, c, reset);
}

TEST_F(PrefsRawTextPageTest, LengthsShowInKilobytesAndOpeningWritesNone)
{
    // One decimal is shown and a leading zero is dropped, so 512 bytes read ".5" and -512 read
    // "-.5". Only -1 escapes the division by 1024. Rounding loses bytes, therefore opening the
    // page must not write the field back.
    const struct {
        int bytes;
        const char* shown;
    } cases[] = {{1500, "1.5"}, {512, ".5"}, {0, ".0"}, {-1, "-1"}, {1024 * 1024, "1024.0"}, {-512, "-.5"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PrefsNumberText::kilobytes(c.bytes), QString::fromLatin1(c.shown)) << c.bytes;
        // Set before the rig exists, because the page fills its field while it is built.
        Masse::ELRawlength = c.bytes;
        PrefsPageRig rig(&PrefsPages::page12);
        EXPECT_EQ(rig.find<QLineEdit>(QStringLiteral("RawTExtlen"))->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(Masse::ELRawlength, c.bytes) << "1500 shows 1.5, which would store 1536";
    }
}

TEST_F(PrefsRawTextPageTest, TableFollowsTheListAndCutFollowsTheSelection)
{
    // The empty line and the lone "$" yield no table row, so .html lands in row 2.
    Types::ErawTypes = kTwoRows + QStringLiteral("\r$\r$.html-Browser$\r");
    PrefsPageRig rig(&PrefsPages::page12);
    RawTypesTable* bb = table(rig);
    auto cut = rig.find<QPushButton>(QStringLiteral("clear"));
    ASSERT_EQ(bb->rowCount(), 3);
    EXPECT_EQ(bb->item(2, 0)->text(), QStringLiteral(".html"));
    EXPECT_EQ(bb->item(2, 1)->text(), QStringLiteral("Browser"));
    EXPECT_FALSE(cut->isEnabled()) << "nothing selected at open";

    bb->selectRow(2);
    EXPECT_TRUE(cut->isEnabled());
    cut->click();
    EXPECT_EQ(bb->selectionModel()->selectedRows().value(0).row(), 1) << "the row above is selected";
    // "$", "-" and line breaks structure the stored form, so ".l$o\ng-" comes back as ".log". Row
    // 0 still has its application but no type, so it is skipped.
    bb->item(1, 0)->setText(QStringLiteral(".l$o\ng-"));
    bb->item(0, 0)->setText(QString());
    EXPECT_EQ(PrefsPages::rawTypesFromTable(&rig.page), QStringLiteral("$.log-No App found$\r"))
        << "a cell loses what would break its line; a row without type is left out";
    bb->selectRow(0);
    cut->click();
    EXPECT_FALSE(cut->isEnabled()) << "cutting the first row leaves none selected";

    // A page without the table gives an empty list.
    QWidget empty;
    EXPECT_EQ(PrefsPages::rawTypesFromTable(&empty), QString());
}

TEST_F(PrefsRawTextPageTest, KindTestReadsTheEditedListAndNeverMatchesTypelessItemsByType)
{
    Types::ErawTypes = QStringLiteral("$TEXT-SimpleText$\r");
    {
        // The rig is destroyed at the end of this block, so the checks below depend on the list
        // that was stored, not on the open table.
        PrefsPageRig rig(&PrefsPages::page12);
        clickControl(rig, QStringLiteral("PushButton3"));
        table(rig)->item(1, 0)->setText(QStringLiteral(".md"));
        leave(rig);
    }
    // The list now holds TEXT and .md. x.bin qualifies by its type alone, since .bin is not
    // listed, and y.bin fails on both.
    const struct {
        const char* name;
        const char* type;
        bool raw;
    } cases[] = {
        {"notes.md", "", true},       // by suffix
        {"x.bin", "TEXT", true},      // by type
        {"a.txt", "", false},
        {"plain", "", false},         // "$" alone stands in every line
        {"y.bin", "JPEG", false},
    };
    for (const auto& c : cases) {
        const QUrl url = file(QString::fromLatin1(c.name), QString::fromLatin1(c.type));
        const FolderItem item = FolderItem::fromPath(url.toLocalFile());
        EXPECT_EQ(FileTypes::MCheckMacTyperaw(item, FileTypes::suffixOf(item)), c.raw) << c.name;
    }
}

TEST_F(PrefsRawTextPageTest, DropSoundPlaysAtSeventy)
{
    // Created before the sound is played so that it can record the output. The real PrefsServices
    // is used here, because the drop cases above only check that a sound was requested.
    FakeSoundOutput speaker;
    PrefsServices real;
    real.playDropSound();
    ASSERT_EQ(speaker.played.size(), 1);
    EXPECT_EQ(speaker.played[0].volume, 70);
}

TEST_F(PrefsRawTextPageTest, ControlsDoNotOverlap)
{
    PrefsPageRig rig(&PrefsPages::page12);
    EXPECT_EQ(rig.overlaps(), QStringList());
}

} // namespace
