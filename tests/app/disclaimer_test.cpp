/*
 * Drives the licence window as a user would and checks what an answer leaves behind: the result of
 * showModal, the flag Masse::EfirstStart, the number of quit requests, and the flag after the
 * preferences are written and read again. The fixture points the application folder into a
 * temporary home and replaces the quit hook with a counter. runModal queues the answer first and
 * then enters the modal loop, which runs it.
 */
#include "app/disclaimer.h"

#include "controls/Pushbutton12p.h"
#include "foundation/ApplicationFolder.h"
#include "prefs/TembryPrefs.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class DisclaimerTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        Fixtures::makeFolder(workPath("app"));
        ApplicationFolder::setPathForTesting(workPath("app"));
        // The hook is static and captures this fixture, so TearDown has to clear it before the
        // fixture is gone.
        disclaimer::requestQuit = [this] { ++quitRequests; };
        Masse::EfirstStart = 0;
    }
    void TearDown() override
    {
        disclaimer::requestQuit = nullptr;
        ApplicationFolder::setPathForTesting(QString());
        TempHomeTest::TearDown();
    }

    // Shows the window modally and lets answer act on it once the modal loop runs.
    bool runModal(const std::function<void(disclaimer*)>& answer)
    {
        disclaimer* window = disclaimer::get();
        // The zero timer cannot fire before showModal turns its event loop. With the window as its
        // context, the answer is dropped if the window is deleted first.
        QTimer::singleShot(0, window, [window, answer] { answer(window); });
        return window->showModal();
    }

    int quitRequests = 0;
};

TEST_F(DisclaimerTest, AnswersSetTheFlagAndOnlyAgreeLetsTheStartGoOn)
{
    struct Case {
        const char* name;
        std::function<void(disclaimer*)> answer;
        bool agreed;
        int flag;
        int quits;
    };
    const Case cases[] = {
        {"Agree", [](disclaimer* w) { w->PushButton1->click(); }, true, 1, 0},
        {"Disagree", [](disclaimer* w) { w->PushButton2->click(); }, false, 0, 1},
        {"closed by the window manager", [](disclaimer* w) { w->close(); }, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quitRequests = 0;
        Masse::EfirstStart = 0;
        EXPECT_EQ(runModal(c.answer), c.agreed);
        EXPECT_EQ(Masse::EfirstStart, c.flag);
        EXPECT_EQ(quitRequests, c.quits);
        // No event loop runs between the cases, so the closed window's deferred deletion is
        // carried out by hand; otherwise get() could hand the next case the window just closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An answer given inside a loop of its own (a menu of the bar the window carries, an alert):
// the closed window is deleted there, before the licence's loop ends.
TEST_F(DisclaimerTest, AnAnswerFromANestedLoopIsKeptThoughTheWindowIsGone)
{
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "agree" : "disagree");
        Masse::EfirstStart = 0;
        const QPointer<disclaimer> window = disclaimer::get();
        const bool agreed = runModal([agree](disclaimer* w) {
            QEventLoop nested;
            QTimer::singleShot(0, &nested, [&] {
                (agree ? w->PushButton1 : w->PushButton2)->click();
                // Queued only after the click, so the nested loop turns once more and can carry
                // out the window's deferred deletion before it ends.
                QTimer::singleShot(0, &nested, &QEventLoop::quit);
            });
            nested.exec();
        });
        EXPECT_EQ(agreed, agree);
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(DisclaimerTest, AgreementSurvivesTheNextStartAndDisagreementDoesNot)
{
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "agree" : "disagree");
        Masse::EfirstStart = 0;
        runModal([agree](disclaimer* w) { (agree ? w->PushButton1 : w->PushButton2)->click(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());   // quitting writes the preferences

        // A value that is neither answer, so the check below passes only if reading the file
        // really sets the flag.
        Masse::EfirstStart = 7;
        TembryPrefs().AMreadPrefsFile();
        EXPECT_EQ(Masse::EfirstStart, agree ? 1 : 0);
    }
}

TEST_F(DisclaimerTest, ShowsTheRegionTextFromLibsOrItsOwnPlaceholder)
{
    {
        disclaimer window;
        EXPECT_EQ(window.e1->toPlainText(), "disclaimer");   // no Libs folder at all
        EXPECT_EQ(window.windowTitle(), "License");
        EXPECT_EQ(window.e1->font().pixelSize(), 9);   // pixels, like the other controls' text
    }
    ASSERT_TRUE(Fixtures::makeFolder(workPath("app/Libs")));
    ASSERT_TRUE(Fixtures::writeFile(workPath("app/Libs/DiscT_3"), "another region"));
    {
        disclaimer window;
        EXPECT_EQ(window.e1->toPlainText(), "disclaimer");   // region 0 has no text of its own
    }
    // The file separates its lines with CR, which the edit shows as line feeds.
    ASSERT_TRUE(Fixtures::writeFile(workPath("app/Libs/DiscT_0"), "Line one\rLine two"));
    disclaimer window;
    EXPECT_EQ(window.e1->toPlainText(), "Line one\nLine two");
}

}
