/*
 * Checks what the main window binds to the controls in its top area, with fakes standing in for
 * several control classes. FakeTopArea is installed as the maker of controls before a test first
 * calls list(), and the fakes it makes write the calls they get into its one shared log. The tests
 * then raise the controls' events themselves, by opening them, clicking them or calling their
 * handlers, and compare the log, the button properties or the shell's record of calls.
 */
#include "inspector/TopAreaControls.h"

#include "controls/TembryButton.h"
#include "infolist/InfoListShell.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemRowViews.h"
#include "inspector/MainWindowControls.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/support/MainWindowFixture.h"
#include "settings/Masse.h"
#include "settings/PermissionsModul.h"
#include "support/Fixtures.h"
#include "inspector/InspectorShell.h"
#include "text/TextShell.h"
#include "windows/WindowShell.h"
#include "windows/support/InstalledShell.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A control of a subsystem not built yet: raises the window's events as the real class will,
// and writes down what the window sets on it.
class FakeTopControl : public TembryButton, public TopAreaControl, public PermControl, public OpenerButton {
public:
    // The log is held by reference, so the FakeTopArea that owns it has to outlive every control
    // it made.
    FakeTopControl(QStringList& log, QWidget* parent)
        : TembryButton(parent)
        , m_log(log)
    {
    }
    // The flag is written as a number: false gives "PermPop setenabled 0" for a control named
    // PermPop.
    void setenabled(bool on) override { m_log << objectName() + QStringLiteral(" setenabled %1").arg(on); }
    void show(const FolderItem& item) override { m_log << objectName() + QStringLiteral(" show ") + item.Name(); }
    void showArr(const QList<FolderItem>& items) override
    {
        m_log << objectName() + QStringLiteral(" showArr %1").arg(items.size());
    }

protected:
    // The base class opens first, so what the window's opened handler sets comes after the
    // button's own opening and is not overwritten by it.
    void open() override
    {
        TembryButton::open();
        if (opened)
            opened();
    }

private:
    QStringList& m_log;
};

class FakeTopArea : public MainWindowControls {
public:
    // A listed class name gives a new fake owned by its parent widget, any other name gives null.
    // The index is ignored, so controls of one array share the log and are told apart there only
    // by object name.
    QWidget* make(const QString& className, int index, QWidget* parent) override
    {
        Q_UNUSED(index)
        static const QStringList classes{"Ficon", "icondropperintern", "XXIconFam", "TembryLSopener", "PermSuperSpot",
                                         "PermPopOwners", "PermPopPerms", "PermSetEnclosed", "PermCustom"};
        return classes.contains(className) ? new FakeTopControl(log, parent) : nullptr;
    }
    QStringList log;
};

// Records the two commands the bottom row's buttons send. Alerts are answered with 0 and beeps
// dropped, so neither can hold up a test.
class BottomRowShell : public InstalledShell<WindowShell, TextShell, InfoListShell, InspectorShell> {
public:
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    void beep() override {}
    void mshowabout() override { calls << QStringLiteral("about"); }
    void MShowPrefs() override { calls << QStringLiteral("prefs"); }
    QStringList calls;
};

class TopAreaBindingsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_unlocked = PermissionsModul::PermisUnlocked;
        // Has to come before the test's first list() call, since the window asks the installed
        // maker for its controls while it is being made.
        MainWindowControls::install(&m_made);
    }
    void TearDown() override
    {
        // The base fixture is torn down while the maker is still installed; only then are the
        // maker removed and the global unlock flag put back.
        MainWindowTest::TearDown();
        MainWindowControls::install(nullptr);
        PermissionsModul::PermisUnlocked = m_unlocked;
    }
    // Null when the control is not a fake, which is how the tests notice a class name the maker
    // did not recognise.
    static FakeTopControl* fake(QWidget* control) { return dynamic_cast<FakeTopControl*>(control); }
    // Press and release fall on the same point inside the control, so together they count as a
    // click.
    static void click(QWidget* control)
    {
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(3, 3));
    }

    FakeTopArea m_made;
    BottomRowShell m_shell;
    bool m_unlocked = false;
};

}

