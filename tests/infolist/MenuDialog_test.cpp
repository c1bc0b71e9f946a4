#include "infolist/MenuDialog.h"

#include "controls/TexteditClass.h"
#include "infolist/MenuListbox.h"
#include "platform/AlertPresenter.h"
#include "platform/MenuChooser.h"
#include "platform/SystemBeep.h"
#include "settings/Masse.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString kCR(QChar(13));

// A file dragged over the window and dropped, as the window system delivers it.
void dropFile(QWidget& window, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
}

class MenuDialogTest : public TempHomeTest {
protected:
    void SetUp() override
    {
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
        QTimer::singleShot(0, &dialog, [&dialog, button] {
            dialog.findChild<QPushButton*>(QLatin1String(button))->click();
        });
        return dialog.MSelfshowmodal(text, 10, 10, true, fieldId, QStringLiteral("List"));
    }

    ScriptedMenuChooser chooser;
    MenuChooser::Installed installedChooser{chooser};
    RecordingAlertPresenter alerts;
    CountingBeep beep;
};

TEST_F(MenuDialogTest, OkAnswersTheViewsTextAndCancelTheTextGiven)
{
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
        Masse::EMenuAdvancedMenus = c.textView;
        MenuDialog dialog;
        EXPECT_EQ(runAndPress(dialog, c.given, 80, c.button), c.answer);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Modify Menu: List"));
    }
}

TEST_F(MenuDialogTest, SwitchingViewsCarriesTheTextOverAndIsRemembered)
{
    Masse::EMenuAdvancedMenus = true;
    MenuDialog dialog;
    dialog.prepare(QStringLiteral("A\r\rB"), 0, 0, true, 80, QStringLiteral("L"));
    dialog.sw->click();
    EXPECT_FALSE(Masse::EMenuAdvancedMenus);
    EXPECT_EQ(dialog.el->ListCount(), 2);
    EXPECT_TRUE(dialog.ed->isHidden());
    dialog.sw->click();
    EXPECT_TRUE(Masse::EMenuAdvancedMenus);
    EXPECT_EQ(dialog.getText(), QStringLiteral("A\rB\r"));
}

TEST_F(MenuDialogTest, TheFieldDecidesTheFileButtonAndTheHint)
{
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
        EXPECT_EQ(!dialog.add->isHidden(), c.add);
        EXPECT_EQ(!dialog.menu1->isHidden(), c.variables);
        EXPECT_EQ(dialog.st1->text(), c.hint);
    }
}

TEST_F(MenuDialogTest, VariablesGoWhereTheUserTypes)
{
    Masse::EMenuAdvancedMenus = true;
    MenuDialog dialog;
    dialog.prepare(QStringLiteral("a"), 0, 0, true, 80, QStringLiteral("L"));
    dialog.insertVariable(QStringLiteral("New submenu"));
    dialog.insertVariable(QStringLiteral("Return"));
    dialog.insertVariable(QStringLiteral("<$Folder Name>"));
    dialog.insertVariable(QString());   // a dismissed menu
    EXPECT_EQ(dialog.getText(),
              QStringLiteral("a<Sub Menu>Sub menu</Sub Menu>\r<Sub Menu End></Sub Menu End>\r<$Folder Name>"));

    // In the list view only a cell being edited takes a variable.
    Masse::EMenuAdvancedMenus = false;
    MenuDialog list;
    list.prepare(QStringLiteral("a"), 0, 0, true, 80, QStringLiteral("L"));
    list.insertVariable(QStringLiteral("<$Folder Name>"));
    EXPECT_EQ(beep.count, 1);
    list.plus->click();
    ASSERT_TRUE(list.el->HasActiveCell());
    list.insertVariable(QStringLiteral("<$Folder Name>"));
    EXPECT_EQ(list.getText(), QStringLiteral("a\r<$Folder Name>\r"));
}

TEST_F(MenuDialogTest, TheVariableMenuIsForTheFieldAndDisabledWithoutACellBeingEdited)
{
    MenuDialog dialog;
    dialog.prepare(QStringLiteral("a"), 0, 0, true, 2001, QStringLiteral("L"));
    chooser.answerWithPath({QStringLiteral("<$No Value>")});
    emit dialog.menu1->pressed();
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
    EXPECT_FALSE(dialog.minus->isEnabled());
    dialog.el->setListIndex(0);
    EXPECT_TRUE(dialog.minus->isEnabled());
    dialog.dup->click();       // a copy after a, selected
    dialog.subm->click();
    dialog.subme->click();
    dialog.el->setListIndex(3);
    dialog.minus->click();     // the end row goes, the submenu start above is selected
    EXPECT_EQ(dialog.el->ListIndex(), 2);
    EXPECT_EQ(dialog.getText(), QStringLiteral("a\ra\r<Sub Menu>Sub menu</Sub Menu>\rb\r"));
}

TEST_F(MenuDialogTest, TheWindowOpensNearThePointAndAtItsRememberedSize)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    {
        MenuDialog dialog;
        dialog.prepare(QString(), 100, 50, true, 80, QStringLiteral("L"));
        EXPECT_EQ(dialog.pos(), QPoint(116, 50));
        // Never stored: the design width, and the minimum height, two pixels over the design's.
        EXPECT_EQ(dialog.size(), QSize(341, 230));
    }
    {
        MenuDialog dialog;
        dialog.prepare(QString(), screen.width() - 10, screen.height() - 10, true, 80, QStringLiteral("L"));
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
    ASSERT_EQ(file.setMacCreator(QStringLiteral("ttxt")), 0);

    Masse::EMenuAdvancedMenus = true;
    MenuDialog text;
    text.prepare(QStringLiteral("first\r"), 0, 0, true, 2002, QStringLiteral("L"));
    text.maddtypecreator(file);
    const QStringList lines = text.getText().split(kCR);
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
    dropFile(busy, path);
    EXPECT_EQ(busy.getText(), QString());
}

}
