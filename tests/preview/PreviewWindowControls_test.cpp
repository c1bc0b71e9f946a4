#include "preview/PreviewWindowControls.h"

#include "controls/EditfieldDragHelper.h"
#include "desktop/FakeFrontApplication.h"
#include "desktop/FakeKeyTracker.h"
#include "preview/PreviewWindowArrays.h"
#include "preview/list2.h"
#include "preview/quickprev.h"
#include "windows/WINResizer.h"
#include "preview/MPClass.h"
#include "preview/TembryScrollCanvas2.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QMap>
#include <QScrollBar>
#include <QSet>
#include <QTextEdit>

#include <QTextStream>

#include <functional>
#include <memory>

namespace {

using PreviewWindowControls::Entry;
using PreviewWindowControls::Kind;

// One line of the inventory: name, index, class, parent, place among the window's controls.
QString line(const Entry& e)
{
    return QStringLiteral("%1 %2 %3 %4 %5").arg(e.name).arg(e.index).arg(e.className, e.parent.isEmpty() ? QStringLiteral("-") : e.parent).arg(e.order);
}

class PreviewWindowControlsTest : public TempHomeTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(359, 238);
        set = PreviewWindowControls::build(window.get(), GetParam());
    }
    void TearDown() override
    {
        window.reset();
        TempHomeTest::TearDown();
    }
    std::unique_ptr<QWidget> window;
    PreviewWindowControls::ControlSet set;
};

// The controls as the window holds them are the table's rows, each once, in creation order.
TEST_P(PreviewWindowControlsTest, InventoryIsTheTableInCreationOrder)
{
    const QList<Entry> inventory = set.inventory();
    const QList<PreviewWindowControls::Row> rows = PreviewWindowControls::rows(GetParam());
    ASSERT_EQ(inventory.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(inventory[i].name, QString::fromLatin1(rows[i].name));
        EXPECT_EQ(inventory[i].index, rows[i].index);
        EXPECT_EQ(inventory[i].className, QString::fromLatin1(rows[i].className));
        EXPECT_EQ(inventory[i].parent, QString::fromLatin1(rows[i].parent));
        EXPECT_EQ(inventory[i].order, i);
    }
}

// What each container holds, by what the window's parts are for: the text bar its style
// buttons (there is no button 12), size field, font, case, size and colour controls; the hex
// panel its five fields, its buttons 2 to 5 and its check box; the cover, in the Preview
// window only, the grow box. Every other control lies in the window itself, and the cover,
// made last, lies above them all.
TEST_P(PreviewWindowControlsTest, EachContainerHoldsItsPart)
{
    using Keys = QSet<QString>;
    QMap<QString, Keys> held;
    Keys seen;
    for (const Entry& entry : set.inventory()) {
        const QString key = entry.index < 0 ? entry.name : entry.name + QLatin1Char(' ') + QString::number(entry.index);
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
        held[entry.parent].insert(key);
    }
    Keys textBar = {"EditField1", "SchriftMenue", "textbarcasechanger", "textsiz", "textbarcolor"};
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13})
        textBar.insert(QStringLiteral("ttbutt %1").arg(index));
    const Keys hexPanel = {"HexHf 0", "HexHf 1", "HexHf 2", "HexHf 3", "HexHf 4",
                           "Hexhb 2", "Hexhb 3", "Hexhb 4", "Hexhb 5", "Hexchecker1"};
    const bool torn = GetParam() == Kind::PreviewWindow;
    EXPECT_EQ(held.value(QStringLiteral("Tbar")), textBar);
    EXPECT_EQ(held.value(QStringLiteral("Hexh")), hexPanel);
    EXPECT_EQ(held.value(QStringLiteral("Abdecker")), (torn ? Keys{"resizer"} : Keys{}));
    EXPECT_EQ(held.keys(), (torn ? QStringList{"", "Abdecker", "Hexh", "Tbar"} : QStringList{"", "Hexh", "Tbar"}));
    for (const char* part : {"Tbar", "Hexh", "Abdecker", "c1", "heading 2", "HexEdit", "EditT", "titlecanvas"})
        EXPECT_TRUE(held.value(QString()).contains(QString::fromLatin1(part))) << part;
    EXPECT_EQ(set.inventory().last().name, QStringLiteral("Abdecker"));
}

