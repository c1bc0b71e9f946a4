// The whole program used at random, offscreen, to find the crashes nobody clicked into.
//
//   PENDRIMORY_MONKEY_SEED     a number, or "date" for today's date as YYYYMMDD (the default)
//   PENDRIMORY_MONKEY_STEPS    the most steps (default 100000)
//   PENDRIMORY_MONKEY_SECONDS  the most seconds of steps (default 60)
//   PENDRIMORY_MONKEY_STALL_SECONDS  how long the driver may make no step (default 90)
//   PENDRIMORY_MONKEY_HANG     "step" or "quit": a hang on purpose, for the watchdog's own test
//
// It prints the seed first and every step before it runs; the same seed and step count replay
// the run. A crash, a sanitizer's report or a driver that makes no step (and a program that does
// not end after its quit) ends it with a failure; a run that reaches its limits quits the
// program as the session's end does.
// Runs as root only, and only as the nobody account in a folder of its own (MonkeyJail).
#include "MonkeyAnswers.h"
#include "MonkeyDriver.h"
#include "MonkeyFixture.h"
#include "MonkeyJail.h"
#include "MonkeyRandom.h"
#include "MonkeyWatchdog.h"

#include "app/ApplicationRun.h"
#include "app/FirstStartUpAndRepair.h"
#include "app/ProgramEntry.h"
#include "items/ItemKinds.h"
#include "desktop/FakeApplicationSearch.h"
#include "desktop/FakeFileManager.h"
#include "desktop/FakeFrontApplication.h"
#include "desktop/FakeHotKeys.h"
#include "desktop/FakeLauncher.h"
#include "processes/FakePrivilegedLauncher.h"
#include "multimedia/FakeSoundOutput.h"
#include "desktop/FakeUnmounter.h"
#include "desktop/WebBrowser.h"
#include "prefs/TembryPrefs.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QtPlugin>

#include <csignal>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>

Q_IMPORT_PLUGIN(OwnImageFormatsPlugin)

namespace {

QtMessageHandler g_qtMessages = nullptr;

// A termination signal from outside makes the program quit as cleanly as the driver's own end
// does; it is noted, so that a run stopped by hand (or hung and ended) never reads as a clean one.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t g_stoppedBy = 0;
struct sigaction g_programActions[std::size(kStopSignals)] = {};

extern "C" void noteStop(int number)
{
    g_stoppedBy = number;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (kStopSignals[i] != number)
            continue;
        const auto handler = g_programActions[i].sa_handler;
        if (handler != SIG_DFL && handler != SIG_IGN && (g_programActions[i].sa_flags & SA_SIGINFO) == 0) {
            handler(number);
        } else {
            std::signal(number, SIG_DFL);
            std::raise(number);
        }
    }
}

// Set after the program has set its own handlers, which then still run.
void noteStopsFromOutside()
{
    struct sigaction action = {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i], &action, &g_programActions[i]);
}

// What Qt says of the offscreen platform's gaps (raise, opacity, activating a window that takes
// no focus) and of the driver's drags past a window's edge is no news of the program.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    static const QLatin1String known[] = {QLatin1String("This plugin does not support"),
                                          QLatin1String("Mouse event at"),
                                          QLatin1String("requestActivate() called for")};
    for (const QLatin1String& start : known) {
        if (text.startsWith(start))
            return;
    }
    g_qtMessages(type, context, text);
}

std::uint64_t seedFromEnvironment()
{
    const QByteArray text = qgetenv("PENDRIMORY_MONKEY_SEED");
    bool number = false;
    const std::uint64_t seed = text.toULongLong(&number);
    if (number)
        return seed;
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toULongLong();
}

int numberFromEnvironment(const char* name, int fallback)
{
    bool number = false;
    const int value = qEnvironmentVariableIntValue(name, &number);
    return number && value > 0 ? value : fallback;
}

// One screen or two, of sizes a laptop and a desk have, for the offscreen platform.
QString screensFile(MonkeyRandom& random, const QString& folder)
{
    QString screens = QStringLiteral("{ \"name\": \"one\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                                     "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 }")
                          .arg(random.pick(QList<int>{1024, 1366, 1600, 1920}))
                          .arg(random.pick(QList<int>{768, 900, 1000, 1080}));
    if (random.chance(30))
        screens += QStringLiteral(", { \"name\": \"two\", \"x\": 1920, \"y\": 0, \"width\": 1280, \"height\": 1024, "
                                  "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 }");
    const QString path = folder + QStringLiteral("/screens.json");
    Fixtures::writeFile(path, QStringLiteral("{ \"screens\": [ %1 ] }\n").arg(screens).toUtf8());
    return path;
}

