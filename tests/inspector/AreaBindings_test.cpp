#include "inspector/list.h"

#include "controls/CommentClass.h"
#include "controls/EinfoeRectangle.h"
#include "controls/TexteditClass.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/ListboxPopUpManager.h"
#include "infolist/UserDataRows.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaOperations.h"
#include "inspector/ItemSet.h"
#include "inspector/ItemRowViews.h"
#include "inspector/MainWindowControls.h"
#include "inspector/PreviewControls.h"
#include "inspector/RenameRowViews.h"
#include "inspector/ListEvents.h"
#include "inspector/XZelmoArray.h"
#include "inspector/support/MainWindowFixture.h"
#include "metadata/Lan_IPTCproModul.h"
#include "metadata/MetaData.h"
#include "desktop/AlertPresenter.h"
#include "desktop/ApplicationMenuBar.h"
#include "desktop/MenuChooser.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/ZoomPanelLink.h"
#include "text/RtfEditField.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "foundation/Types.h"
#include "support/Fixtures.h"
#include "inspector/support/RecordingInspectorShell.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Stands in for the renamer's name field: what the window puts into it.
class NameFieldStandIn : public QWidget, public NameField, public NameEditing {
public:
    using QWidget::QWidget;
    // Demanded by the interface; the tests look only at selections and name strings, so these two
    // do nothing.
    void mshowrena(const FolderItem&, int) override {}
    void mshowgroup(int, int) override {}
    // Answers with whatever the test stored as the selected text.
    QString SelText() const override { return selection; }
    void replaceSelection(const QString& text) override { replaced << text; }
    void setStringPart(const QString& name) override { stringParts << name; }

    QString selection;
    // Two lists, so that a test can tell which way the window chose: text for the selection lands
    // here, a new name part in stringParts.
    QStringList replaced;
    QStringList stringParts;
};

// Stands in for the rename pop-up: the window answers its events.
class RenamePopupStandIn : public QWidget, public RenamePopup {
public:
    using QWidget::QWidget;
};

// Makes the window's controls by class name. A control belongs to its Qt parent, and null tells
// the caller that this factory has none for the name.
class AreaControls : public MainWindowControls {
public:
    QWidget* make(const QString& className, int index, QWidget* parent) override
    {
        Q_UNUSED(index)
        if (className == QLatin1String("RenamerField"))
            return new NameFieldStandIn(parent);
        if (className == QLatin1String("XXRenaPopUp"))
            return new RenamePopupStandIn(parent);
        if (className == QLatin1String("TembryScrollCanvas2"))
            return new TembryScrollCanvas2(parent);
        if (className == QLatin1String("previewfieldclass"))
            return new TexteditClass(TexteditClass::Lines::Multi, parent);
        // Single-line, unlike the text view above; the Tab test casts these fields back to
        // TexteditClass to reach their editors.
        if (className == QLatin1String("HexHelperField"))
            return new TexteditClass(TexteditClass::Lines::Single, parent);
        return nullptr;
    }
};

// The same, with the styled-text view the program makes.
class StyledTextControls : public AreaControls {
public:
    // Looks for its one additional name first and leaves the rest to the base, so whatever
    // AreaControls makes is made here too.
    QWidget* make(const QString& className, int index, QWidget* parent) override
    {
        if (className == QLatin1String("RtfEditField"))
            return new RtfEditField(parent);
        return AreaControls::make(className, index, parent);
    }
};

// The entries of every menu opened while it lives, each menu's joined by "|": the menus the
// chooser is asked to show, and pop-up menus running their own loop, which it closes.
class MenuWatch {
public:
    // The chooser keeps its earlier showings, so their number is noted and only later ones are
    // reported. The chooser is held by reference and must outlive this object.
    explicit MenuWatch(const ScriptedMenuChooser& chooser) : m_chooser(chooser), m_before(chooser.showings().size())
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // A menu run with exec() blocks its caller but still lets timers fire. That is the
            // moment to read the menu and close it, after which the caller can go on.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Read before close(), as the menu may not live on after it.
            QStringList entries;
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    entries << action->text();
            }
            m_popups << entries.join(QLatin1Char('|'));
            menu->close();
        });
        m_timer.start();
    }
    QStringList menus() const
    {
        // Pop-up menus come first and the chooser's after them, whatever the order in which they
        // opened. The list is built anew at each call, so it can be polled.
        QStringList all = m_popups;
        for (std::size_t i = m_before; i < m_chooser.showings().size(); ++i) {
            QStringList entries;
            for (const ScriptedMenuChooser::Entry& entry : m_chooser.showings()[i].entries) {
                if (!entry.separator)
                    entries << entry.text;
            }
            all << entries.join(QLatin1Char('|'));
        }
        return all;
    }

