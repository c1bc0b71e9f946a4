#include "app/App.h"

#include "inspector/AreaBarDragging.h"
#include "inspector/list.h"
#include "platform/FakeTimerClock.h"
#include "platform/FakeWindowLevels.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "support/Fixtures.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// Stream positions (value n at index n - 1) of the area settings.
constexpr int kInfoWindowLeft = 16;
constexpr int kInfoWindowTop = 17;
constexpr int kCommentWindowLeft = 21;
constexpr int kPreviewState = 23;
constexpr int kInfoState = 24;
constexpr int kCommentState = 25;

class AreaTearOffPrefsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        WindowLevels::install(&m_levels);
        WindowModul::EscreenSource = [] {
            return QList<ScreenArea>{{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}};
        };
        App::requestQuit = [] {};
        App::vnull = false;
        App::EFinalQuit = false;
    }

    void TearDown() override
    {
        delete existingList();
        App::EFinalQuit = false;
        App::requestQuit = {};
        WindowModul::EscreenSource = {};
        WindowLevels::install(nullptr);
        SettingsTest::TearDown();
    }

    static AreaBarDragging* barOf(class list* window, int index)
    {
        QWidget* bar = window->wdrag[static_cast<std::size_t>(index)];
        return bar ? bar->findChild<AreaBarDragging*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    QString prefsPath() const
    {
        return m_home->configHome() + QStringLiteral("/Ostrel Preferences/Zelmo/PendrimoryPrefs2");
    }

    FakeWindowLevels m_levels;
    FakeTimerClock m_clock;
};

TEST_F(AreaTearOffPrefsTest, TornOffAreasAndWhereTheirWindowsOpenAreInThePreferencesAfterQuit)
{
    Masse::ezu2 = 1;
    Masse::ezu3 = 1;
    Masse::ezu4 = 0;
    Masse::ew3w = 240;
    Masse::ew3h = 210;
    class list* window = list();
    WindowParking::moveWindow(window, 100, 100);

    // The info area's handle dropped at (600, 300), right of the window.
    AreaBarDragging* info = barOf(window, 3);
    ASSERT_NE(info, nullptr);
    QWidget* bar = window->wdrag[3];
    const QPoint handle(bar->width() - 20, 8);
    info->mouseDown(handle, bar->mapToGlobal(handle));
    info->mouseDrag(bar->mapFromGlobal(QPoint(600, 300)), QPoint(600, 300));
    info->mouseUp(bar->mapFromGlobal(QPoint(600, 300)), QPoint(600, 300));
    // The comment area opened in its window by its bar's window button.
    AreaBarDragging* comment = barOf(window, 4);
    ASSERT_NE(comment, nullptr);
    const QPoint button(window->wdrag[4]->width() - 40, 8);
    comment->mouseDown(button, window->wdrag[4]->mapToGlobal(button));
    comment->mouseUp(button, window->wdrag[4]->mapToGlobal(button));

    App::finalQuit();
    App::MQuit();

    const QList<QJsonArray> values = decodeWithScript({Fixtures::readFile(prefsPath())});
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].at(kInfoWindowLeft - 1).toInt(), 588);
    EXPECT_EQ(values[0].at(kInfoWindowTop - 1).toInt(), 312);
    EXPECT_EQ(values[0].at(kCommentWindowLeft - 1).toInt(), 0);    // never dropped anywhere
    EXPECT_EQ(values[0].at(kPreviewState - 1).toInt(), 1);
    EXPECT_EQ(values[0].at(kInfoState - 1).toInt(), 2);
    EXPECT_EQ(values[0].at(kCommentState - 1).toInt(), 2);
}

}
