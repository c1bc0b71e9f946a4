#include "inspector/list.h"

#include "controls/CommentClass.h"
#include "controls/EinfoeRectangle.h"
#include "controls/TexteditClass.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListbox.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaOperations.h"
#include "inspector/ItemRowViews.h"
#include "inspector/MainWindowControls.h"
#include "inspector/PreviewControls.h"
#include "inspector/RenameRowViews.h"
#include "inspector/XZelmoArray.h"
#include "inspector/support/MainWindowFixture.h"
#include "metadata/Lan_IPTCproModul.h"
#include "platform/ApplicationMenuBar.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/ZoomPanelLink.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "windows/support/RecordingAppCommands.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Stands in for the renamer's name field: what the window puts into it.
class NameFieldStandIn : public QWidget, public NameField, public NameEditing {
public:
    using QWidget::QWidget;
    void mshowrena(const FolderItem&, int) override {}
    void mshowgroup(int, int) override {}
    QString SelText() const override { return selection; }
    void replaceSelection(const QString& text) override { replaced << text; }
    void setStringPart(const QString& name) override { stringParts << name; }

    QString selection;
    QStringList replaced;
    QStringList stringParts;
};

// Stands in for the rename pop-up: the window answers its events.
class RenamePopupStandIn : public QWidget, public RenamePopup {
public:
    using QWidget::QWidget;
};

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
        if (className == QLatin1String("HexHelperField"))
            return new TexteditClass(TexteditClass::Lines::Single, parent);
        return nullptr;
    }
};

class AreaShell : public RecordingAppCommands {
public:
    void MShowItemReload(const QString& kind) override { calls << QStringLiteral("MShowItemReload(") + kind + ')'; }
};

class AreaBindingsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_savedSeparator = Lan_IPTCproModul::EiptcSeparator;
        Lan_IPTCproModul::EiptcSeparator = QStringLiteral(", ");
        ZelmoGlobals::XXgroupinfo = false;
        MainWindowControls::install(&m_controls);
    }

    void TearDown() override
    {
        Lan_IPTCproModul::iptcaddseparatorauto = 0;
        Lan_IPTCproModul::EiptcSeparator = m_savedSeparator;
        MainWindowControls::install(nullptr);
        MainWindowTest::TearDown();
    }

    class list* window()
    {
        class list* w = list();
        w->myXZelmoArr->null();
        w->myXZelmoArr->setGroupinfo(false);
        return w;
    }

    QList<FolderItem> files(const QStringList& names)
    {
        QList<FolderItem> items;
        for (const QString& name : names) {
            const QString path = workPath(name);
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
    auto* field = qobject_cast<InfoEF*>(w->infoes);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(w->t1, nullptr);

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
        bool replace;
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
        field->currentrow = c.fieldRow;
        field->mylistbox = nullptr;
        field->SetText(c.old);
        field->setSelection(c.selStart < 0 ? int(c.old.size()) : c.selStart, c.selLength);
        field->fieldchanged = false;
        Lan_IPTCproModul::iptcaddseparatorauto = c.autoSeparator;

        EXPECT_EQ(w->t1->EsetTexttoexternal(c.text, c.row, c.replace), c.answer);
        EXPECT_EQ(field->Text(), c.result);
        EXPECT_EQ(field->SelStart(), c.insertion);
        EXPECT_EQ(field->SelLength(), 0);
        EXPECT_EQ(field->fieldchanged, c.changed);
        if (c.answer) {
            EXPECT_EQ(field->mylistbox.data(), w->t1);
        }
    }
}

TEST_F(AreaBindingsTest, TheEditFieldAndItsFrameHideTogetherAndTheFrameFollowsTheFieldsHeight)
{
    class list* w = window();
    auto* field = qobject_cast<InfoEF*>(w->infoes);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(w->r, nullptr);

    emit field->setnewHeight(18);
    EXPECT_EQ(w->r->height(), 20);

    const std::function<void()> hides[] = {
        [&] { w->t1->hideEditfield(); },
        [&] { emit field->hide(); },
    };
    for (const auto& hide : hides) {
        for (bool shownBefore : {true, false}) {
            field->setVisible(shownBefore);
            w->r->setVisible(shownBefore);
            hide();
            EXPECT_TRUE(field->isHidden());
            EXPECT_TRUE(w->r->isHidden());
        }
    }
}

TEST_F(AreaBindingsTest, TheTextAndCommentFieldsSwitchTheirEditItems)
{
    QMenuBar bar;
    QMenu* edit = bar.addMenu(QStringLiteral("Edit"));
    for (const char* name : {"editcut", "editcopy", "editpaste", "editselectall"}) {
        QAction* action = edit->addAction(QString::fromLatin1(name));
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(false);
    }
    const auto on = [&](const char* name) { return edit->findChild<QAction*>(QString::fromLatin1(name))->isEnabled(); };
    ApplicationMenuBar::set(&bar);
    class list* w = window();
    auto* text = qobject_cast<TexteditClass*>(w->editT);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(w->clipT, nullptr);

    emit text->Gotfocus();
    EXPECT_TRUE(on("editcopy"));
    EXPECT_TRUE(on("editselectall"));
    EXPECT_FALSE(on("editcut"));
    EXPECT_FALSE(on("editpaste"));
    emit text->LostFocus();
    EXPECT_FALSE(on("editcopy"));
    EXPECT_FALSE(on("editselectall"));
    emit w->clipT->Gotfocus();
    for (const char* name : {"editcut", "editcopy", "editpaste", "editselectall"})
        EXPECT_TRUE(on(name)) << name;
    ApplicationMenuBar::set(nullptr);
}