private:
    const ScriptedMenuChooser& m_chooser;
    std::size_t m_before;
    QStringList m_popups;
    QTimer m_timer;
};

class AreaShell : public RecordingInspectorShell {
public:
    // The kind becomes part of the entry, so a test can check it: MShowItemReload(kRperm).
    void MShowItemReload(const QString& kind) override { calls << QStringLiteral("MShowItemReload(") + kind + ')'; }
};

// Gives the tests a fixed separator, group display switched off and the control factory, and takes
// the separator and the factory back afterwards.
class AreaBindingsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_savedSeparator = Lan_IPTCproModul::EiptcSeparator;
        // A comma and a blank, so that the tables below can spell out the picked texts literally.
        Lan_IPTCproModul::EiptcSeparator = QStringLiteral(", ");
        ZelmoGlobals::XXgroupinfo = false;
        // Done before a test asks for the window, so that the window's controls can come from this
        // factory.
        MainWindowControls::install(&m_controls);
    }

    void TearDown() override
    {
        Lan_IPTCproModul::iptcaddseparatorauto = 0;
        Lan_IPTCproModul::EiptcSeparator = m_savedSeparator;
        // The factory is a member of the fixture and dies with it, so its registration has to go
        // first.
        MainWindowControls::install(nullptr);
        MainWindowTest::TearDown();
    }

    class list* window()
    {
        class list* w = list();
        // A test starts without a current item and without group display, whatever was shown
        // before.
        w->myXZelmoArr()->null();
        w->myXZelmoArr()->setGroupinfo(false);
        return w;
    }

    QList<FolderItem> files(const QStringList& names)
    {
        QList<FolderItem> items;
        for (const QString& name : names) {
            const QString path = workPath(name);
            // Each file holds its own name as content. This is an EXPECT because gtest's ASSERT
            // macros return without a value and do not compile in a function that returns one.
            EXPECT_TRUE(Fixtures::writeFile(path, name.toUtf8()));
            items << FolderItem::fromPath(path);
        }
        return items;
    }

    AreaControls m_controls;
    AreaShell m_shell;
    QString m_savedSeparator;
};

}

