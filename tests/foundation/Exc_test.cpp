/*
 * Hands exceptions of several classes to the loggers Exc::MR and Exc::Merrr and checks the lines
 * they send to the console and to log files. LoggingFixture brings m_console, which holds the
 * console lines, and the setters for debug folder and version that decide whether a file is
 * written. tagCases() feeds both loggers the same exceptions. Further tests cover the logs'
 * creator code, size limit and place, the cursor during logging, the build stages and a FIFO where
 * a log belongs. Loops that count lines clear m_console per case, since lines add up.
 */
#include "foundation/Exc.h"

#include "foundation/NilObjectException.h"
#include "foundation/StackOverflowException.h"
#include "foundation/TypeMismatchException.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/globalrunning.h"
#include "foundation/support/LoggingFixture.h"
#include "desktop/AppBusyCursor.h"
#include "platform/DebugConsole.h"
#include "items/FolderItem.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/LoggedExceptions.h"

#include <QCursor>
#include <QGuiApplication>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <any>
#include <functional>
#include <string_view>

#include <sys/stat.h>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace {

// Gives the exception pointer the loggers take. The throw goes by the static type E, so the
// argument has to be of the very class the case is about; passed as its base, it would lose the
// derived class.
template <typename E>
std::exception_ptr caught(E error)
{
    try {
        throw error;
    } catch (...) {
        return std::current_exception();
    }
}

