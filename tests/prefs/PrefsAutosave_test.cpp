#include "prefs/PrefsAutosave.h"

#include "prefs/TembryPrefs.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/Serving.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace {

// Stream positions (value n at index n - 1) of the settings the panel changes.
constexpr int kInfoWindowLeft = 16;
constexpr int kShowTipsValue = 47;
constexpr int kFirstHotKeysValue = 238;

// Controls that store their setting the moment they change, as the program's windows do, and
// a window that stores its frame when it closes.
class SettingsPanel : public QWidget {
public:
    SettingsPanel()
    {
        auto* layout = new QVBoxLayout(this);
        tips = new QCheckBox(QStringLiteral("Don't show again"), this);
        keys = new QLineEdit(this);
        layout->addWidget(tips);
        layout->addWidget(keys);
        connect(tips, &QCheckBox::toggled, this, [](bool on) { Masse::EShowTips = on ? 1 : 0; });
        connect(keys, &QLineEdit::textEdited, this, [](const QString& text) { Masse::ESH1 = text; });
    }

    QCheckBox* tips = nullptr;
    QLineEdit* keys = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        Masse::ew3x = 321;
        QWidget::closeEvent(event);
    }
};

class PrefsAutosaveTest : public SettingsTest {
protected:
    QString prefsPath() const
    {
        return m_home->configHome() + QStringLiteral("/Ostrel Preferences/Zelmo/PendrimoryPrefs2");
    }

    // The file as the outside reader finds it once it changed; empty when it did not.
    QJsonArray changedFile(const QByteArray& before)
    {
        if (!Serving::waitUntil([&] { return Fixtures::readFile(prefsPath()) != before; }))
            return {};
        const QList<QJsonArray> values = decodeWithScript({Fixtures::readFile(prefsPath())});
        return values.size() == 1 ? values.first() : QJsonArray();
    }

    static ino_t inodeOf(const QString& path)
    {
        struct stat info{};
        return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    }
};

// What the user changes is on disk soon after, with no quit: a crash then loses none of it.
TEST_F(PrefsAutosaveTest, WhatTheUserChangesReachesTheFileWithoutAQuit)
{
    const struct {
        const char* name;
        std::function<void(SettingsPanel&)> act;
        int value;
        QJsonValue expected;
    } cases[] = {
        {"a click on a check box", [](SettingsPanel& p) { QTest::mouseClick(p.tips, Qt::LeftButton); },
         kShowTipsValue, 1},
        {"a key typed into a field", [](SettingsPanel& p) { QTest::keyClicks(p.keys, QStringLiteral("7")); },
         kFirstHotKeysValue, QStringLiteral("7")},
        {"a window closed", [](SettingsPanel& p) { p.close(); }, kInfoWindowLeft, 321},
    };
    ASSERT_EQ(TembryPrefs().writePrefsFile(), 0);
    PrefsAutosave::shared().start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsPanel panel;
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        const QByteArray before = Fixtures::readFile(prefsPath());

        c.act(panel);

        const QJsonArray values = changedFile(before);
        ASSERT_EQ(values.size(), 342);
        EXPECT_EQ(values.at(c.value - 1), c.expected);
    }
}

// Before the settings were read, their zero values must not replace the user's file; and
// after the quit's write nothing follows it.
TEST_F(PrefsAutosaveTest, NothingIsWrittenBeforeTheStartOrAfterTheStop)
{
    Masse::EShowTips = 1;
    ASSERT_EQ(TembryPrefs().writePrefsFile(), 0);
    const QByteArray userFile = Fixtures::readFile(prefsPath());
    Masse::EShowTips = 0;
    SettingsPanel panel;
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    QTest::keyClicks(panel.keys, QStringLiteral("5"));
    EXPECT_FALSE(PrefsAutosave::shared().isArmed());
    EXPECT_EQ(PrefsAutosave::shared().writeNow(), 0);
    EXPECT_EQ(Fixtures::readFile(prefsPath()), userFile);

    PrefsAutosave::shared().start();
    PrefsAutosave::shared().stop();
    const QByteArray quitFile = Fixtures::readFile(prefsPath());
    QTest::keyClicks(panel.keys, QStringLiteral("6"));
    EXPECT_FALSE(PrefsAutosave::shared().isArmed());
    EXPECT_EQ(PrefsAutosave::shared().writeNow(), 0);
    EXPECT_EQ(Fixtures::readFile(prefsPath()), quitFile);
}