TEST_F(AreaBindingsTest, APickedValueGoesIntoTheEditFieldOpenOnItsRow)
{
    class list* w = window();
    auto* field = qobject_cast<InfoEF*>(w->infoes());
    ASSERT_NE(field, nullptr);
    ASSERT_NE(w->t1(), nullptr);

    // Two rows traced: "Paris" with the caret at 5 takes ", Berlin" and the caret ends at 5 + 8 =
    // 13. With "Rome" selected from 6 on, "Paris " stays and the caret ends at 6 + 8 = 14. An
    // empty field has nothing to separate from, so the leading separator is dropped, or the
    // leading blank when the automatic separator is off.
    const struct {
        const char* name;
        bool shown;
        int fieldRow;
        QString old;
        int selStart;     // -1: at the end
        int selLength;
        int autoSeparator;
        QString text;
        int row;
        // With this set the whole old text goes, though nothing is selected: "3" with the caret
        // behind it becomes "5", not "35".
        bool replace;
        // False means the pick was refused; text, caret and changed flag must then be as before.
        bool answer;
        QString result;
        int insertion;
        bool changed;     // fieldchanged afterwards; it starts false
    } cases[] = {
        {"hidden field", false, 5, QStringLiteral("Paris"), -1, 0, 1, QStringLiteral(", Berlin"), 5, false,
         false, QStringLiteral("Paris"), 5, false},
        {"field on another row", true, 5, QStringLiteral("Paris"), -1, 0, 1, QStringLiteral(", Berlin"), 6, false,
         false, QStringLiteral("Paris"), 5, false},
        {"empty field drops the separator", true, 5, QString(), -1, 0, 1, QStringLiteral(", Berlin"), 5, false,
         true, QStringLiteral("Berlin"), 6, true},
        {"empty field drops the blank", true, 5, QString(), -1, 0, 0, QStringLiteral(" Berlin"), 5, false,
         true, QStringLiteral("Berlin"), 6, true},
        {"empty field, no blank to drop", true, 5, QString(), -1, 0, 0, QStringLiteral("Berlin"), 5, false,
         true, QStringLiteral("Berlin"), 6, true},
        {"appended behind the separator", true, 5, QStringLiteral("Paris"), -1, 0, 1, QStringLiteral(", Berlin"), 5,
         false, true, QStringLiteral("Paris, Berlin"), 13, true},
        {"takes the selection's place", true, 5, QStringLiteral("Paris Rome"), 6, 4, 1, QStringLiteral(", Berlin"), 5,
         false, true, QStringLiteral("Paris , Berlin"), 14, true},
        {"inserted at the insertion point", true, 5, QStringLiteral("Paris Rome"), 5, 0, 0, QStringLiteral(" Nice"), 5,
         false, true, QStringLiteral("Paris Nice Rome"), 10, true},
        {"Urgency replaces", true, 2, QStringLiteral("3"), 1, 0, 0, QStringLiteral("5"), 2, true,
         true, QStringLiteral("5"), 1, true},
        {"the same Urgency is no change", true, 2, QStringLiteral("5"), 1, 0, 0, QStringLiteral("5"), 2, true,
         true, QStringLiteral("5"), 1, false},
        {"the field's own text again", true, 5, QStringLiteral("Berlin"), -1, 0, 0, QStringLiteral("Berlin"), 5,
         false, true, QStringLiteral("BerlinBerlin"), 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setVisible(c.shown);
        field->setCurrentrow(c.fieldRow);
        // Cleared so that the last check proves that the accepted pick itself set the list.
        field->setMylistbox(nullptr);
        field->SetText(c.old);
        // Follows SetText(), because the positions refer to the new text. A start of -1 becomes
        // the text's length, 5 for "Paris".
        field->setSelection(c.selStart < 0 ? int(c.old.size()) : c.selStart, c.selLength);
        // Cleared after the text is set, so that only the pick can raise it.
        field->setFieldchanged(false);
        Lan_IPTCproModul::iptcaddseparatorauto = c.autoSeparator;

        EXPECT_EQ(w->t1()->EsetTexttoexternal(c.text, c.row, c.replace), c.answer);
        EXPECT_EQ(field->Text(), c.result);
        EXPECT_EQ(field->SelStart(), c.insertion);
        EXPECT_EQ(field->SelLength(), 0);
        EXPECT_EQ(field->fieldchanged(), c.changed);
        if (c.answer) {
            EXPECT_EQ(field->mylistbox(), w->t1());
        }
    }
}

// The whole road of a pick in the main window: the City row's pop-up button, an entry of its
// pick list, the edit field closed as Return closes it; exiftool reads the entry from the file.
TEST_F(AreaBindingsTest, AValuePickedIntoTheMainWindowsEditFieldIsWrittenIntoTheFile)
{
    // Stands before the static settings are touched, since GTEST_SKIP leaves the test at once.
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    // The ids by which the list marks its rows, in column 3; the row to click is searched by them,
    // and the edit field reports them as its rowIdentifier().
    constexpr int kCity = 94;
    constexpr int kKeywords = 91;
    const QString savedImages = Types::Eimagetypes;
    const bool savedOpen[] = {InfoListboxModul::ginfoisopen, InfoListboxModul::GiptcIsOpen};
    const int savedHeight = Masse::eb3h;
    Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    InfoListboxModul::ginfoisopen = false;
    InfoListboxModul::GiptcIsOpen = true;
    // Room enough for rows to be shown and clicked; the height check after the layout confirms it.
    Masse::eb3h = 400;
    m_layout.setAreaState(3, 1);
    UserDataRows::installWriters();
    // Answers the list's menu from a script, so the test needs nobody to pick an entry.
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installedChooser(chooser);
    RecordingAlertPresenter alerts;
    // A carriage return separates the entries, so City offers Rome and Oslo. Zero means the list
    // was saved.
    ASSERT_EQ(ListboxPopUpManager().MsaveMenu(QStringLiteral("City"), kCity, QStringLiteral("Rome\rOslo")), 0);
    ASSERT_EQ(ListboxPopUpManager().MsaveMenu(QStringLiteral("Keywords"), kKeywords, QStringLiteral("sea\rsky")), 0);

    // As at start: the field labels and every info area on a sort base of its own.
    const auto savedSorting = InfoListboxModul::EEsorting;
    InfoListboxModul::MinfoArrayRedimmer();
    InfoListboxModul::EEsorting.fill(0);
    InfoListboxModul::MInfoLIstboxOpen();
    class list* w = window();
    auto* field = qobject_cast<InfoEF*>(w->infoes());
    ASSERT_NE(field, nullptr);
    InfoListbox* t1 = w->t1();
    t1->MopenCloseSUB();
    qint64 ticks = 1000;
    // Each reading lies 1000 after the one before; the first gives 2000.
    t1->tickCount = [&] { return ticks += 1000; };   // no click is the second of a double-click
    w->show();
    // The click further down is worked out from the list's width, so the layout must have been
    // applied first.
    AreaOperations::MposAll(false, false, true);
    ASSERT_GT(t1->height(), 100);

    // City holds one value, so a pick replaces it: Paris becomes Rome or Oslo. Keywords collect:
    // boat and sky give "boat, sky". When the pick opens the field itself, the entry goes behind
    // the present values with a separator even where separatorAuto is 0.
    const struct {
        const char* name;
        int fieldId;
        const char* tag;
        QString before;
        bool openFirst;          // the field is open on the row
        bool selectAll;          // its whole text selected, else the caret at its end
        const char* typed;       // typed into the open field, which then loses the focus to the
                                 // click on the row's button (nullptr: it keeps the focus)
        int separatorAuto;
        QString entry;
        QString picked;          // the field's text after the pick
        QString written;         // what exiftool reads afterwards
    } cases[] = {
        {"the pick opens the field", kCity, "City", QStringLiteral("Paris"), false, false, nullptr, 0,
         QStringLiteral("Rome"), QStringLiteral("Rome"), QStringLiteral("Rome")},
        {"the pick replaces the open field's selection", kCity, "City", QStringLiteral("Paris"), true, true, nullptr, 0,
         QStringLiteral("Oslo"), QStringLiteral("Oslo"), QStringLiteral("Oslo")},
        {"a repeatable field's pick goes behind the separator", kKeywords, "Keywords", QStringLiteral("boat"), true,
         false, nullptr, 1, QStringLiteral("sky"), QStringLiteral("boat, sky"), QStringLiteral("boat, sky")},
        {"a repeatable field's pick opens the field with the values it adds to", kKeywords, "Keywords",
         QStringLiteral("Łódź, street, night"), false, false, nullptr, 1, QStringLiteral("sea"),
         QStringLiteral("Łódź, street, night, sea"), QStringLiteral("Łódź, street, night, sea")},
        {"also without the automatic separator", kKeywords, "Keywords", QStringLiteral("Łódź, street, night"), false,
         false, nullptr, 0, QStringLiteral("sea"), QStringLiteral("Łódź, street, night, sea"),
         QStringLiteral("Łódź, street, night, sea")},
        {"also when the click closed the field open on the row", kKeywords, "Keywords",
         QStringLiteral("Łódź, street, night"), true, false, ", rain", 0, QStringLiteral("sky"),
         QStringLiteral("Łódź, street, night, rain, sky"), QStringLiteral("Łódź, street, night, rain, sky")},
    };
    // Serves twice: it names the photo, and it is the number of menus the chooser must have shown
    // so far, one per case.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new photo for each case, so a value written by an earlier one cannot pass for the
        // result of a later one.
        const QString name = QStringLiteral("pick%1.jpg").arg(++n);
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(QColor(10, 90, 160));
        ASSERT_TRUE(image.save(workPath(name), "JPEG", 90));
        // The values are stored as UTF-8 and marked as such, because some hold Polish letters. The
        // -sep option splits the text at each comma and blank, so that keywords become separate
        // entries. Credit is a bystander: the later write must leave it alone.
        const Fixtures::ToolResult tagged = Fixtures::runTool(
            "exiftool", {"-q", "-overwrite_original", "-charset", "iptc=UTF8", "-IPTC:CodedCharacterSet=UTF8", "-sep", ", ",
                         QStringLiteral("-IPTC:%1=%2").arg(c.tag, c.before), "-IPTC:Credit=Kept", workPath(name)});
        ASSERT_EQ(tagged.exitCode, 0) << tagged.err.constData();
        const FolderItem photo = FolderItem::fromPath(workPath(name));
        Lan_IPTCproModul::iptcaddseparatorauto = c.separatorAuto;

        w->myXZelmoArr()->model().showItem(photo, QString(), 0);
        // The values, as the display's worker hands them over once it read the file.
        MetaData::readItem(photo, nullptr, 0, t1->metadata());
        // Builds on the metadata read just before, so it has to come after it; the row search
        // below depends on the result.
        t1->MinfoMetadata();
        ASSERT_EQ(t1->geditable(), "iptc");
        // -1 stands for a field that is not listed and ends the test below.
        int row = -1;
        for (int i = 0; i < t1->ListCount(); ++i) {
            if (t1->Cell(i, 3).toInt() == c.fieldId)
                row = i;
        }
        ASSERT_GE(row, 0);
        ASSERT_EQ(t1->Cell(row, 1), c.before);
        // Brings the row into view. A list may stop short of the wanted position near its end,
        // which is why the click subtracts the actual scroll position rather than taking the row
        // to be the topmost.
        t1->setScrollPosition(row);
        if (c.openFirst) {
            t1->openEditfield(row);
            ASSERT_EQ(field->rowIdentifier(), c.fieldId);
            const int length = int(field->Text().size());
            // For "Paris" this is start 0 and length 5, or the caret alone at 5.
            field->setSelection(c.selectAll ? 0 : length, c.selectAll ? length : 0);
        }
        // Has to be in place before the click, which asks the chooser at once.
        chooser.answerWithPath({c.entry});
        if (c.typed) {
            QTest::keyClicks(field->textEdit(), QString::fromLatin1(c.typed));
            // What the press on the button does first on a desktop: the list takes the focus.
            QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
            QApplication::sendEvent(field->textEdit(), &out);
            // The field has closed, but what was typed must not be lost: the expected text after
            // the pick contains "rain" in front of "sky".
            ASSERT_TRUE(field->isHidden());
        }
        // 25 px from the right edge lies on the row's pop-up button, and 5 px down is inside the
        // row. For a row two below the topmost, y is twice the row height plus 5.
        QTest::mouseClick(t1->viewport(), Qt::LeftButton, Qt::NoModifier, 
                          QPoint(t1->width() - 25, (row - t1->ScrollPosition()) * t1->DefaultRowHeight() + 5));
        ASSERT_EQ(chooser.showings().size(), std::size_t(n));
        // Whether the field was open, closed or closed by the click, it must now be open for the
        // clicked row.
        ASSERT_EQ(field->rowIdentifier(), c.fieldId);
        EXPECT_EQ(field->Text(), c.picked);

        // The two steps belong together: the cell, the alerts and the file are looked at only
        // after both.
        field->CloseField(true);
        emit field->hide();
        EXPECT_EQ(t1->Cell(row, 1), c.picked);
        EXPECT_TRUE(alerts.messages.isEmpty()) << alerts.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(alerts.alerts.isEmpty());
        // The -s3 option prints bare values, one line per tag, and exiftool joins list entries
        // with a comma and a blank. The third case thus reads "boat, sky", then "Kept".
        const Fixtures::ToolResult read = Fixtures::runTool(
            "exiftool", {"-s3", "-charset", "iptc=UTF8", QStringLiteral("-IPTC:%1").arg(c.tag), "-IPTC:Credit",
                         photo.path()});
        ASSERT_EQ(read.exitCode, 0) << read.err.constData();
        EXPECT_EQ(QString::fromUtf8(read.out), c.written + QStringLiteral("\nKept\n"));
    }

    // These settings are static and would otherwise carry over into later tests.
    Lan_IPTCproModul::iptcaddseparatorauto = 0;
    Types::Eimagetypes = savedImages;
    InfoListboxModul::ginfoisopen = savedOpen[0];
    InfoListboxModul::GiptcIsOpen = savedOpen[1];
    Masse::eb3h = savedHeight;
    InfoListboxModul::EEsorting = savedSorting;
    InfoListboxModul::currUserDataDisplay.clear();
}