TEST_F(TopAreaBindingsTest, OpeningSetsStylesTooltipsAndTheUnlockState)
{
    // Set before the controls open, because the enabled state they are given on opening follows
    // this flag.
    PermissionsModul::PermisUnlocked = false;
    // The function list() hides the class of the same name, so the type needs the word "class" in
    // front.
    class list* window = list();
    for (QWidget* control : {window->ico(), window->icoB(), window->icoFam(), window->LSopener(), window->TembryLSopS(),
                             window->usersp(), window->PermsetEnc(), window->PermCust()})
        ASSERT_TRUE(fake(control)) << control->objectName().toStdString();
    // The element type is spelled out because the accessors return different pointer types, from
    // which a braced list cannot deduce one.
    for (QWidget* control : std::initializer_list<QWidget*>{window->cb3(), window->cb4(), window->cb5(), window->icoB(), window->LSopener(), window->TembryLSopS(),
                             window->usersp(), window->PermPop()[0], window->PermPop()[1], window->Permi()[0], window->Permi()[1],
                             window->Permi()[2], window->PermsetEnc()})
        qobject_cast<TembryButton*>(control)->ensureOpened();

    EXPECT_EQ(fake(window->icoB())->Balloonhelp(), QStringLiteral("Icon palette"));
    EXPECT_EQ(fake(window->LSopener())->ButtonType(), 5);
    EXPECT_TRUE(fake(window->LSopener())->drawpopupicon());
    EXPECT_EQ(fake(window->LSopener())->Balloonhelp(), QStringLiteral("Open with..."));
    EXPECT_EQ(fake(window->TembryLSopS())->ButtonType(), 3);
    EXPECT_EQ(fake(window->TembryLSopS())->Balloonhelp(), QStringLiteral("Open with..."));
    EXPECT_EQ(fake(window->usersp())->Balloonhelp(), QStringLiteral("Ownership & Permissions"));
    EXPECT_EQ(fake(window->PermsetEnc())->Caption(), QStringLiteral("Apply to enclosed items"));
    EXPECT_EQ(fake(window->PermsetEnc())->ButtonType(), 15);
    // The whole log is compared, so order and number count: two PermPop, three Permi and one
    // PermsetEnc, as opened above. A setenabled on the icon, opener or access controls would fail
    // here too.
    EXPECT_EQ(m_made.log, QStringList({"PermPop setenabled 0", "PermPop setenabled 0", "Permi setenabled 0",
                                       "Permi setenabled 0", "Permi setenabled 0", "PermsetEnc setenabled 0"}));

    EXPECT_EQ(window->cb3()->Caption(), QStringLiteral("About…"));
    EXPECT_EQ(window->cb3()->Balloonhelp(), QStringLiteral("About…"));
    EXPECT_EQ(window->cb3()->captioncolor(), QColor(80, 80, 80));
    EXPECT_EQ(window->cb3()->textsize(), 11);
    for (TembryButton* button : {window->cb3(), window->cb4(), window->cb5()})
        EXPECT_EQ(button->ButtonType(), 50);
    EXPECT_EQ(window->cb4()->Balloonhelp(), QStringLiteral("Help"));
    EXPECT_EQ(window->cb5()->Balloonhelp(), QStringLiteral("Preferences"));
    EXPECT_TRUE(window->cb4()->MaskIcon() && window->cb5()->MaskIcon() && window->cb4()->composite() && window->cb5()->composite());

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    click(window->cb3());
    click(window->cb5());
    EXPECT_EQ(m_shell.calls, QStringList({"about", "prefs"}));
}

TEST_F(TopAreaBindingsTest, AChangeMadeByAControlShowsTheItemAgainAtOnce)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("shown.txt"), "x"));
    const FolderItem shown = FolderItem::fromPath(workPath("shown.txt"));
    class list* window = list();
    window->myXZelmoArr()->setGroupinfo(false);
    window->myXZelmoArr()->fill({shown});
    // This first showing differs from the one in the loop only in its last argument; it leaves the
    // item already shown, so that the loop starts from an unchanged one.
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);

    // Nothing changed on disk: only the control's own reload request shows the item again.
    const struct {
        const char* name;
        QWidget* control;
        int shows;
    } cases[] = {
        {"the wide opener", window->LSopener(), 1},
        {"the small opener", window->TembryLSopS(), 1},
        {"the access spot", window->usersp(), 1},
        {"the owner pop-up", window->PermPop()[0], 1},
        {"the access pop-up of others", window->Permi()[2], 1},
        {"the user-defined sets", window->PermCust(), 1},
        // It changes the folder's own owner and mode too.
        {"apply to enclosed items", window->PermsetEnc(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count below belongs to this control's request alone.
        m_made.log.clear();
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
        EXPECT_TRUE(m_made.log.isEmpty()) << "an unchanged item is not shown again";
        // A control without a handler is not called; it then fails below with a count of 0 against
        // the expected 1.
        if (fake(c.control)->Ereloaditem)
            fake(c.control)->Ereloaditem();
        // The wide opener is the witness for every case, whichever control asked. Only entries
        // equal to the whole string count, so shows logged by other fakes do not add up, and a
        // second reload would give 2.
        EXPECT_EQ(m_made.log.count(QStringLiteral("LSopener show shown.txt")), c.shows);
    }
    // A press into the icon controls focuses the window and leaves the press to the control.
    for (QWidget* icon : {window->ico(), window->icoB(), window->icoFam()}) {
        // Stops the test before a handler that was never set would be called on the next line.
        ASSERT_TRUE(fake(icon)->mousedown);
        EXPECT_FALSE(fake(icon)->mousedown(4, 4));
    }
}
