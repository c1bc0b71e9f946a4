/*
 * Exercises the menu editor window through its own widgets: a test fills a MenuDialog, presses
 * buttons, drags rows or drops a file, and reads the outcome back with getText(). The first test
 * runs the window modally; the others call prepare(), which loads text, position and field without
 * waiting for an answer. Entries travel as one string separated by character 13, and the list view
 * ends each row with that character and drops blank lines, while the text view hands the string
 * back as it stands. View, window size and drop lock are static settings in Masse, so the fixture
 * resets them around each test.
 */
#include "infolist/MenuDialog.h"

#include "controls/TembryButton.h"
#include "controls/TexteditClass.h"
#include "infolist/MenuListbox.h"
#include "desktop/AlertPresenter.h"
#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString kCR(QChar(13));

// A file dragged over the window and dropped, as the window system delivers it.
void dropFile(QWidget& window, const QString& path)
{
    // The events merely point to the mime data. sendEvent() returns after the handler has run, so
    // a local object outlives both deliveries.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The enter event has to come first, because Qt passes a drop on to the widget that accepted
    // the drag before it.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
}

class MenuDialogTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, so the values below are the ones a test starts with. False
        // selects the list view, a width and height of 0 mean that no size is remembered, and
        // Edragbug set to true would make the window ignore drops.
        TempHomeTest::SetUp();
        Masse::EMenuAdvancedMenus = false;
        Masse::ew15w = 0;
        Masse::ew15h = 0;
        Masse::Edragbug = false;
    }
    void TearDown() override
    {
        Masse::EMenuAdvancedMenus = false;
        Masse::ew15w = 0;
        Masse::ew15h = 0;
        Masse::Edragbug = false;
        TempHomeTest::TearDown();
    }

    // Opens the editor modally and presses button once it is up.
    static QString runAndPress(MenuDialog& dialog, const QString& text, int fieldId, const char* button)
    {
        // The click is queued before the window opens, because MSelfshowmodal() returns only after
        // the window has been answered. A timer of 0 fires once the modal event loop runs. The
        // button argument must be the object name of an existing push button, as the search result
        // is used directly.
        QTimer::singleShot(0, &dialog, [&dialog, button] {
            dialog.findChild<QPushButton*>(QLatin1String(button))->click();
        });
        return dialog.MSelfshowmodal(text, 10, 10, true, fieldId, QStringLiteral("List"));
    }

    ScriptedMenuChooser chooser;
    // Members are built in the order they are declared and destroyed in reverse, so the chooser
    // must stand above this line: it then exists for as long as it is installed.
    MenuChooser::Installed installedChooser{chooser};
    RecordingAlertPresenter alerts;
    CountingBeep beep;
};