TEST_F(AreaBindingsTest, TheEditFieldAndItsFrameHideTogetherAndTheFrameFollowsTheFieldsHeight)
{
    class list* w = window();
    auto* field = qobject_cast<InfoEF*>(w->infoes());
    ASSERT_NE(field, nullptr);
    ASSERT_NE(w->r(), nullptr);

    // The frame is 2 px higher than the field: 18 gives 20.
    emit field->setnewHeight(18);
    EXPECT_EQ(w->r()->height(), 20);

    // Two ways to the same end: the list's own call and the field's signal. InfoEF::hide is a
    // signal that hides QWidget's function of that name, so emitting it does nothing to the widget
    // by itself; whatever is connected to it must do the hiding.
    const std::function<void()> hides[] = {
        [&] { w->t1()->hideEditfield(); },
        [&] { emit field->hide(); },
    };
    for (const auto& hide : hides) {
        // Starting from the hidden state as well catches a handler that toggles instead of hiding.
        for (bool shownBefore : {true, false}) {
            field->setVisible(shownBefore);
            w->r()->setVisible(shownBefore);
            hide();
            // isHidden() reads the widget's own flag. isVisible() would also depend on the main
            // window, which this test does not show.
            EXPECT_TRUE(field->isHidden());
            EXPECT_TRUE(w->r()->isHidden());
        }
    }
}

