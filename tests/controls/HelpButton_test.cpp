/*
 * Clicks a HelpButton in a small window and checks which help page opens, how the button is drawn
 * and what the user is told without a help folder. The fixture writes the pages, points
 * ApplicationFolder at them and uses fakes that record what was opened. place() acts as the owning
 * window: its open handler sets the topic, so it has to be attached before the window is shown.
 */
#include "controls/HelpButton.h"
#include "controls/TembryThemes.h"

#include "foundation/ApplicationFolder.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeLauncher.h"
#include "desktop/WebBrowser.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A help folder in the temporary home stands for the application's.
class HelpButtonTest : public TempHomeTest {
protected:
    // The base class goes first because the paths below lie in its temporary home; TearDown runs
    // the other way round.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The themes are shared by the whole process, so they are created only if no earlier test
        // did, and TearDown leaves them in place.
        if (!TembryThemesModul::SThemes)
            TembryThemesModul::SThemes = std::make_unique<TembryThemes>();
        ASSERT_TRUE(QDir().mkpath(workPath(QStringLiteral("app/Help"))));
        ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("app/Help/index.htm")), "<html></html>"));
        ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("app/Help/fset.htm")), "<html></html>"));
        ApplicationFolder::setPathForTesting(workPath(QStringLiteral("app")));
        Launcher::install(&launcher);
    }
    void TearDown() override
    {
        // The launcher is a member of the fixture and dies with it, so the global registration has
        // to be taken back here.
        Launcher::install(nullptr);
        ApplicationFolder::setPathForTesting(QString());
        TempHomeTest::TearDown();
    }

    // The window owns the button as its child, so the returned pointer is good only as long as the
    // window lives. The button is 22 by 22, which makes (11, 11) its middle.
    HelpButton* place(QWidget& window, const QString& topic)
    {
        auto* button = new HelpButton(&window);
        button->setGeometry(10, 10, 22, 22);
        button->events.open = [button, topic, this] {
            openedAsType = button->ButtonType();
            button->setHs(topic);
        };
        window.resize(60, 40);
        window.show();
        return button;
    }

    // Every page opened, as the browser or the default application got it.
    QList<QUrl> pagesOpened() const
    {
        // Launcher paths are turned into file URLs, so that a test can count and compare pages
        // without knowing which way they went.
        QList<QUrl> pages = browser.opened;
        for (const QString& path : launcher.opened)
            pages << QUrl::fromLocalFile(path);
        return pages;
    }

    // A topic page goes to the browser, the start page to its default application.
    FakeWebBrowser browser;
    FakeLauncher launcher;
    int openedAsType = -1;
};

}

TEST_F(HelpButtonTest, OpensTheTopicsPageOrTheStartPage)
{
    const QString help = workPath(QStringLiteral("app/Help"));
    // The topic picks no file of its own: "44" opens fset.htm with the query Hilfe_44.htm, and
    // without a topic index.htm opens with no query.
    const struct {
        const char* name;
        QString topic;
        QString page;
        QString query;
    } cases[] = {
        {"preferences", QStringLiteral("00"), QStringLiteral("fset.htm"), QStringLiteral("Hilfe_00.htm")},
        {"pick-list editor", QStringLiteral("44"), QStringLiteral("fset.htm"), QStringLiteral("Hilfe_44.htm")},
        {"no topic: the start page", QString(), QStringLiteral("index.htm"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders belong to the fixture and outlast a round; without clearing, the second
        // case would count two pages.
        browser.opened.clear();
        launcher.opened.clear();
        QWidget window;
        HelpButton* button = place(window, c.topic);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(11, 11));
        const QList<QUrl> pages = pagesOpened();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages.first().toLocalFile(), QDir(help).filePath(c.page));
        EXPECT_EQ(pages.first().query(), c.query);
    }
}

TEST_F(HelpButtonTest, OpensAsARoundButtonAfterTheWindowsHandler)
{
    QWidget window;
    HelpButton* button = place(window, QStringLiteral("39"));
    // Holds the type the handler saw while it ran. That it ran at all shows in hs(), which only
    // the handler sets to "39".
    EXPECT_NE(openedAsType, 11);                 // the window's handler ran first
    EXPECT_EQ(button->ButtonType(), 11);
    EXPECT_TRUE(button->usetransBack());
    EXPECT_EQ(button->hs(), QStringLiteral("39"));
    // The round face is drawn: its outline is darker than the window around it.
    const QImage face = button->grab().toImage();
    int outline = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            outline += qGray(face.pixel(x, y)) < 190 ? 1 : 0;
    EXPECT_GT(outline, 20);
    EXPECT_GT(qGray(face.pixel(0, 0)), 190);         // the corners stay the window's
}

TEST_F(HelpButtonTest, WithoutAHelpIconTheButtonStillOpensHelp)
{
    // The theme names are settings of the whole process, so the test puts names back at its end
    // for those that run later.
    const QString savedTheme = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    QIcon::setFallbackThemeName(QStringLiteral("no-such-theme"));
    QWidget window;
    HelpButton* button = place(window, QStringLiteral("43"));
    // The program's own help picture, not a blank disc: its blue-grey fills the face's middle
    // around a light question mark.
    const QImage face = button->grab().toImage();
    // Counts over the 100 pixels in the middle of the face. A colour such as (90, 110, 130) is
    // blue-grey, as blue exceeds red by 40 and its value is 130; white counts as light.
    int blueGrey = 0;
    int light = 0;
    for (int y = 6; y < 16; ++y)
        for (int x = 6; x < 16; ++x) {
            const QColor c = face.pixelColor(x, y);
            blueGrey += c.blue() - c.red() > 20 && c.value() < 170 ? 1 : 0;
            light += c.value() > 200 ? 1 : 0;
        }
    EXPECT_GT(blueGrey, 20);
    EXPECT_GT(light, 3);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(11, 11));
    EXPECT_EQ(pagesOpened().size(), 1);
    QIcon::setThemeName(savedTheme);
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
}

TEST_F(HelpButtonTest, AMissingHelpFolderIsToldInsteadOfOpened)
{
    ASSERT_TRUE(QDir(workPath(QStringLiteral("app/Help"))).removeRecursively());
    RecordingAlertPresenter alerts;
    QWidget window;
    // A topic is set, so the alert shows that the folder is checked before a topic page is opened.
    HelpButton* button = place(window, QStringLiteral("12"));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(11, 11));
    EXPECT_TRUE(pagesOpened().isEmpty());
    EXPECT_EQ(alerts.messages, QStringList{QStringLiteral("The helpfolder could not be found.")});
}