TEST_F(AreaBindingsTest, AClickInTheImageViewEndsTheCommentsEditAndTabInFindTextLeadsToGoTo)
{
    class list* w = window();
    auto* view = qobject_cast<TembryScrollCanvas2*>(w->c1);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->HasZoomViewer);
    EXPECT_TRUE(view->CanMoveImagewithoutSpace);
    for (QWidget* shown : {static_cast<QWidget*>(view), static_cast<QWidget*>(w->clipT), w->Hexh})
        shown->show();
    w->clipT->setEnabled(true);
    for (QWidget* field : w->HexHf)
        field->show();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    w->clipT->editor()->setFocus();
    ASSERT_TRUE(w->clipT->editor()->hasFocus());
    QTest::mouseClick(view, Qt::LeftButton);
    EXPECT_FALSE(w->clipT->editor()->hasFocus());

    const auto hex = [&](int index) { return qobject_cast<TexteditClass*>(w->HexHf[std::size_t(index)]); };
    ASSERT_NE(hex(3), nullptr);
    for (int index : {0, 2, 4, 3}) {
        SCOPED_TRACE(index);
        hex(index)->editor()->setFocus();
        ASSERT_TRUE(hex(index)->editor()->hasFocus());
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
    auto* view = qobject_cast<TembryScrollCanvas2*>(w->c1);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->mcz, nullptr);
    const int savedState = AreaLayoutModel::current().ezu2();
    const int savedHeight = Masse::eb2h;
    AreaLayoutModel::current().setEzu2(1);
    Masse::eb2h = 200;
    w->show();
    view->show();
    AreaOperations::MposAll(false, false, true);
    const QRect area = view->geometry();
    const QRect panel = view->mcz->panelWidget()->geometry();
    EXPECT_EQ(panel.top(), area.bottom() + 1);
    EXPECT_EQ(area.height() + view->scrollbarwidthbottom, Masse::eb2h);
    EXPECT_EQ(view->getheight(), Masse::eb2h);
    AreaLayoutModel::current().setEzu2(savedState);
    Masse::eb2h = savedHeight;
}

TEST_F(AreaBindingsTest, TheRenamePopUpPutsNameStringsIntoTheNameFieldOfASingleUnlockedItem)
{
    class list* w = window();
    auto* name = dynamic_cast<NameFieldStandIn*>(w->rena);
    auto* popup = dynamic_cast<RenamePopupStandIn*>(w->XXRenaPop);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->EsetString);
    const QList<FolderItem> items = files({QStringLiteral("Holiday 2004.jpg"), QStringLiteral("b.txt"),
                                           QStringLiteral("c.txt")});
    const auto reset = [&](bool editing) {
        name->setVisible(editing);
        w->renacanvas->setVisible(!editing);
        name->replaced.clear();
        name->stringParts.clear();
    };

    // No item set content: empty answers, nothing put in.
    reset(false);
    EXPECT_EQ(popup->EgetName(), QString());
    EXPECT_EQ(popup->EgetNameWoSuffix(), QString());
    EXPECT_FALSE(popup->EsetString(QStringLiteral("Beach")));
    EXPECT_TRUE(name->isHidden());

    // One unlocked item: the field takes the canvas's place with the string as its name part.
    w->myXZelmoArr->fill({items[0]});
    w->myXZelmoArr->setCurri(0);
    EXPECT_EQ(popup->EgetName(), QStringLiteral("Holiday 2004.jpg"));
    EXPECT_EQ(popup->EgetNameWoSuffix(), QStringLiteral("Holiday 2004"));
    EXPECT_FALSE(popup->Renastate());
    EXPECT_EQ(popup->EgetString(), QString());   // not editing: no selection to offer
    EXPECT_FALSE(popup->EsetString(QStringLiteral("Beach")));
    EXPECT_FALSE(name->isHidden());
    EXPECT_TRUE(w->renacanvas->isHidden());
    EXPECT_EQ(name->stringParts, QStringList{QStringLiteral("Beach")});
    EXPECT_TRUE(popup->Renastate());

    // While editing, the string takes the selection's place and the selection is offered.
    name->selection = QStringLiteral("2004");
    EXPECT_EQ(popup->EgetString(), QStringLiteral("2004"));
    EXPECT_FALSE(popup->EsetString(QStringLiteral("Summer")));
    EXPECT_EQ(name->replaced, QStringList{QStringLiteral("Summer")});

    // A locked item beeps and keeps the canvas.
    reset(false);
    ASSERT_EQ(items[0].setLocked(true), 0);
    const int beeps = m_shell.beeps;
    EXPECT_FALSE(popup->EsetString(QStringLiteral("Beach")));
    EXPECT_EQ(m_shell.beeps, beeps + 1);
    EXPECT_TRUE(name->isHidden());
    EXPECT_FALSE(w->renacanvas->isHidden());
    EXPECT_TRUE(name->stringParts.isEmpty());
    ASSERT_EQ(items[0].setLocked(false), 0);

    // A group shown as a group has no single name.
    w->myXZelmoArr->fill(items);
    w->myXZelmoArr->setGroupinfo(true);
    reset(false);
    EXPECT_EQ(popup->EgetName(), QString());
    EXPECT_EQ(popup->EgetNameWoSuffix(), QString());
    EXPECT_FALSE(popup->EsetString(QStringLiteral("Beach")));
    EXPECT_TRUE(name->isHidden());
    EXPECT_EQ(m_shell.beeps, beeps + 1);

    // After a batch rename the item is shown again.
    m_shell.take();
    popup->Ereloaditem();
    EXPECT_EQ(m_shell.take(), QStringList{QStringLiteral("MShowItemReload(kRperm)")});
    EXPECT_EQ(w->rena->parentWidget(), w);
}
