/*
 * Works the window that renames info fields and chooses which are shown, using simulated clicks
 * and keys. Edits stay in the window's list until PushButton2 saves them; then the names go to the
 * module arrays and the names file, and the info list given to Mshow is rebuilt. The tests follow
 * a change through all of these places, reading the file with Python so that the check does not
 * rest on the program's own XML code. The arrays and the window are shared, so the fixture resets
 * the arrays before a test and deletes the window after it.
 */
#include "infolist/InfoListActivator.h"

#include "controls/Buttonclass.h"
#include "controls/StaticTextClass.h"
#include "foundation/vantryFolders.h"
#include "infolist/InfoListActivatorClass.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "desktop/AlertPresenter.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace InfoListboxModul;

// The names the stored field-names file holds, by position, as another XML reader sees them.
QStringList storedNames(const QString& file)
{
    // Needs python3 on the machine. The script prints one line per entry, an empty one for an
    // entry without a name, so the line index equals the field index.
    const Fixtures::ToolResult python = Fixtures::runTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                        "for entry in ET.parse(sys.argv[1]).getroot(): print(entry[0].text or '')"),
         file});
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(python.exitCode, 0) << python.err.constData();
    QStringList names = QString::fromUtf8(python.out).split(QLatin1Char('\n'));
    // The output ends with a line break, so the split leaves an empty string at the end: "a", "b"
    // and "" for two names.
    names.removeLast();
    return names;
}

QStringList labelsOf(const InfoListbox& list)
{
    QStringList result;
    for (int row = 0; row < list.ListCount(); ++row)
        result << list.Cell(row, 0);
    return result;
}

class FieldEditorTest : public TempHomeTest {
protected:
    // The order matters: the base class goes first, and the visibility array is cleared after
    // MInfoLIstboxOpen, so that nothing the opening puts there survives. An entry of 0 means the
    // field is shown.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MinfoArrayRedimmer();
        EEsorting.fill(0);
        MInfoLIstboxOpen();
        EEInfovisible.fill(0);
        ginfoisopen = false;
        m_file = vantryFolders().IPTCTagNameFile().path();
    }
    void TearDown() override
    {
        // The window outlives the test body, while the info lists given to it were local variables
        // there and are already gone. It is deleted at once instead of being closed, which would
        // wait for the event loop.
        if (InfoListActivator* window = InfoListActivator::existing())
            delete window;
        EEInfovisible.fill(0);
        TempHomeTest::TearDown();
    }

    // Turns each row into one string, as in "x|Label|Label|3": check mark, label, name that can be
    // edited, field index.
    static QStringList rowsOf(const InfoListActivatorClass& list)
    {
        QStringList result;
        for (int row = 0; row < list.ListCount(); ++row)
            result << QStringLiteral("%1|%2|%3|%4")
                          .arg(list.CellCheck(row, 0) ? "x" : " ", list.Cell(row, 0), list.Cell(row, 1), list.Cell(row, 2));
        return result;
    }

    // Renames as a user would: a click on column 1 opens the editor, typing replaces the selected
    // text, and Return commits it. A failed ASSERT leaves this function only, and the calling test
    // goes on.
    static void rename(InfoListActivatorClass& list, int row, const QString& name)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.cellRect(row, 1).center());
        QLineEdit* editor = list.activeEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(list.activeEditor(), nullptr);
    }

    static void toggle(InfoListActivatorClass& list, int row)
    {
        const QRect cell = list.cellRect(row, 0);
        // Clicks four pixels from the left edge, on the check box; the middle of the cell would
        // hit the label.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 4, cell.center().y()));
    }

    RecordingAlertPresenter m_alerts;
    QString m_file;
};