TEST_F(AreaBindingsTest, TheTextAndCommentFieldsSwitchTheirEditItems)
{
    QMenuBar bar;
    QMenu* edit = bar.addMenu(QStringLiteral("Edit"));
    // All four start disabled, so an enabled one must have been switched on by a focus signal. The
    // object name is the key by which they are found.
    for (const char* name : {"editcut", "editcopy", "editpaste", "editselectall"}) {
        QAction* action = edit->addAction(QString::fromLatin1(name));
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(false);
    }
    // Works because addAction() makes the menu the parent of the action; a name not in the menu
    // would give a null pointer here.
    const auto on = [&](const char* name) { return edit->findChild<QAction*>(QString::fromLatin1(name))->isEnabled(); };
    // The bar is a local variable, so the registration is taken back before the test ends.
    ApplicationMenuBar::set(&bar);
    class list* w = window();
    auto* text = qobject_cast<TexteditClass*>(w->editT());
    ASSERT_NE(text, nullptr);
    ASSERT_NE(w->clipT(), nullptr);

    // The text view switches on just the two entries that leave the text unchanged; the comment
    // field, further down, switches on all four.
    emit text->Gotfocus();
    EXPECT_TRUE(on("editcopy"));
    EXPECT_TRUE(on("editselectall"));
    EXPECT_FALSE(on("editcut"));
    EXPECT_FALSE(on("editpaste"));
    emit text->LostFocus();
    EXPECT_FALSE(on("editcopy"));
    EXPECT_FALSE(on("editselectall"));
    emit w->clipT()->Gotfocus();
    for (const char* name : {"editcut", "editcopy", "editpaste", "editselectall"})
        EXPECT_TRUE(on(name)) << name;
    ApplicationMenuBar::set(nullptr);
}

