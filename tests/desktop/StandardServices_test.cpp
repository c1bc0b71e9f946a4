#include "desktop/AlertPresenter.h"
#include "desktop/AppKeyTracker.h"
#include "desktop/BusyCursor.h"
#include "desktop/KeyTracker.h"
#include "processes/ProcessTable.h"
#include "multimedia/SoundOutput.h"
#include "multimedia/SystemBeep.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QStringList* g_console = nullptr;

void recordConsole(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_console)
        g_console->append(message);
}

// What the standard services write to the console while it lives.
class ConsoleCapture {
public:
    ConsoleCapture()
    {
        g_console = &lines;
        m_previous = qInstallMessageHandler(recordConsole);
    }
    ~ConsoleCapture()
    {
        qInstallMessageHandler(m_previous);
        g_console = nullptr;
    }
    QStringList lines;

private:
    QtMessageHandler m_previous = nullptr;
};

}

// A job process has no window system: the standard services must answer without one, never
// reaching for windows, the window system's beep or its cursor.
TEST(StandardServices, AnswerWithoutTheWindowSystem)
{
    ConsoleCapture console;
    SystemBeep::standard().beep();
    EXPECT_EQ(console.lines, QStringList{QStringLiteral("\a")});

    console.lines.clear();
    AlertRequest question;
    question.message = QStringLiteral("Replace \"a\"?");
    question.captions[0] = QStringLiteral("Replace");
    question.captions[1] = QStringLiteral("Stop");
    EXPECT_EQ(AlertPresenter::standard().ask(question), 0);   // not shown: nothing chosen
    AlertRequest longText;
    longText.kind = AlertRequest::Kind::LongText;
    longText.title = QStringLiteral("Report");
    longText.message = QStringLiteral("many lines");
    EXPECT_EQ(AlertPresenter::standard().ask(longText), 0);
    AlertPresenter::standard().inform(QStringLiteral("Done."));
    EXPECT_EQ(console.lines, (QStringList{QStringLiteral("Replace \"a\"?"), QStringLiteral("Report"),
                                          QStringLiteral("Done.")}));
    EXPECT_EQ(AlertPresenter::standard().focusWindow(), nullptr);

    // The window system's wait cursor is the window layer's to lift.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    EXPECT_EQ(BusyCursor::standard().lift(), -1);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();

    ProcessTable& processes = ProcessTable::standard();
    bool visible = false;
    EXPECT_TRUE(processes.isVisible(getpid(), visible));
    EXPECT_TRUE(visible);
    EXPECT_TRUE(processes.setVisible(getpid(), false));
    EXPECT_FALSE(processes.bringToFront(getpid()));
}

// Without the window system's answer the standard tracker takes the modifiers of the last input
// event the application saw.
TEST(StandardServices, KeyTrackerTakesTheModifiersOfTheLastInputEvent)
{
    AppKeyTracker tracker;
    QWidget widget;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier);
    QCoreApplication::sendEvent(&widget, &press);
    EXPECT_TRUE(tracker.shiftKey());
    EXPECT_TRUE(tracker.optionKey());
    EXPECT_FALSE(tracker.commandKey());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
    EXPECT_EQ(tracker.modifiers(), Qt::NoModifier);
}

// With no sound player on the path, a sound is the installed beep.
TEST(StandardServices, SoundWithoutAPlayerBeepsThroughTheInstalledBeep)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    CountingBeep beeps;
    SoundOutput::standard().play(QByteArray("RIFF"), 100);
    qputenv("PATH", path);
    EXPECT_EQ(beeps.count, 1);
}