TEST_P(PreviewWindowControlsTest, LookupByNameAndIndexNotByCreationOrder)
{
    struct Case {
        const char* name;
        int index;
        bool found;
    };
    const Case cases[] = {
        {"ttbutt", 0, true}, {"ttbutt", 11, true}, {"ttbutt", 12, false}, {"ttbutt", 13, true},
        {"ttbutt", 14, false}, {"HexHf", 0, true}, {"HexHf", 1, true}, {"HexHf", 4, true},
        {"Hexhb", 0, false}, {"Hexhb", 1, false}, {"Hexhb", 2, true}, {"Hexhb", 5, true},
        {"heading", 2, true}, {"heading", -1, false}, {"c1", -1, true}, {"c1", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        QWidget* control = set.find(QString::fromLatin1(c.name), c.index);
        EXPECT_EQ(control != nullptr, c.found);
        if (control) {
            EXPECT_EQ(control->objectName(), QString::fromLatin1(c.name));
            EXPECT_EQ(PreviewWindowControls::indexOf(control), c.index);
        }
    }
    // Array members carry their index as their role.
    ASSERT_NE(set.as<ttbutt>(QStringLiteral("ttbutt"), 13), nullptr);
    EXPECT_EQ(set.as<ttbutt>(QStringLiteral("ttbutt"), 13)->index, 13);
    EXPECT_EQ(set.as<ttbutt>(QStringLiteral("ttbutt"), 13)->text(), QStringLiteral("i"));
    EXPECT_EQ(set.as<HexHf>(QStringLiteral("HexHf"), 0)->index, 0);
    EXPECT_EQ(set.as<Hexhb>(QStringLiteral("Hexhb"), 4)->index, 4);
}

// The window's own stacking (its children's order) is the creation order, and a child lies
// inside its parent control at the table's window coordinates.
TEST_P(PreviewWindowControlsTest, StackingAndFramesFollowTheTable)
{
    QList<QWidget*> direct;
    for (QObject* child : window->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !PreviewWindowControls::classOf(widget).isEmpty())
            direct << widget;
    }
    QList<QWidget*> expected;
    for (const QPointer<QWidget>& control : set.controls) {
        if (control->parentWidget() == window.get())
            expected << control;
    }
    EXPECT_EQ(direct, expected);

    const QList<PreviewWindowControls::Row> rows = PreviewWindowControls::rows(GetParam());
    ASSERT_EQ(rows.size(), set.controls.size());
    for (int i = 0; i < rows.size(); ++i) {
        const PreviewWindowControls::Row& row = rows[i];
        SCOPED_TRACE(row.name);
        QWidget* control = set.controls[i];
        const QPoint inWindow = control->parentWidget() == window.get()
                                    ? control->pos()
                                    : control->parentWidget()->pos() + control->pos();
        EXPECT_EQ(QRect(inWindow, control->size()), QRect(row.x, row.y, row.width, row.height));
    }
}