TEST_F(AreaBindingsTest, AClickInTheImageViewEndsTheCommentsEditAndTabInFindTextLeadsToGoTo)
{
    class list* w = window();
    auto* view = qobject_cast<TembryScrollCanvas2*>(w->c1());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->HasZoomViewer());
    EXPECT_TRUE(view->CanMoveImagewithoutSpace());
    for (QWidget* shown : {static_cast<QWidget*>(view), static_cast<QWidget*>(w->clipT()), w->Hexh()})
        shown->show();
    // A disabled widget cannot take the focus, and neither can a hidden one, which is why
    // everything involved is shown as well.
    w->clipT()->setEnabled(true);
    for (QWidget* field : w->HexHf())
        field->show();
    w->show();
    w->activateWindow();
    // hasFocus() is true only in the active window, so the focus checks have to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    w->clipT()->editor()->setFocus();
    ASSERT_TRUE(w->clipT()->editor()->hasFocus());
    QTest::mouseClick(view, Qt::LeftButton);
    EXPECT_FALSE(w->clipT()->editor()->hasFocus());

    const auto hex = [&](int index) { return qobject_cast<TexteditClass*>(w->HexHf()[std::size_t(index)]); };
    ASSERT_NE(hex(3), nullptr);
    // Field 3 is the one whose Tab leads elsewhere, to field 1; fields 0, 2 and 4 stand for those
    // that keep the focus.
    for (int index : {0, 2, 4, 3}) {
        SCOPED_TRACE(index);
        hex(index)->editor()->setFocus();
        ASSERT_TRUE(hex(index)->editor()->hasFocus());
        // Character 9 is the Tab key. The answer is false for field 3 too, so only the focus tells
        // the cases apart.
        EXPECT_FALSE(hex(index)->onKeydown(QString(QChar(9))));
        EXPECT_EQ(QApplication::focusWidget(), hex(index == 3 ? 1 : index)->editor());
    }
}

// The layout gives the preview its height; the picture view keeps the bottom of it for its
// scroll bar and zoom panel, which sit right under it, inside the area.
TEST_F(AreaBindingsTest, TheLayoutLeavesRoomUnderThePictureViewForItsZoomPanel)
{
    PreviewControls previews;
    class list* w = window();
    auto* view = qobject_cast<TembryScrollCanvas2*>(w->c1());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->mcz(), nullptr);
    const int savedState = AreaLayoutModel::current().ezu2();
    const int savedHeight = Masse::eb2h;
    AreaLayoutModel::current().setEzu2(1);
    // The height of the whole preview area, which the picture view and the strip beneath it have
    // to share.
    Masse::eb2h = 200;
    w->show();
    view->show();
    AreaOperations::MposAll(false, false, true);
    const QRect area = view->geometry();
    const QRect panel = view->mcz()->panelWidget()->geometry();
    // QRect::bottom() is the last row inside, top + height - 1, so one more is the first row
    // beneath: neither a gap nor an overlap.
    EXPECT_EQ(panel.top(), area.bottom() + 1);
    // The view is shorter than the area by its bottom strip, yet getheight() still answers with
    // the full 200.
    EXPECT_EQ(area.height() + view->scrollbarwidthbottom(), Masse::eb2h);
    EXPECT_EQ(view->getheight(), Masse::eb2h);
    AreaLayoutModel::current().setEzu2(savedState);
    Masse::eb2h = savedHeight;
}

