#include "windows/Win.h"

#include "windows/support/WindowTest.h"

#include <QStringList>

class WinTitles : public WindowTest {};

TEST_F(WinTitles, FloatingTitlesAreComparedByTheirBase)
{
    const struct {
        const char* name;
        QStringList remembered;
        QString asked;
        bool floating;
    } cases[] = {
        {"plain title", {"History"}, "History", true},
        {"with the floating suffix", {"History"}, "History:Floating", true},
        {"text after any colon", {"Info"}, "Info:anything:else", true},
        {"other window", {"History"}, "Path", false},
        {"prefix only", {"Hist"}, "History", false},
        {"empty list", {}, "History", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Win::WinFloatingWindowsNames = c.remembered;
        EXPECT_EQ(Win::WinIsWindowfloating(c.asked), c.floating);
    }
}

TEST_F(WinTitles, RememberingATitleAgainDoesNotGrowTheStoredList)
{
    // Each opening of a floating window remembers its title again; the list is stored, so it
    // would grow from run to run.
    for (int opening = 0; opening < 3; ++opening) {
        Win::WinIsFloating(QStringLiteral("Info"));
        Win::WinIsFloating(QStringLiteral("Info:Floating"));
    }
    EXPECT_EQ(Win::WinFloatingWindowsNames, QStringList{QStringLiteral("Info")});
}

TEST_F(WinTitles, UnfloatingRemovesEveryEntryOfTheBaseTitle)
{
    // Lists stored by earlier versions may hold duplicates; one unfloating clears them all.
    Win::WinFloatingWindowsNames = {"Info", "Path", "Info", "History"};
    Win::WinIsNotFloating(QStringLiteral("Info:Floating"));
    EXPECT_EQ(Win::WinFloatingWindowsNames, (QStringList{"Path", "History"}));
    EXPECT_FALSE(Win::WinIsWindowfloating(QStringLiteral("Info")));
}