// Right after creation the header strip is the only control that shows inside the design area:
// the bar and panel members are visible but lie in hidden parents, the cover lies outside.
TEST_P(PreviewWindowControlsTest, OnlyTheHeaderShowsAfterCreation)
{
    const QRect area(0, 0, 359, 238);
    QStringList shown;
    for (const QPointer<QWidget>& control : set.controls) {
        const QRect inWindow(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        if (control->isVisibleTo(window.get()) && inWindow.intersects(area))
            shown << control->objectName();
    }
    EXPECT_EQ(shown, QStringList{QStringLiteral("heading")});
    // Members of the text bar and the hex panel wait disabled for the views that drive them.
    for (const char* name : {"ttbutt", "Hexhb", "HexHf"}) {
        for (const QPointer<QWidget>& control : set.controls) {
            if (control->objectName() == QLatin1String(name))
                EXPECT_FALSE(control->isEnabled()) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothWindows, PreviewWindowControlsTest,
                         ::testing::Values(Kind::QuickPreview, Kind::PreviewWindow),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::QuickPreview ? "quickprev" : "list2";
                         });

TEST(PreviewWindowRows, TheTwoWindowsDifferInThePlayerAndTheGrowBoxOnly)
{
    const QList<PreviewWindowControls::Row> quick = PreviewWindowControls::rows(Kind::QuickPreview);
    const QList<PreviewWindowControls::Row> torn = PreviewWindowControls::rows(Kind::PreviewWindow);
    ASSERT_EQ(quick.size(), 48);
    ASSERT_EQ(torn.size(), 48);
    QStringList differing;
    for (int i = 0; i < quick.size(); ++i) {
        const auto& a = quick[i];
        const auto& b = torn[i];
        if (qstrcmp(a.parent, b.parent) != 0 || qstrcmp(a.wired, b.wired) != 0 || a.x != b.x || a.y != b.y
            || a.width != b.width || a.height != b.height || a.visible != b.visible || a.anchors != b.anchors)
            differing << QString::fromLatin1(a.name);
    }
    EXPECT_EQ(differing, (QStringList{QStringLiteral("mpp"), QStringLiteral("resizer")}));
    EXPECT_STREQ(quick[5].wired, "MouseExit,MouseMove,Open");
    EXPECT_STREQ(torn[5].wired, "Open");
}


// Tab typed in the text-search field sends the focus to the selection-length field; Tab in any
// other field is left to the field.
TEST_P(PreviewWindowControlsTest, TabInTheTextSearchFieldGoesToTheFirstField)
{
    window->show();
    for (int index = 0; index <= 4; ++index)
        set.as<HexHf>(QStringLiteral("HexHf"), index)->setEnabled(true);
    // The panel shows and takes input as the hex view shows it.
    set.find(QStringLiteral("Hexh"))->setEnabled(true);
    set.find(QStringLiteral("Hexh"))->show();
    set.find(QStringLiteral("HexHf"), 4)->show();
    window->activateWindow();
    for (int index : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(index);
        auto* field = set.as<HexHf>(QStringLiteral("HexHf"), index);
        auto* other = set.as<HexHf>(QStringLiteral("HexHf"), index == 2 ? 1 : 2);
        other->editor()->setFocus();
        EXPECT_FALSE(field->onKeydown(QStringLiteral("\t")));
        EXPECT_EQ(window->focusWidget() == set.as<HexHf>(QStringLiteral("HexHf"), 0)->editor(), index == 3);
        EXPECT_FALSE(field->onKeydown(QStringLiteral("a")));
    }
}

// The strip over the plain-text view drags only with Control and Shift held and the one front
// application it serves; it records the selection, else the whole text of a shown text view.
TEST(PreviewWindowDragOut, StartsOnlyForItsFrontApplicationWithTheText)
{
    QWidget window;
    window.resize(359, 238);
    auto* text = new QTextEdit(&window);
    text->setPlainText(QStringLiteral("alpha beta"));
    auto* strip = new QWidget(&window);
    strip->setGeometry(0, 34, 359, 188);
    EditfieldDragHelper helper(strip);
    window.show();

    FakeKeyTracker keys;
    FakeFrontApplication front;
    QList<QRect> drags;
    const auto saved = PreviewWindowControls::startDrag;
    PreviewWindowControls::startDrag = [&](QWidget* source, QRect outline) {
        EXPECT_EQ(source, strip);
        drags << outline;
    };

    // The keyboard's Control key is Qt's Meta modifier.
    const Qt::KeyboardModifiers kControl = Qt::MetaModifier;
    const Qt::KeyboardModifiers kControlShift = Qt::MetaModifier | Qt::ShiftModifier;
    struct Case {
        const char* what;
        Qt::KeyboardModifiers held;
        const char* creator;
        int selectFrom, selectLength;   // -1: no selection
        bool textShown;
        bool drags;
        const char* gtext;
    };
    const Case cases[] = {
        {"selection", kControlShift, "XPR3", 6, 4, true, true, "beta"},
        {"no selection", kControlShift, "XPR3", -1, 0, true, true, "alpha beta"},
        {"text view hidden", kControlShift, "XPR3", 6, 4, false, true, ""},
        {"Shift released", kControl, "XPR3", 6, 4, true, false, ""},
        {"Control released", Qt::ShiftModifier, "XPR3", 6, 4, true, false, ""},
        {"Command instead of Control", Qt::ControlModifier | Qt::ShiftModifier, "XPR3", 6, 4, true, false, ""},
        {"other front application", kControlShift, "MACS", 6, 4, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drags.clear();
        keys.setModifiers(c.held);
        front.bringToFront(QString::fromLatin1(c.creator), 4242);
        QTextCursor cursor = text->textCursor();
        cursor.clearSelection();
        if (c.selectFrom >= 0) {
            cursor.setPosition(c.selectFrom);
            cursor.setPosition(c.selectFrom + c.selectLength, QTextCursor::KeepAnchor);
        }
        text->setTextCursor(cursor);
        text->setVisible(c.textShown);
        helper.setGdragtype(0);
        QString gtext = QStringLiteral("left over");
        PreviewWindowControls::dragC_MouseDrag(strip, text, helper, gtext);
        EXPECT_EQ(gtext, QString::fromLatin1(c.gtext));
        EXPECT_EQ(drags.size(), c.drags ? 1 : 0);
        if (c.drags)
            EXPECT_EQ(drags.value(0), QRect(0, 34, 359, 188));
        EXPECT_EQ(helper.gdragtype(), c.drags ? 2 : 0);
    }
    PreviewWindowControls::startDrag = saved;
}


// The text floor's plain-text view, as a multi-line field of the edit-field base.
class TextViewMaker : public PreviewWindowClasses {
public:
    TextViewMaker() { install(this); }
    QWidget* make(const QString& className, int index, QWidget* parent) override
    {
        Q_UNUSED(index)
        if (className == QLatin1String("previewfieldclass"))
            return new TexteditClass(TexteditClass::Lines::Multi, parent);
        return nullptr;
    }
};

// The companion scroll bar spans the text's lines, counted from 0: on focus, on each change,
// and on each key from the text before the key; moving it scrolls the text.
TEST(PreviewWindowTextScroller, FollowsTheLinesOfTheTextView)
{
    TextViewMaker maker;
    QWidget window;
    window.resize(359, 238);
    const PreviewWindowControls::ControlSet set = PreviewWindowControls::build(&window, Kind::PreviewWindow);
    auto* text = set.as<TexteditClass>(QStringLiteral("EditT"));
    auto* scroller = set.as<QScrollBar>(QStringLiteral("ScrollBar1"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->maximum(), 100);

    emit text->Gotfocus();
    EXPECT_EQ(scroller->maximum(), 0);       // an empty text ends on line 0

    struct Case {
        const char* text;
        int lastLine;
    };
    const Case cases[] = {{"one", 0}, {"one\ntwo", 1}, {"one\ntwo\n", 2}, {"a\n\n\nb", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->setString(QString::fromLatin1(c.text));
        EXPECT_EQ(scroller->maximum(), c.lastLine);
    }
    // A key sees the text before it; the change it makes raises the range after.
    text->setString(QStringLiteral("one"));
    scroller->setMaximum(100);
    EXPECT_FALSE(text->onKeydown(QStringLiteral("\r")));
    EXPECT_EQ(scroller->maximum(), 0);
    text->setString(QStringLiteral("one\n"));
    EXPECT_EQ(scroller->maximum(), 1);

    // Moving the bar scrolls the shown text.
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QString::number(i);
    text->setString(lines.join(QLatin1Char('\n')));
    window.show();
    text->show();
    QApplication::processEvents();
    scroller->setValue(7);
    EXPECT_EQ(text->scrollPosition(), 7);
}


// The windows themselves hold the set, found again from the window by their classes, and
// their members point at its controls.
TEST(PreviewWindowInventory, BothWindowsHoldTheSetInCreationOrder)
{
    TempHome home;
    struct Case {
        const char* what;
        std::function<PreviewWindow*()> make;
        Kind kind;
    };
    const Case cases[] = {
        {"quickprev", [] { return static_cast<PreviewWindow*>(new quickprev()); }, Kind::QuickPreview},
        {"list2", [] { return static_cast<PreviewWindow*>(new list2()); }, Kind::PreviewWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PreviewWindow> window(c.make());
        const PreviewWindowControls::ControlSet set = PreviewWindowControls::controlsOf(window.get());
        // The same controls as the table builds into a bare window.
        QWidget bare;
        QStringList built;
        for (const Entry& entry : PreviewWindowControls::build(&bare, c.kind).inventory())
            built << line(entry);
        QStringList got;
        for (const Entry& entry : set.inventory())
            got << line(entry);
        EXPECT_EQ(got, built);
        EXPECT_EQ(static_cast<QWidget*>(window->c1()), set.find(QStringLiteral("c1")));
        EXPECT_EQ(static_cast<QWidget*>(window->mpp()), set.find(QStringLiteral("mpp")));
        EXPECT_EQ(window->EditT(), set.find(QStringLiteral("EditT")));
        EXPECT_EQ(window->HexScroll(), set.find(QStringLiteral("HexScroll")));
        EXPECT_EQ(static_cast<QWidget*>(window->resizer()), set.find(QStringLiteral("resizer")));
        EXPECT_EQ(window->heading(), set.find(QStringLiteral("heading"), 2));
        EXPECT_EQ(set.find(QStringLiteral("ttbutt"), 12), nullptr);
        // The picture view opened with every control made: it pans with a plain drag.
        EXPECT_TRUE(window->c1()->HasZoomViewer());
        EXPECT_TRUE(window->c1()->CanMoveImagewithoutSpace());
    }
}

}