TEST_F(MenuDialogTest, OkAnswersTheViewsTextAndCancelTheTextGiven)
{
    // OK answers with the current view's form of the text: "A\r\r\rB\r" becomes the rows A and B
    // in the list and returns as "A\rB\r". Cancel returns the given string untouched, blank lines
    // included, even from the list view.
    const struct {
        const char* name;
        bool textView;
        QString given;
        const char* button;
        QString answer;
    } cases[] = {
        {"list view, OK", false, "A\rB", "ok", "A\rB\r"},
        {"list view, OK on no text", false, "", "ok", ""},
        {"list view drops blank lines", false, "A\r\r\rB\r", "ok", "A\rB\r"},
        {"text view, OK", true, "A\rB", "ok", "A\rB"},
        {"list view, Cancel", false, "A\r\rB", "ca", "A\r\rB"},
        {"text view, Cancel", true, "A\r\rB", "ca", "A\r\rB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view comes from this setting and not from an argument, so it has to be in place
        // before the window opens.
        Masse::EMenuAdvancedMenus = c.textView;
        MenuDialog dialog;
        EXPECT_EQ(runAndPress(dialog, c.given, 80, c.button), c.answer);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Modify Menu: List"));
    }
}

// The text "A\r\rB" starts in the text view. The first switch turns it into two rows, losing the
// blank line, and the second writes those rows back as "A\rB\r", so going there and back does not
// restore the original string.
TEST_F(MenuDialogTest, SwitchingViewsCarriesTheTextOverAndIsRemembered)
{
    Masse::EMenuAdvancedMenus = true;
    MenuDialog dialog;
    dialog.prepare(QStringLiteral("A\r\rB"), 0, 0, true, 80, QStringLiteral("L"));
    QTest::mouseClick(dialog.sw(), Qt::LeftButton);
    EXPECT_FALSE(Masse::EMenuAdvancedMenus);
    EXPECT_EQ(dialog.el()->ListCount(), 2);
    // The window is never shown here, so isVisible() would be false for its children whatever the
    // view. isHidden() tells whether the editor itself was hidden.
    EXPECT_TRUE(dialog.ed()->isHidden());
    QTest::mouseClick(dialog.sw(), Qt::LeftButton);
    EXPECT_TRUE(Masse::EMenuAdvancedMenus);
    EXPECT_EQ(dialog.getText(), QStringLiteral("A\rB\r"));
}

TEST_F(MenuDialogTest, TheFieldDecidesTheFileButtonAndTheHint)
{
    // The button for adding from a file and the first line of the hint go together and depend on
    // the field: present for 2001 and 5, absent for 80 and 8001. The variables button follows the
    // flag passed to prepare() instead.
    const struct {
        const char* name;
        int fieldId;
        bool variables;
        bool add;
        QString hint;
    } cases[] = {
        {"file type", 2001, true, true, "Drop item to add entry\rPlease seperate entries with return"},
        {"a date", 5, false, true, "Drop item to add entry\rPlease seperate entries with return"},
        {"an IPTC field", 80, true, false, "Please seperate entries with return"},
        {"name extensions", 8001, true, false, "Please seperate entries with return"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuDialog dialog;
        dialog.prepare(QString(), 0, 0, c.variables, c.fieldId, QStringLiteral("L"));
        EXPECT_EQ(!dialog.add()->isHidden(), c.add);
        EXPECT_EQ(!dialog.menu1()->isHidden(), c.variables);
        EXPECT_EQ(dialog.st1()->text(), c.hint);
    }
}

TEST_F(MenuDialogTest, VariablesGoWhereTheUserTypes)
{
    Masse::EMenuAdvancedMenus = true;
    MenuDialog dialog;
    dialog.prepare(QStringLiteral("a"), 0, 0, true, 80, QStringLiteral("L"));
    // Each insertion lands behind the one before it. The first two menu labels are not inserted
    // literally: together they become a sub-menu start, a sub-menu end and the separators. An
    // empty string leaves the text alone.
    dialog.insertVariable(QStringLiteral("New submenu"));
    dialog.insertVariable(QStringLiteral("Return"));
    dialog.insertVariable(QStringLiteral("<$Folder Name>"));
    dialog.insertVariable(QString());   // a dismissed menu
    EXPECT_EQ(dialog.getText(),
              QStringLiteral("a<Sub Menu>Sub menu</Sub Menu>\r<Sub Menu End></Sub Menu End>\r<$Folder Name>"));

    // In the list view only a cell being edited takes a variable.
    Masse::EMenuAdvancedMenus = false;
    // A second dialog is needed because the first was opened in the text view.
    MenuDialog list;
    list.prepare(QStringLiteral("a"), 0, 0, true, 80, QStringLiteral("L"));
    list.insertVariable(QStringLiteral("<$Folder Name>"));
    // The counter is shared by both dialogs, so a count of 1 also shows that the insertions into
    // the text view, the empty one included, made no sound.
    EXPECT_EQ(beep.count, 1);
    // The plus button appends a row and opens it for editing, which gives the variable a place to
    // go. getText() then includes that row although no Return was pressed.
    QTest::mouseClick(list.plus(), Qt::LeftButton);
    ASSERT_TRUE(list.el()->HasActiveCell());
    list.insertVariable(QStringLiteral("<$Folder Name>"));
    EXPECT_EQ(list.getText(), QStringLiteral("a\r<$Folder Name>\r"));
}

TEST_F(MenuDialogTest, TheVariableMenuIsForTheFieldAndDisabledWithoutACellBeingEdited)
{
    MenuDialog dialog;
    dialog.prepare(QStringLiteral("a"), 0, 0, true, 2001, QStringLiteral("L"));
    // The answer must be queued before the click, since the click opens the menu. Even though a
    // variable is picked, no cell is being edited, so the dialog beeps and the row "a" stays
    // unchanged.
    chooser.answerWithPath({QStringLiteral("<$No Value>")});
    QTest::mouseClick(dialog.menu1(), Qt::LeftButton);
    ASSERT_EQ(chooser.showings().size(), 1u);
    ASSERT_EQ(chooser.showings()[0].entries.size(), 1u);
    EXPECT_FALSE(chooser.showings()[0].entries[0].enabled);
    EXPECT_EQ(beep.count, 1);
    EXPECT_EQ(dialog.getText(), QStringLiteral("a\r"));
}

TEST_F(MenuDialogTest, ListButtonsAddDeleteDuplicateAndMarkSubmenus)
{
    MenuDialog dialog;
    dialog.prepare(QStringLiteral("a\rb"), 0, 0, true, 80, QStringLiteral("L"));
    EXPECT_FALSE(dialog.minus()->isEnabled());
    // With row 0 selected, the copy lands in row 1 and the selection moves to it. The sub-menu
    // start then goes into row 2 and its end into row 3, pushing b down to row 4, because each
    // insertion goes below the selected row and selects the new one.
    dialog.el()->setListIndex(0);
    EXPECT_TRUE(dialog.minus()->isEnabled());
    QTest::mouseClick(dialog.dup(), Qt::LeftButton);       // a copy after a, selected
    QTest::mouseClick(dialog.subm(), Qt::LeftButton);
    QTest::mouseClick(dialog.subme(), Qt::LeftButton);
    dialog.el()->setListIndex(3);
    QTest::mouseClick(dialog.minus(), Qt::LeftButton);     // the end row goes, the submenu start above is selected
    EXPECT_EQ(dialog.el()->ListIndex(), 2);
    EXPECT_EQ(dialog.getText(), QStringLiteral("a\ra\r<Sub Menu>Sub menu</Sub Menu>\rb\r"));
}

// The buttons carry the program's own pictures, each its own shape, drawn whatever fonts are
// installed; the list's header is the drawn header button.
TEST_F(MenuDialogTest, TheButtonsShowTheirOwnPicturesAndTheHeaderIsDrawn)
{
    MenuDialog dialog;
    dialog.prepare(QStringLiteral("a"), 0, 0, true, 2001, QStringLiteral("L"));
    dialog.show();
    const struct {
        TembryButton* button;
        PictureRef (*picture)();
        const char* tip;
    } cases[] = {
        {dialog.sw(), &XBmenulist, ""},
        {dialog.menu1(), &XBvariablenmenu, "Variables"},
        {dialog.add(), &XBplus, "Get value from file..."},
        {dialog.plus(), &XBplus, "Add new entry"},
        {dialog.minus(), &XBminus, "Delete menu entry"},
        {dialog.dup(), &XBduplizierenS, "Duplicate menu entry"},
        {dialog.subm(), &XBsubmenStart, "Sbmenu start"},
        {dialog.subme(), &XBsubmenEnde, "Submenu end"},
    };
    QList<QImage> shapes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        ASSERT_NE(c.button->MaskIcon(), nullptr);
        EXPECT_EQ(c.button->MaskIcon(), c.picture());
        EXPECT_EQ(c.button->ButtonType(), 15);
        EXPECT_EQ(c.button->Balloonhelp(), QString::fromLatin1(c.tip));
        const QImage shape = c.picture()->pixels();
        // The picture has ink of its own.
        int inked = 0;
        // Pixels darker than mid grey count as ink. More than four are required, so a blank
        // picture or a few stray dots would fail.
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x)
                inked += qGray(shape.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(inked, 4);
        // The add and plus buttons share one picture, so one of them is left out; otherwise the
        // comparison below would find two equal shapes. Eight buttons thus give seven shapes and
        // 21 pairs.
        if (c.button != dialog.plus())
            shapes << shape;
    }
    for (int i = 0; i < shapes.size(); ++i)
        for (int j = i + 1; j < shapes.size(); ++j)
            EXPECT_FALSE(shapes[i] == shapes[j]) << i << " and " << j << " look alike";

    EXPECT_EQ(dialog.head()->ButtonType(), 10);
    EXPECT_EQ(dialog.head()->Caption(), QStringLiteral("Menu Items"));
    // A click on the header changes nothing.
    QTest::mouseClick(dialog.head(), Qt::LeftButton);
    EXPECT_EQ(dialog.el()->ListCount(), 1);
    EXPECT_FALSE(dialog.head()->value());
}

TEST_F(MenuDialogTest, RowsDraggedInTheListAreSavedInTheirNewOrder)
{
    struct Case {
        const char* name;
        int from;
        int to;             // the row let go on; -1 below the last row
        int moveBy;         // how far the mouse goes before the release, in rows
        const char* text;
    };
    // A dragged row takes the index of the row it is let go on: a moved from 0 to 2 gives b, c, a,
    // and c moved from 2 to 0 gives c, a, b. Let go below the rows, it becomes the last one.
    const Case cases[] = {
        {"first to last", 0, 2, 2, "b\rc\ra\r"},
        {"last to first", 2, 0, -2, "c\ra\rb\r"},
        {"middle below the rows", 1, -1, 3, "a\rc\rb\r"},
        {"a click is no move", 1, 1, 0, "a\rb\rc\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuDialog dialog;
        dialog.prepare(QStringLiteral("a\rb\rc"), 0, 0, false, 80, QStringLiteral("L"));
        dialog.show();
        MenuListbox& list = *dialog.el();
        QWidget* rows = list.viewport();
        const QPoint start = list.cellRect(c.from, 1).center();
        const QPoint step(0, list.DefaultRowHeight());
        QTest::mousePress(rows, Qt::LeftButton, Qt::NoModifier, start);
        EXPECT_EQ(list.ListIndex(), c.from);
        // The mouse first goes half the distance, so the list sees movement before it reaches the
        // target. In the click case moveBy is 0 and the pointer stays where it was pressed.
        QTest::mouseMove(rows, start + step * c.moveBy / 2);
        // A target of -1 has no cell to aim at, so the point is counted from the start: three rows
        // below row 1 is row 4, past the last row, 2.
        const QPoint end = c.to >= 0 ? list.cellRect(c.to, 1).center() : start + step * c.moveBy;
        QTest::mouseMove(rows, end);
        QTest::mouseRelease(rows, Qt::LeftButton, Qt::NoModifier, end);
        // The selection follows the moved row to its new index.
        EXPECT_EQ(list.ListIndex(), c.to >= 0 ? c.to : list.ListCount() - 1);
        dialog.ok()->click();
        EXPECT_EQ(dialog.getText(), QString::fromLatin1(c.text));
    }
}

TEST_F(MenuDialogTest, TheWindowOpensNearThePointAndAtItsRememberedSize)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    {
        MenuDialog dialog;
        dialog.prepare(QString(), 100, 50, true, 80, QStringLiteral("L"));
        // The window opens 16 pixels to the right of the given point and at the same height.
        EXPECT_EQ(dialog.pos(), QPoint(116, 50));
        // Never stored: the design width, and the minimum height, two pixels over the design's.
        EXPECT_EQ(dialog.size(), QSize(341, 230));
    }
    {
        MenuDialog dialog;
        dialog.prepare(QString(), screen.width() - 10, screen.height() - 10, true, 80, QStringLiteral("L"));
        // A point 10 pixels from the corner leaves no room for 341 by 230, so the window is pushed
        // back until its right and bottom edges meet those of the screen.
        EXPECT_EQ(dialog.pos(), QPoint(screen.width() - 341, screen.height() - 230));
    }
    Masse::ew15w = 500;
    Masse::ew15h = 300;
    MenuDialog dialog;
    dialog.prepare(QString(), 0, 0, true, 80, QStringLiteral("L"));
    EXPECT_EQ(dialog.size(), QSize(500, 300));
}

TEST_F(MenuDialogTest, AFilesValueIsAddedForTheFieldByButtonAndByDrop)
{
    const QString path = workPath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(Fixtures::writeFile(path, "text"));
    const FolderItem file = FolderItem::fromPath(path);
    // The creator is set on the file first because the value added for field 2002 begins with it.
    ASSERT_EQ(file.setMacCreator(QStringLiteral("ttxt")), 0);

    Masse::EMenuAdvancedMenus = true;
    MenuDialog text;
    text.prepare(QStringLiteral("first\r"), 0, 0, true, 2002, QStringLiteral("L"));
    text.maddtypecreator(file);
    const QStringList lines = text.getText().split(kCR);
    // The added value gets its own closing separator, so splitting gives "first", the value and an
    // empty last piece.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("first"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("'ttxt'-"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QString());

    // An IPTC field has no file value; an extension list takes the suffix from a drop.
    Masse::EMenuAdvancedMenus = false;
    for (const int fieldId : {80, 8001}) {
        SCOPED_TRACE(fieldId);
        Masse::Edragbug = false;   // the drag timer of the drop before has run out
        MenuDialog list;
        list.prepare(QString(), 0, 0, true, fieldId, QStringLiteral("L"));
        dropFile(list, path);
        const QString added = list.getText();
        if (fieldId == 80)
            EXPECT_EQ(added, QString());
        else
            EXPECT_TRUE(added.startsWith(QStringLiteral("'.txt'-"))) << added.toStdString();
    }

    // A drop while another is still being handled is ignored.
    Masse::Edragbug = true;
    MenuDialog busy;
    busy.prepare(QString(), 0, 0, true, 8001, QStringLiteral("L"));
    // Field and file are those that added an entry in the loop above, so the empty text here comes
    // from the flag alone.
    dropFile(busy, path);
    EXPECT_EQ(busy.getText(), QString());
}

}