TEST_F(AreaBindingsTest, TheRenamePopUpPutsNameStringsIntoTheNameFieldOfASingleUnlockedItem)
{
    class list* w = window();
    auto* name = dynamic_cast<NameFieldStandIn*>(w->rena());
    auto* popup = dynamic_cast<RenamePopupStandIn*>(w->XXRenaPop());
    ASSERT_NE(name, nullptr);
    ASSERT_NE(popup, nullptr);
    // A callback that the window must have filled in; the calls below need it, so the test ends
    // here without it.
    ASSERT_TRUE(popup->EsetString);
    const QList<FolderItem> items = files({QStringLiteral("Holiday 2004.jpg"), QStringLiteral("b.txt"),
                                           QStringLiteral("c.txt")});
    const auto reset = [&](bool editing) {
        name->setVisible(editing);
        w->renacanvas()->setVisible(!editing);
        name->replaced.clear();
        name->stringParts.clear();
    };

    // No item set content: empty answers, nothing put in.
    reset(false);
    EXPECT_EQ(popup->EgetName(), QString());
    EXPECT_EQ(popup->EgetNameWoSuffix(), QString());
    // The answer is false in every case of this test, so what the call did has to be read from the
    // recordings, the beeps and which widget is shown.
    EXPECT_FALSE(popup->EsetString(QStringLiteral("Beach")));
    EXPECT_TRUE(name->isHidden());

    // One unlocked item: the field takes the canvas's place with the string as its name part.
    w->myXZelmoArr()->fill({items[0]});
    // The current item is named by its index in the set, here the only one.
    w->myXZelmoArr()->setCurri(0);
    EXPECT_EQ(popup->EgetName(), QStringLiteral("Holiday 2004.jpg"));
    EXPECT_EQ(popup->EgetNameWoSuffix(), QStringLiteral("Holiday 2004"));
    EXPECT_FALSE(popup->Renastate());
    EXPECT_EQ(popup->EgetString(), QString());   // not editing: no selection to offer
    EXPECT_FALSE(popup->EsetString(QStringLiteral("Beach")));
    EXPECT_FALSE(name->isHidden());
    EXPECT_TRUE(w->renacanvas()->isHidden());
    EXPECT_EQ(name->stringParts, QStringList{QStringLiteral("Beach")});
    // The state follows the field: false before the string was put in, true now that the field is
    // shown.
    EXPECT_TRUE(popup->Renastate());

    // While editing, the string takes the selection's place and the selection is offered.
    name->selection = QStringLiteral("2004");
    EXPECT_EQ(popup->EgetString(), QStringLiteral("2004"));
    EXPECT_FALSE(popup->EsetString(QStringLiteral("Summer")));
    // The same call as before, but with the field already open it goes through replaceSelection()
    // instead of setStringPart().
    EXPECT_EQ(name->replaced, QStringList{QStringLiteral("Summer")});

    // A locked item beeps and keeps the canvas.
    reset(false);
    // Zero means the lock was set. Without it, the next call would open the field as it did above.
    ASSERT_EQ(items[0].setLocked(true), 0);
    const int beeps = m_shell.beeps;
    EXPECT_FALSE(popup->EsetString(QStringLiteral("Beach")));
    EXPECT_EQ(m_shell.beeps, beeps + 1);
    EXPECT_TRUE(name->isHidden());
    EXPECT_FALSE(w->renacanvas()->isHidden());
    EXPECT_TRUE(name->stringParts.isEmpty());
    // Lifted again, so that the group case below cannot be turned down because of the lock.
    ASSERT_EQ(items[0].setLocked(false), 0);

    // A group shown as a group has no single name.
    w->myXZelmoArr()->fill(items);
    w->myXZelmoArr()->setGroupinfo(true);
    reset(false);
    EXPECT_EQ(popup->EgetName(), QString());
    EXPECT_EQ(popup->EgetNameWoSuffix(), QString());
    EXPECT_FALSE(popup->EsetString(QStringLiteral("Beach")));
    EXPECT_TRUE(name->isHidden());
    // Still the count from the locked item: a group is turned down silently.
    EXPECT_EQ(m_shell.beeps, beeps + 1);

    // After a batch rename the item is shown again.
    m_shell.take();
    popup->Ereloaditem();
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("MShowItemReload(kRperm)")});
    EXPECT_EQ(w->rena()->parentWidget(), w);
}