TEST_F(FieldEditorTest, SavedNamesAndShownFieldsReachTheFileAndTheInfoList)
{
    InfoListbox shown;
    shown.resize(200, 600);
    shown.Mopen();
    shown.Mopeninfo();
    ASSERT_TRUE(labelsOf(shown).contains(QStringLiteral("Label")));

    InfoListActivator* window = InfoListActivator::instance();
    // The third and fourth arguments are the first and last field index, both included: 3 to 19
    // gives 17 rows.
    EXPECT_EQ(window->Mshow(30, 40, 3, 19, QString(), false, QStringLiteral("Standard info"), true, &shown), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Visible fields"));
    EXPECT_EQ(window->StaticText2()->text(), QStringLiteral("Standard info"));
    EXPECT_TRUE(window->std()->isVisible());
    InfoListActivatorClass& list = *window->lb1();
    ASSERT_EQ(list.ListCount(), 17);                    // from 3: Type/Creator is not offered
    EXPECT_EQ(rowsOf(list).first(), QStringLiteral("x|Label|Label|3"));

    // The name contains &, < and >, which have to be escaped in the XML file and come back
    // unchanged.
    rename(list, 0, QStringLiteral("Farbe & <Etikett>"));
    toggle(list, 5);                                     // Backup
    EXPECT_TRUE(list.Changed());
    EXPECT_TRUE(window->PushButton2()->isEnabled());
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    EXPECT_FALSE(window->PushButton2()->isEnabled());

    EXPECT_EQ(EEinfoBezeichner[3], QStringLiteral("Farbe & <Etikett>"));
    EXPECT_EQ(EEinfoBezeichnerStandard[3], QStringLiteral("Label"));
    // Row 5 of a range that starts at 3 is field 8. A value other than 0 hides the field, despite
    // the array's name.
    EXPECT_NE(EEInfovisible[8], 0);
    const QStringList stored = storedNames(m_file);
    // The file holds the names of all 240 fields, not just the 17 in the window, so a position in
    // it is the field index.
    ASSERT_EQ(stored.size(), 240);
    EXPECT_EQ(stored[3], QStringLiteral("Farbe & <Etikett>"));
    EXPECT_EQ(stored[8], QStringLiteral("Backup"));

    // The info list shows the new name and has lost the hidden row, with the window closed.
    QPointer<InfoListActivator> closed = window;
    window->close();
    // Closing the window only schedules its deletion. No event loop runs here, so the pending
    // deletion is carried out by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    const QStringList labels = labelsOf(shown);
    EXPECT_TRUE(labels.contains(QStringLiteral("Farbe & <Etikett>")));
    EXPECT_FALSE(labels.contains(QStringLiteral("Label")));
    EXPECT_FALSE(labels.contains(QStringLiteral("Backup")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Accessed")));

    // The next start reads the stored name back.
    MinfoArrayRedimmer();
    EXPECT_EQ(EEinfoBezeichner[3], QStringLiteral("Farbe & <Etikett>"));

    // Showing the field again brings its row back.
    window = InfoListActivator::instance();
    window->Mshow(0, 0, 3, 19, QString(), false, QStringLiteral("Standard info"), true, &shown);
    // The new window reads the saved state: Backup comes up unchecked, and the click on its box
    // below shows it again.
    EXPECT_EQ(rowsOf(*window->lb1())[5], QStringLiteral(" |Backup|Backup|8"));
    toggle(*window->lb1(), 5);
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(EEInfovisible[8], 0);
    EXPECT_TRUE(labelsOf(shown).contains(QStringLiteral("Backup")));
}

// Opened again for another list, the window's save rebuilds that list and leaves the first.
TEST_F(FieldEditorTest, ASaveRebuildsOnlyTheListTheWindowWasLastOpenedFor)
{
    InfoListbox first;
    InfoListbox second;
    for (InfoListbox* shown : {&first, &second}) {
        shown->resize(200, 600);
        shown->Mopen();
        shown->Mopeninfo();
    }
    InfoListActivator* window = InfoListActivator::instance();
    window->Mshow(0, 0, 3, 19, QString(), false, QStringLiteral("Standard info"), true, &first);
    // The same window is shown again, and the second list takes the place of the first as the one
    // to rebuild.
    window->Mshow(0, 0, 3, 19, QString(), false, QStringLiteral("Standard info"), true, &second);
    rename(*window->lb1(), 0, QStringLiteral("Etikett"));
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    EXPECT_TRUE(labelsOf(second).contains(QStringLiteral("Etikett")));
    // Both lists draw their labels from the same name array, so the first keeps its old label just
    // because it was not rebuilt.
    EXPECT_FALSE(labelsOf(first).contains(QStringLiteral("Etikett")));
}

TEST_F(FieldEditorTest, FieldsWithoutNamesLockedAreasAndTheReset)
{
    InfoListActivator* window = InfoListActivator::instance();
    InfoListActivatorClass& list = *window->lb1();
    // 28 and 29 have no built-in label: they read "Field" and their row number.
    window->Mshow(0, 0, 20, 29, QString(), false, QStringLiteral("Special info 1"), true, nullptr);
    ASSERT_EQ(list.ListCount(), 10);
    // Field 28 is row 8 of a range that starts at 20, and the fallback name counts rows from 1,
    // hence "Field 9".
    EXPECT_EQ(rowsOf(list)[8], QStringLiteral("x|Field 9|Field 9|28"));
    // Two clicks leave the check mark as it was but still mark the list as changed, so the save
    // can run and store the fallback name.
    toggle(list, 0);
    toggle(list, 0);
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(EEinfoBezeichner[28], QStringLiteral("Field 9"));
    EXPECT_EQ(storedNames(m_file)[28], QStringLiteral("Field 9"));

    // The Path area: the note only, nothing to save, no reset.
    window->Mshow(0, 0, 0, -1, QStringLiteral("Path fields can't deactivated"), true, QString(), false, nullptr);
    // The range 0 to -1 is empty, so the window shows the note without any rows.
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_FALSE(window->PushButton2()->isEnabled());
    EXPECT_FALSE(window->std()->isVisible());
    EXPECT_EQ(window->StaticText1()->text(), QStringLiteral("Path fields can't deactivated"));
    window->Mshow(0, 0, 200, 227, QString(), false, QStringLiteral("Exif"), true, nullptr);
    // The same window served the locked area just before, so the reset button has to come back;
    // 200 to 227 makes 28 rows.
    EXPECT_TRUE(window->std()->isVisible());
    EXPECT_EQ(list.ListCount(), 28);

    // A names-only view: nothing opens for editing.
    window->Mshow(0, 0, 44, 48, QString(), false, QStringLiteral("Permissions"), false, nullptr);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.cellRect(0, 1).center());
    EXPECT_EQ(list.activeEditor(), nullptr);

    // The reset: Cancel keeps every name; OK brings the built-in ones back and stores them.
    window->Mshow(0, 0, 3, 19, QString(), false, QStringLiteral("Standard info"), true, nullptr);
    // A saved name of its own gives the reset something to undo.
    rename(list, 0, QStringLiteral("Etikett"));
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    // Answer 1 is Cancel and answer 2 is OK.
    m_alerts.answers = {1};
    QTest::mouseClick(window->std(), Qt::LeftButton);
    ASSERT_EQ(m_alerts.alerts.size(), 1);
    EXPECT_EQ(m_alerts.alerts[0].message,
              QStringLiteral("Do you really want to reset all field names to the factory settings?"));
    EXPECT_EQ(EEinfoBezeichner[3], QStringLiteral("Etikett"));
    m_alerts.answers = {2};
    QTest::mouseClick(window->std(), Qt::LeftButton);
    EXPECT_EQ(EEinfoBezeichner[3], QStringLiteral("Label"));
    // The open window shows the built-in name at once, and the file has it too without a click on
    // the save button.
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("Label"));
    EXPECT_EQ(storedNames(m_file)[3], QStringLiteral("Label"));
    // A save disables this button, but the reset leaves it enabled.
    EXPECT_TRUE(window->PushButton2()->isEnabled());
}

}