// Most runs start as a returning user's would, with a few settings by chance; the others as a
// first start, licence and tips included.
void prepareSettings(MonkeyRandom& random, MonkeyDriver& driver)
{
    if (random.chance(20)) {
        driver.log(QStringLiteral("monkey: a first start"));
        return;
    }
    TembryPrefs().AMreadPrefsFile();
    FirstStartUpAndRepair();
    Masse::EfirstStart = 1;
    Masse::EShowTips = random.chance(80) ? 1 : 0;
    Masse::EAutoplay = random.chance(50) ? 1 : 0;
    ZelmoGlobals::XXgroupinfo = random.chance(50);
    driver.log(QStringLiteral("monkey: a returning user, tips %1, autoplay %2, selection as group %3")
                   .arg(Masse::EShowTips == 0 ? QStringLiteral("on") : QStringLiteral("off"))
                   .arg(Masse::EAutoplay)
                   .arg(ZelmoGlobals::XXgroupinfo ? QStringLiteral("on") : QStringLiteral("off")));
    TembryPrefs().writePrefsFile();
}

// Nothing reaches another program: no launch, print, web page, file manager, unmount or sound;
// the privileged helper runs with the nobody account's own rights.
struct OutsideWorld {
    FakeLauncher launcher;
    FakeFileManager fileManager;
    FakeWebBrowser browser;
    FakeUnmounter unmounter;
    FakePrivilegedLauncher privileged;
    FakeApplicationSearch applications;
    FakeSoundOutput sound;
    FakeFrontApplication front;
    FakeHotKeys hotKeys;

    OutsideWorld()
    {
        Launcher::install(&launcher);
        FileManager::install(&fileManager);
        HotKeys::install(&hotKeys);
    }
};

int runDriver(char* program)
{
    const std::uint64_t seed = seedFromEnvironment();
    MonkeyDriver::Limits limits;
    limits.steps = numberFromEnvironment("PENDRIMORY_MONKEY_STEPS", 100000);
    limits.seconds = numberFromEnvironment("PENDRIMORY_MONKEY_SECONDS", 60);
    // Longer than any wait the program may make the window thread sit through; under the
    // sanitizers a start takes seconds.
    MonkeyWatchdog watchdog(numberFromEnvironment("PENDRIMORY_MONKEY_STALL_SECONDS", 90));
    // The watchdog's own test: a hang on purpose, in a step or in the program's teardown.
    const QByteArray hang = qgetenv("PENDRIMORY_MONKEY_HANG");
    if (hang == "step")
        limits.hangAtStep = 3;
    std::fprintf(stderr, "monkey: seed %llu, at most %d steps and %d s; replay with PENDRIMORY_MONKEY_SEED=%llu\n",
                 static_cast<unsigned long long>(seed), limits.steps, limits.seconds,
                 static_cast<unsigned long long>(seed));

    ItemKinds::setUpProcess();
    TempHome home;
    if (!home.isValid()) {
        std::fprintf(stderr, "monkey: no home for the run\n");
        return 1;
    }
    MonkeyRandom setup(seed);
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screensFile(setup, home.root())).toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    g_qtMessages = qInstallMessageHandler(quietMessages);

    // The run's only argument is the program's name: a start with no documents.
    char* arguments[] = {program, nullptr};
    int count = 1;
    int exitCode = 0;
    AppleEventMessage pending;
    if (ProgramEntry::runWithoutWindow(count, arguments, exitCode, pending))
        return exitCode;

    MonkeyFixture fixture(home.work());
    std::optional<OutsideWorld> outside;
    std::unique_ptr<MonkeyDriver> driver;
    std::optional<MonkeyFileChooser> files;
    std::optional<MonkeyColorChooser> colours;
    bool ended = false;
    const int result = ApplicationRun::run(count, arguments, pending, [&] {
        noteStopsFromOutside();
        outside.emplace();
        QString why;
        if (!fixture.make(seed, why)) {
            std::fprintf(stderr, "monkey: %s\n", why.toUtf8().constData());
            std::exit(1);
        }
        outside->applications.mountPoints = {fixture.items()};
        outside->applications.applications.insert(fixture.items(), {fixture.items() + "/Viewer.desktop"});
        driver = std::make_unique<MonkeyDriver>(seed, limits, fixture, Fixtures::binaryDir() + QStringLiteral("/pendrimory"),
                                                outside->front, outside->hotKeys, watchdog);
        files.emplace(*driver);
        colours.emplace(*driver);
        prepareSettings(setup, *driver);
        // Gone before the application object: nothing of the driver runs while it is torn down.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] {
            ended = driver->ended();
            driver.reset();
            watchdog.quitting();
            if (hang == "quit") {
                std::fprintf(stderr, "monkey: hang on purpose in the program's teardown\n");
                QEventLoop().exec();
            }
        });
        driver->start();
    });
    watchdog.stop();
    if (g_stoppedBy != 0) {
        std::fprintf(stderr, "monkey: the program ended with %d, stopped from outside by signal %d\n", result,
                     int(g_stoppedBy));
        return 128 + g_stoppedBy;
    }
    std::fprintf(stderr, "monkey: the program ended with %d%s\n", result,
                 ended ? "" : " before the driver's end (it quit by itself)");
    return result;
}

}

int main(int argc, char* argv[])
{
    Q_UNUSED(argc)
    int exitCode = 0;
    if (MonkeyJail::enter(exitCode) == MonkeyJail::Role::Finished)
        return exitCode;
    return runDriver(argv[0]);
}
