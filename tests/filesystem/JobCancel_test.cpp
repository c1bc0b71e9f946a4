#include "filesystem/CopyEngine.h"
#include "filesystem/TrashAndDelete.h"

#include "desktop/AppKeyTracker.h"
#include "platform/FakeTimerClock.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window that counts the keys that reach it.
class KeyWindow : public QWidget {
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++presses;
        QWidget::keyPressEvent(event);
    }
};

// The real tracker, with each cancel check standing for an item that takes 10 ms. At the
// 20th item a key is pressed: it waits in the queue as the window system's events do while
// a job holds the window thread, and only the job's own check can take it in.
class BusyKeyboard : public AppKeyTracker {
public:
    BusyKeyboard(FakeTimerClock& clock, QWidget& window, QKeyCombination press)
        : m_clock(clock), m_window(window), m_press(press)
    {
        install(this);
    }

    bool isKeyDown(int qtKey) const override
    {
        if (qtKey == Qt::Key_Escape) {   // asked once per check
            if (++m_checks == 20) {
                QCoreApplication::postEvent(&m_window, new QKeyEvent(QEvent::KeyPress, m_press.key(),
                                                                     m_press.keyboardModifiers()));
            }
            m_clock.advance(10);
        }
        return AppKeyTracker::isKeyDown(qtKey);
    }

private:
    FakeTimerClock& m_clock;
    QWidget& m_window;
    QKeyCombination m_press;
    mutable int m_checks = 0;
};

class JobCancelTest : public TempHomeTest {
protected:
    static constexpr int kItems = 30;

    QString name(int i) const { return QStringLiteral("item%1.txt").arg(i, 2, 10, QLatin1Char('0')); }
    QByteArray content(int i) const { return QByteArray("content of ") + QByteArray::number(i); }
};

}

// Escape or Command-period pressed while a long job holds the window thread stops the job at
// its next check; what the job had not reached is left as it was, and the key reaches no window.
TEST_F(JobCancelTest, AKeyPressedDuringAJobOnTheWindowThreadStopsIt)
{
    const auto copied = [this](int i) { return workPath(QStringLiteral("dst/") + name(i)); };
    const auto source = [this](int i) { return workPath(QStringLiteral("src/") + name(i)); };
    const struct {
        const char* name;
        QKeyCombination press;
        bool copy;
    } cases[] = {
        {"delete, Escape", QKeyCombination(Qt::Key_Escape), false},
        {"delete, Command-period", QKeyCombination(Qt::ControlModifier, Qt::Key_Period), false},
        {"copy, Escape", QKeyCombination(Qt::Key_Escape), true},
        {"copy, Command-period", QKeyCombination(Qt::ControlModifier, Qt::Key_Period), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(workPath("src")).removeRecursively();
        QDir(workPath("dst")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(workPath("dst")));
        QList<FolderItem> items;
        for (int i = 0; i < kItems; ++i) {
            ASSERT_TRUE(Fixtures::writeFile(source(i), content(i)));
            items.append(FolderItem::fromPath(source(i)));
        }

        FakeTimerClock clock;
        KeyWindow window;
        BusyKeyboard keyboard(clock, window, c.press);
        int result = 0;
        if (c.copy) {
            result = FolderitemExt::McopyToEXEC(FolderitemExt::kCopyInto, FolderItem::fromPath(workPath("dst")),
                                                items, false, 0);
        } else {
            FolderItem failed;
            result = FolderitemExt::FSDeleteDirectory(FolderItem::fromPath(workPath("src")), failed, false, false);
        }
        EXPECT_EQ(result, c.copy ? FolderitemExt::kUserCanceled : -1);
        EXPECT_EQ(window.presses, 0);

        // Some items were done before the press, the rest untouched.
        int done = 0;
        for (int i = 0; i < kItems; ++i) {
            const bool reached = c.copy ? QFileInfo::exists(copied(i)) : !QFileInfo::exists(source(i));
            if (reached) {
                ++done;
                if (c.copy) {
                    EXPECT_EQ(Fixtures::readFile(copied(i)), content(i)) << qPrintable(name(i));
                }
            } else {
                EXPECT_EQ(Fixtures::readFile(source(i)), content(i)) << qPrintable(name(i));
                EXPECT_FALSE(QFileInfo::exists(copied(i))) << qPrintable(name(i));
            }
        }
        EXPECT_GT(done, 0);
        EXPECT_LT(done, kItems);
        if (!c.copy) {
            EXPECT_TRUE(QFileInfo(workPath("src")).isDir());
        }
    }
}