// The any holds an int, so asking it for a QString throws std::bad_any_cast. That class derives
// from std::bad_cast, and the loggers must give it the tag of its base.
std::exception_ptr badAnyCast()
{
    try {
        std::any value = 1;
        (void)std::any_cast<QString>(value);
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

// The date as an English system writes it (M/d/yy), made without the code under test.
QString englishShortDate()
{
    const QDate today = QDate::currentDate();
    // Month and day stand without leading zeros, the year as two digits: 7 March 2005 is 3/7/05.
    return QStringLiteral("%1/%2/%3").arg(today.month()).arg(today.day()).arg(today.year() % 100, 2, 10, QLatin1Char('0'));
}

// The loggers spell some tags differently: a stack overflow is " SO•••••Error" for MR and
// "StackOverflow•••••" for Merrr. Other classes, a thrown int and a null pointer get "Pendrimory"
// from MR and an empty tag from Merrr.
struct TagCase {
    const char* name;
    std::exception_ptr error;
    QString loggerTag;
    QString parameterTag;
};

std::vector<TagCase> tagCases()
{
    return {
        {"index out of bounds", caught(std::out_of_range("index")), QStringLiteral(" oOB•••••Error"), QStringLiteral("oOB•••••")},
        {"nil object", caught(NilObjectException()), QStringLiteral(" Nil•••••Error"), QStringLiteral("Nil•••••")},
        {"stack overflow", caught(StackOverflowException()), QStringLiteral(" SO•••••Error"), QStringLiteral("StackOverflow•••••")},
        {"type mismatch", caught(TypeMismatchException()), QStringLiteral(" TM•••••Error"), QStringLiteral("TypeMismatch•••••")},
        {"illegal cast", caught(std::bad_cast()), QStringLiteral(" IC•••••Error"), QStringLiteral("IllegalCast•••••")},
        {"illegal cast by inheritance", badAnyCast(), QStringLiteral(" IC•••••Error"), QStringLiteral("IllegalCast•••••")},
        {"other class", caught(std::runtime_error("other")), QStringLiteral("Pendrimory"), QString()},
        {"not an exception class", caught(42), QStringLiteral("Pendrimory"), QString()},
        {"no exception", std::exception_ptr(), QStringLiteral("Pendrimory"), QString()},
    };
}

// Every case hands the loggers exceptions of its own.
class ExcTest : public LoggingFixture {
protected:
    const ExpectedExceptions m_expected;
};

TEST_F(ExcTest, LogLineCarriesTheTagOfTheExceptionClass)
{
    setDebugFolder(true);
    for (const TagCase& c : tagCases()) {
        SCOPED_TRACE(c.name);
        m_console.clear();
        QFile::remove(appFile(QStringLiteral("ExceptionsLog")));
        Exc::MR(c.error, QStringLiteral("SidecarWrite"));
        ASSERT_EQ(m_console.size(), 1);
        // The fixed part is escaped and the whole anchored, so extra text before or after it
        // fails. The time is matched by its shape because the clock moves on, and the space before
        // AM or PM may be missing.
        const QRegularExpression shape(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(c.loggerTag + QStringLiteral(" occured in method SidecarWrite at ")
                                       + englishShortDate() + QStringLiteral(" -  "))
            + QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}\\s?[AP]M")));
        EXPECT_TRUE(shape.match(m_console.first()).hasMatch()) << m_console.first().toStdString();
        EXPECT_EQ(Fixtures::readFile(appFile(QStringLiteral("ExceptionsLog"))),
                  m_console.first().toUtf8() + '\n');
    }
}

TEST_F(ExcTest, LogFilesCarryTheirCreatorCode)
{
    setDebugFolder(true);
    setVersion(QStringLiteral("Development"), QStringLiteral("1"));
    const struct {
        const char* name;
        QString file;
        const char* oldCreator;   // nullptr: no file yet
    } cases[] = {
        {"new exceptions log", QStringLiteral("ExceptionsLog"), nullptr},
        {"exceptions log of another creator", QStringLiteral("ExceptionsLog"), "ttxt"},
        {"new parameter log", QStringLiteral("ZelmoLog"), nullptr},
        {"parameter log of another creator", QStringLiteral("ZelmoLog"), "ttxt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem log = FolderItem::fromPath(appFile(c.file));
        QFile::remove(appFile(c.file));
        // The "._" file is the AppleDouble companion, where a file's Mac metadata can be kept;
        // left over, it could pass an earlier case's creator off as new.
        QFile::remove(appFile(QStringLiteral("._") + c.file));
        if (c.oldCreator != nullptr) {
            ASSERT_TRUE(Fixtures::writeFile(appFile(c.file), "old\n"));
            ASSERT_EQ(log.setMacCreator(QLatin1String(c.oldCreator)), 0);
        }
        if (c.file == QLatin1String("ExceptionsLog"))
            Exc::MR(caught(std::runtime_error("x")), QStringLiteral("Creator"));
        else
            Exc::Merrr(caught(std::runtime_error("x")), QStringLiteral("Creator"), QStringLiteral("p"));
        // Expected for new and existing logs alike: an old "ttxt" has to be replaced.
        EXPECT_EQ(log.MacCreator(), QStringLiteral("R*ch"));
    }
}

TEST_F(ExcTest, BusyCursorStepsAsideWhileTheLineIsWritten)
{
    AppBusyCursor cursor;   // the program's, installed at start
    BusyCursor::install(&cursor);
    const struct {
        const char* name;
        Qt::CursorShape shown;
        Qt::CursorShape whileLogging;
    } cases[] = {
        {"wait cursor", Qt::WaitCursor, Qt::ArrowCursor},
        {"busy cursor", Qt::BusyCursor, Qt::ArrowCursor},
        {"a cursor of some tool stays", Qt::CrossCursor, Qt::CrossCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects BlankCursor, so it shows up if the sink was not called.
        Qt::CursorShape seen = Qt::BlankCursor;
        // The sink runs while the line is being written, so it sees the cursor from inside the
        // logger. No override cursor counts as the arrow, which accepts either way of stepping
        // aside.
        DebugConsole::setSinkForTesting([&seen](const QString&) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            seen = cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
        });
        QGuiApplication::setOverrideCursor(QCursor(c.shown));
        Exc::MR(caught(std::runtime_error("x")), QStringLiteral("Busy"));
        EXPECT_EQ(seen, c.whileLogging);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), c.shown);
        QGuiApplication::restoreOverrideCursor();
        // Taking off the cursor set above must leave none: the logger may not leave an extra one
        // on the stack.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ExcTest, ReleaseBuildWritesTheConsoleLineAndNoFile)
{
    Exc::MR(caught(std::runtime_error("x")), QStringLiteral("Quiet"));
    ASSERT_EQ(m_console.size(), 1);
    EXPECT_TRUE(m_console.first().startsWith(QStringLiteral("Pendrimory occured in method Quiet at ")));
    // The line must not land in the support folder either, which serves when the application
    // folder cannot take the log.
    EXPECT_FALSE(QFileInfo::exists(appFile(QStringLiteral("ExceptionsLog"))));
    EXPECT_FALSE(QFileInfo::exists(ApplicationFolder::supportFolder() + QStringLiteral("/ExceptionsLog")));
}

TEST_F(ExcTest, PrereleaseLevelOneSwitchesTheFileOn)
{
    // No debug folder is set here: the prerelease level alone turns the file on.
    setVersion(QStringLiteral("Development"), QStringLiteral("1"));
    Exc::MR(caught(std::runtime_error("x")), QStringLiteral("Pre"));
    EXPECT_TRUE(QFileInfo::exists(appFile(QStringLiteral("ExceptionsLog"))));
}

TEST_F(ExcTest, LogIsDeletedOnlyOncePastThirtyTwoThousandBytes)
{
    setDebugFolder(true);
    // The size is judged before the new line is added: 32000 bytes are kept although the line
    // takes them past the limit, while 32001 are dropped and the log starts again with the new
    // line alone.
    const struct {
        const char* name;
        int size;
        bool kept;
    } cases[] = {
        {"just under", 31999, true},
        {"exactly at the limit", 32000, true},
        {"one byte over", 32001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_console.clear();
        const QByteArray old(c.size, 'x');
        ASSERT_TRUE(Fixtures::writeFile(appFile(QStringLiteral("ExceptionsLog")), old));
        Exc::MR(caught(std::out_of_range("i")), QStringLiteral("Rotate"));
        ASSERT_EQ(m_console.size(), 1);
        const QByteArray line = m_console.first().toUtf8() + '\n';
        const QByteArray now = Fixtures::readFile(appFile(QStringLiteral("ExceptionsLog")));
        EXPECT_EQ(now, c.kept ? old + line : line);
    }
}

TEST_F(ExcTest, MissingApplicationFolderSendsTheLogToTheSupportFolder)
{
    Masse::Debugversion = true;   // found at start, before the folder went
    ApplicationFolder::setPathForTesting(workPath(QStringLiteral("gone")));
    Exc::MR(caught(std::runtime_error("x")), QStringLiteral("Support"));
    // The second call has to append to the file the first one made, not start a new one.
    Exc::MR(caught(std::runtime_error("x")), QStringLiteral("Again"));
    ASSERT_EQ(m_console.size(), 2);
    EXPECT_EQ(Fixtures::readFile(m_home->configHome() + QStringLiteral("/Ostrel Preferences/ExceptionsLog")),
              m_console[0].toUtf8() + '\n' + m_console[1].toUtf8() + '\n');
    EXPECT_FALSE(QFileInfo::exists(workPath(QStringLiteral("gone"))));
}

TEST_F(ExcTest, ReadOnlyApplicationFolderSendsTheLogToTheSupportFolder)
{
    setDebugFolder(true);
    ASSERT_TRUE(QFile::setPermissions(appFolder(), QFile::ReadOwner | QFile::ExeOwner));
    // Root can write in spite of the mode, so the fallback would not be reached; the rights are
    // restored before the skip.
    if (QFileInfo(appFolder()).isWritable()) {
        QFile::setPermissions(appFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder modes";
    }
    Exc::MR(caught(std::runtime_error("x")), QStringLiteral("Support"));
    // Given back right after the call, so the folder does not stay read-only whatever the check
    // finds.
    QFile::setPermissions(appFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Fixtures::readFile(m_home->configHome() + QStringLiteral("/Ostrel Preferences/ExceptionsLog")),
              m_console.first().toUtf8() + '\n');
}

TEST_F(ExcTest, ParameterLoggerWritesZelmoLogOnlyAtPrereleaseLevelOne)
{
    setDebugFolder(true);
    const QString zelmo = appFile(QStringLiteral("ZelmoLog"));
    // Merrr writes date and time with no space between them and no seconds: 4:09 PM on 3/7/05
    // reads 3/7/054:09 PM.
    const QString datePart = QRegularExpression::escape(QStringLiteral(" at ") + englishShortDate())
                             + QStringLiteral("\\d{1,2}:\\d{2}\\s?[AP]M");
    for (const TagCase& c : tagCases()) {
        SCOPED_TRACE(c.name);
        QFile::remove(zelmo);
        m_console.clear();
        setVersion(QStringLiteral("Development"), QStringLiteral("1"));
        Exc::Merrr(c.error, QStringLiteral("Spot"), QStringLiteral("value"));
        const QString expected = QRegularExpression::escape(c.parameterTag + QStringLiteral(" occured in Spot with parameter value"));
        const QList<QByteArray> lines = Fixtures::readFile(zelmo).split('\n');
        ASSERT_EQ(lines.size(), 3);   // the empty first line, the entry, and the end after it
        EXPECT_TRUE(lines[0].isEmpty());
        EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(expected + datePart))
                        .match(QString::fromUtf8(lines[1])).hasMatch())
            << lines[1].toStdString();
        ASSERT_EQ(m_console.size(), 1);
        EXPECT_EQ(m_console.first().toUtf8(), lines[1]);
    }
}

TEST_F(ExcTest, ParameterLoggerByBuildStage)
{
    // A release logs nothing even with the debug folder there. A beta at level "3" reaches the
    // console just when debug is on, and at level "1" it gives two lines and the ZelmoLog even
    // with debug off. The "ZelmoErr: " prefix belongs to the beta cases; the Development build in
    // the test above gets one line without it.
    const struct {
        const char* name;
        QString stage;
        QString level;
        bool debugFolder;
        int consoleLines;
        bool zelmoPrefix;
        bool zelmoLog;
    } cases[] = {
        {"release", QStringLiteral("Released"), QStringLiteral("0"), true, 0, false, false},
        {"no version record", QString(), QString(), true, 0, false, false},
        {"beta, debug on", QStringLiteral("Beta"), QStringLiteral("3"), true, 1, true, false},
        {"beta, debug off", QStringLiteral("Beta"), QStringLiteral("3"), false, 0, true, false},
        {"beta at level one reaches the console twice", QStringLiteral("Beta"), QStringLiteral("1"), false, 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(appFile(QStringLiteral("ZelmoLog")));
        m_console.clear();
        setVersion(c.stage, c.level);
        setDebugFolder(c.debugFolder);
        Exc::Merrr(caught(std::out_of_range("i")), QStringLiteral("Spot"), QStringLiteral("p"));
        EXPECT_EQ(m_console.size(), c.consoleLines);
        // Without console lines the loop checks nothing, so zelmoPrefix has no effect in those
        // cases.
        for (const QString& line : m_console)
            EXPECT_EQ(line.startsWith(QStringLiteral("ZelmoErr: oOB•••••")), c.zelmoPrefix);
        EXPECT_EQ(QFileInfo::exists(appFile(QStringLiteral("ZelmoLog"))), c.zelmoLog);
    }
}

}

// A FIFO (or device) put where a log belongs must neither hang the logger nor receive the line.
TEST_F(ExcTest, ALogThatIsAFifoIsRefusedNotWaitedOn)
{
    setDebugFolder(true);
    setVersion(QStringLiteral("Development"), QStringLiteral("1"));
    const struct {
        const char* log;
        std::function<void()> write;
    } cases[] = {
        {"ExceptionsLog", [] { Exc::MR(caught(std::runtime_error("x")), QStringLiteral("Fifo")); }},
        {"ZelmoLog", [] { Exc::Merrr(caught(std::runtime_error("x")), QStringLiteral("Fifo"), QStringLiteral("v")); }},
        {"Errors", [] { globalrunning::WriteToFile(QStringLiteral("Fifo")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        const QByteArray path = QFile::encodeName(appFile(QString::fromLatin1(c.log)));
        QFile::remove(QString::fromLocal8Bit(path));
        // Opening a FIFO for writing normally blocks until a reader comes, and none comes here: a
        // logger that opened it that way would hang the test.
        ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
        m_console.clear();
        c.write();   // returns: no reader, and the open does not wait for one
        // WriteToFile sends nothing to the console, while the other two still write their line
        // there although the file is refused.
        EXPECT_EQ(m_console.size(), std::string_view(c.log) == "Errors" ? 0 : 1);
        struct stat info {};
        // lstat looks at the path itself and follows no link. The FIFO must still be there,
        // neither deleted nor replaced by a plain file.
        ASSERT_EQ(::lstat(path.constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
}
