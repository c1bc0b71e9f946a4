#include "infolist/IPTCFieldProps.h"

#include "controls/Buttonclass.h"
#include "controls/TembryButton.h"
#include "controls/TembryPopUp.h"
#include "controls/radiobuttonclass.h"
#include "infolist/InfoListLinks.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/MetaInfoStatic.h"
#include "settings/Masse.h"
#include "windows/support/WindowTest.h"

#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// One screen whose menu bar is 25 pixels high.
const ScreenArea kScreen{QRect(0, 0, 1280, 800), QRect(0, 25, 1280, 775)};

class IPTCFieldPropsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WindowModul::EscreenSource = [] { return QList<ScreenArea>{kScreen}; };
        InfoListboxModul::MinfoArrayRedimmer();
        m_saved = {Masse::ew16x, Masse::ew16y, Masse::ew16w, Masse::ew16h, Masse::estat16};
        InfoListLinks::Mchangefield = nullptr;
    }
    void TearDown() override
    {
        closeWindow();
        InfoListLinks::Mchangefield = nullptr;
        Masse::ew16x = m_saved[0];
        Masse::ew16y = m_saved[1];
        Masse::ew16w = m_saved[2];
        Masse::ew16h = m_saved[3];
        Masse::estat16 = m_saved[4];
        WindowTest::TearDown();
    }
    static void closeWindow()
    {
        if (IPTCFieldProps* window = IPTCFieldProps::existing())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::array<int, 5> m_saved{};
};

}

// The stored corner is used unless the left is not positive (30) or the top lies within the
// menu bar (40); a title bar (20 above the content) that would still reach under the menu bar
// puts the window at the lost window's place, 10 and 30 into the free area. Closing stores the
// frame as the window stands and hands the state back.
TEST_F(IPTCFieldPropsTest, OpeningPlacesTheWindowAndClosingStoresItsFrame)
{
    const struct {
        const char* name;
        int left, top;
        QPoint expected;
    } cases[] = {
        {"stored corner", 200, 300, {200, 300}},
        {"nothing stored", 0, 0, {10, 55}},
        {"negative left", -15, 300, {30, 300}},
        {"top within the menu bar", 200, 10, {10, 55}},
        {"top at the menu bar's height", 200, 25, {10, 55}},
        {"title bar under the menu bar", 200, 44, {10, 55}},
        {"title bar just below the menu bar", 200, 45, {200, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::ew16x = c.left;
        Masse::ew16y = c.top;
        Masse::estat16 = 1;
        IPTCFieldProps::bringUp();
        IPTCFieldProps* window = IPTCFieldProps::existing();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->geometry().topLeft(), c.expected);
        EXPECT_EQ(window->size(), QSize(IPTCFieldProps::kWidth, IPTCFieldProps::kHeight));
        EXPECT_EQ(window->windowTitle(), "Field properties");
        EXPECT_EQ(window->status(), 1);
        window->setStatus(0);
        window->setGeometry(120, 140, 250, 330);
        closeWindow();
        EXPECT_EQ(IPTCFieldProps::existing(), nullptr);
        EXPECT_EQ(Masse::ew16x, 120);
        EXPECT_EQ(Masse::ew16y, 140);
        EXPECT_EQ(Masse::ew16w, 250);
        EXPECT_EQ(Masse::ew16h, 330);
        EXPECT_EQ(Masse::estat16, 0);
    }
}

// The info list reaches the window only while it is open; what it sends is explained there,
// a row of neither kind with the hint to click one.
TEST_F(IPTCFieldPropsTest, TheInfoListReachesTheWindowOnlyWhileItIsOpen)
{
    IPTCFieldProps::bringUp();
    IPTCFieldProps* window = IPTCFieldProps::existing();
    ASSERT_TRUE(InfoListLinks::Mchangefield);
    const struct {
        const char* name;
        int fieldId;
        QString label;
    } cases[] = {
        {"an IPTC field", 80, QStringLiteral("Caption")},
        {"a QuickTime field", 130, QStringLiteral("Name")},
        {"a standard row", 4, QStringLiteral("Created")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfoListLinks::Mchangefield(c.fieldId, c.label);
        EXPECT_EQ(window->infoC()->text(),
                  MetaInfoStatic::description(c.label, c.fieldId).replace(QChar(13), QChar(10)));
        EXPECT_EQ(window->infoC()->currfieldnum(), c.fieldId);
    }
    EXPECT_TRUE(window->infoC()->text().startsWith(QStringLiteral("Click on a Quicktime or IPTC field")));
    closeWindow();
    EXPECT_FALSE(InfoListLinks::Mchangefield);
}

// Enlarged, the window uncovers its rule controls; none of them takes a click, so no rule
// is marked and the field's rule stays as the info list set it.
TEST_F(IPTCFieldPropsTest, TheRuleControlsChangeNothing)
{
    using InfoListboxModul::EEIptcpropertyString;
    const QString rules = QStringLiteral("30000000000000000000000000000000000000000000000000");
    EEIptcpropertyString = rules;
    IPTCFieldProps::bringUp();
    IPTCFieldProps* window = IPTCFieldProps::existing();
    window->resize(320, 400);
    const QList<QWidget*> controls{window->TemplateProp()[0], window->TemplateProp()[1], window->TemplateProp()[2],
                                   window->TemplateProp()[3], window->pop(), window->up(), window->down(),
                                   window->PushButton1(), window->PopupArrow1()};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_FALSE(control->isEnabled());
        EXPECT_TRUE(control->isVisibleTo(window));
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    for (const radiobuttonclass* rule : window->TemplateProp())
        EXPECT_FALSE(rule->isChecked());
    EXPECT_EQ(EEIptcpropertyString, rules);
    EEIptcpropertyString.clear();
}