// A file that already holds the settings is left as it is, input that changes nothing writes
// nothing, and once looked at the saver sleeps until the next input.
TEST_F(PrefsAutosaveTest, AnUnchangedFileIsNotWrittenAgain)
{
    ASSERT_EQ(TembryPrefs().writePrefsFile(), 0);
    const ino_t written = inodeOf(prefsPath());
    PrefsAutosave::shared().start();
    EXPECT_EQ(inodeOf(prefsPath()), written);

    SettingsPanel panel;
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QTest::mouseClick(&panel, Qt::LeftButton);
    EXPECT_TRUE(PrefsAutosave::shared().isArmed());
    ASSERT_TRUE(Serving::waitUntil([] { return !PrefsAutosave::shared().isArmed(); }));
    EXPECT_EQ(inodeOf(prefsPath()), written);
}

// The file's syncs wait for the disk, for seconds on a busy machine: the window goes on
// answering while the write after a change waits, and the quit's write comes after it.
TEST_F(PrefsAutosaveTest, TheWindowGoesOnWhileAChangeIsWritten)
{
    std::mutex lock;
    std::condition_variable changed;
    bool writing = false;
    bool answered = false;
    bool answeredDuringTheWrite = false;
    PrefsAutosave::shared().setWrite([&](const TembryPrefs::Contents& contents) {
        std::unique_lock held(lock);
        writing = true;
        changed.notify_all();
        // A disk that takes its time, until the window has shown it still answers.
        answeredDuringTheWrite = changed.wait_for(held, std::chrono::seconds(10), [&] { return answered; });
        return TembryPrefs::writeContents(contents);
    });
    const auto ownWrite = qScopeGuard([] { PrefsAutosave::shared().setWrite({}); });
    ASSERT_EQ(TembryPrefs().writePrefsFile(), 0);
    const QByteArray before = Fixtures::readFile(prefsPath());
    PrefsAutosave::shared().start();
    SettingsPanel panel;
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    QTest::mouseClick(panel.tips, Qt::LeftButton);
    ASSERT_TRUE(Serving::waitUntil([&] {
        const std::lock_guard held(lock);
        return writing;
    }));
    bool turned = false;
    QTimer::singleShot(0, &panel, [&] { turned = true; });
    ASSERT_TRUE(Serving::waitUntil([&] { return turned; }));
    {
        const std::lock_guard held(lock);
        answered = true;
    }
    changed.notify_all();

    PrefsAutosave::shared().stop();
    EXPECT_TRUE(answeredDuringTheWrite);
    const QList<QJsonArray> values = decodeWithScript({Fixtures::readFile(prefsPath())});
    ASSERT_EQ(values.size(), 1);
    EXPECT_NE(Fixtures::readFile(prefsPath()), before);
    EXPECT_EQ(values.first().at(kShowTipsValue - 1), 1);
}

// A write that failed is not taken for done: the next change writes what the first one lost.
TEST_F(PrefsAutosaveTest, AChangeAWriteFailedOnIsWrittenWithTheNextOne)
{
    ASSERT_TRUE(Fixtures::makeFolder(prefsPath() + QStringLiteral("/in the way")));
    PrefsAutosave::shared().start();
    Masse::EShowTips = 1;
    EXPECT_NE(PrefsAutosave::shared().writeNow(), 0);

    ASSERT_TRUE(QDir(prefsPath()).removeRecursively());
    SettingsPanel panel;
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QTest::mouseClick(&panel, Qt::LeftButton);    // a click that changes nothing itself
    const QJsonArray values = changedFile({});
    ASSERT_EQ(values.size(), 342);
    EXPECT_EQ(values.at(kShowTipsValue - 1), 1);
}

}