// A right-click into a text field of the main window opens that field's own menu and nothing
// else: the file command menu, with Delete under the pointer, belongs to the window's surface.
TEST_F(AreaBindingsTest, ARightClickInATextFieldOpensOnlyTheFieldsOwnMenu)
{
    StyledTextControls controls;
    // Takes the place of the fixture's factory before the window is asked for, because only this
    // one makes the styled text view.
    MainWindowControls::install(&controls);
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installedChooser(chooser);
    class list* w = window();
    int fileMenus = 0;
    // The handler is static, so the counting one is swapped in and the old one kept. The counter
    // refers to a local variable; the guard below therefore restores the old handler on every way
    // out, also when an ASSERT returns early.
    const auto savedMenu = std::exchange(ListEvents::contextMenu, [&](const QPoint&) { ++fileMenus; });
    const auto restore = qScopeGuard([&] { ListEvents::contextMenu = savedMenu; });
    w->show();
    QApplication::setActiveWindow(w);
    auto* comment = w->clipT();
    auto* info = qobject_cast<InfoEF*>(w->infoes());
    auto* plain = qobject_cast<TexteditClass*>(w->editT());
    auto* styled = qobject_cast<RtfEditField*>(w->wasteR());
    ASSERT_TRUE(comment && comment->textEdit() && info && plain && styled);

    const struct {
        const char* name;
        QWidget* field;
        QWidget* viewport;
    } cases[] = {
        {"the comment field", comment, comment->textEdit()->viewport()},
        {"the info list's edit field", info, info->textEdit()->viewport()},
        {"the plain text view", plain, plain->textEdit()->viewport()},
        {"the styled text view", styled, styled->viewport()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Above everything else, where the click can reach it.
        c.field->setGeometry(20, 40, 200, 80);
        c.field->setEnabled(true);
        c.field->show();
        // Raising the field alone would not do: a child stays beneath whatever covers its parent.
        // So each ancestor below the window is shown and raised too.
        for (QWidget* up = c.field; up != w; up = up->parentWidget()) {
            up->show();
            up->raise();
        }
        const QPoint at = c.viewport->rect().center();
        ASSERT_TRUE(c.viewport->isVisible());
        // Confirms that nothing lies over the field, so a real click at this point would reach its
        // viewport.
        ASSERT_EQ(w->childAt(c.viewport->mapTo(w, at)), c.viewport);

        fileMenus = 0;
        // A new one for each case, so that it reports this case's menus only.
        MenuWatch watch(chooser);
        // As the window system's press arrives: the press, then the menu request it makes.
        QTest::mousePress(c.viewport, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, c.viewport->mapToGlobal(at));
        QApplication::sendEvent(c.viewport, &request);
        QTest::mouseRelease(c.viewport, Qt::RightButton, Qt::NoModifier, at);
        // Waits until a menu has been recorded, since it may open only once the event loop runs; a
        // pop-up is then noticed by the watch's timer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.menus().isEmpty(); }));
        EXPECT_EQ(fileMenus, 0);
        const QStringList menus = watch.menus();
        EXPECT_EQ(menus.size(), 1) << menus.join(QLatin1Char('/')).toStdString();
        // value(0) gives an empty string for an empty list, so a missing menu fails the check
        // without an invalid access.
        EXPECT_TRUE(menus.value(0).contains(QStringLiteral("Copy"))) << menus.value(0).toStdString();
        // Out of the way of the next field, which is placed at the same spot.
        c.field->hide();
    }

    // The window's own surface keeps its file command menu.
    QPoint surface;
    // Searches from the bottom row up, every fourth pixel across, for a point that no child
    // covers. A null QPoint, (0, 0), means not found yet; starting x at 1 and ending y above 0
    // keeps a found point from looking like that.
    for (int y = w->height() - 1; y > 0 && surface.isNull(); --y) {
        for (int x = 1; x < w->width() && surface.isNull(); x += 4) {
            if (!w->childAt(x, y))
                surface = QPoint(x, y);
        }
    }
    ASSERT_FALSE(surface.isNull());
    fileMenus = 0;
    // Only the click is sent, with no menu request after it, so the window must answer the click
    // itself.
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, surface);
    EXPECT_EQ(fileMenus, 1);

    // So is a disabled field, which has no menu of its own.
    comment->show();
    // Shown again just before, as the loop above hid it; now only its being disabled sets it apart
    // from the first case.
    comment->setEnabled(false);
    QWidget* viewport = comment->textEdit()->viewport();
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, viewport->rect().center());
    // The counter was not reset: one from the surface and one from this click.
    EXPECT_EQ(fileMenus, 2);
}
