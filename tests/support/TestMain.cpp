#include "support/TempHome.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace {

// A death test's child is this program run again; it ends without cleaning up, so it keeps the
// home it inherits from its parent, which outlives it.
bool isDeathTestChild(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0)
            return true;
    return false;
}

// The GL driver's own modules: Mesa's DRI drivers (a "dri" folder; libgallium in later
// versions) and the vendor libraries that load them.
bool isGlDriver(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    return std::strstr(path, "/dri/") != nullptr || std::strncmp(name, "libgallium", 10) == 0 ||
           std::strncmp(name, "libGLX_", 7) == 0 || std::strncmp(name, "libEGL_", 7) == 0;
}

// The GL driver keeps what it made in its own set-up (the processor's cache layout, a name for
// each thread a context was current on) in its globals, and the display connection unloads it
// as the application object goes, before the leak check: what its globals pointed to would be
// reported as lost, and what it makes differs with the processor. Kept loaded, its globals are
// searched like every other module's, and a block of ours is still reported.
void keepGlDriverLoaded()
{
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (info->dlpi_name && isGlDriver(info->dlpi_name))
                static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
            return 0;
        },
        &paths);
    for (const std::string& path : paths)
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}

// Every test program: a temporary home for the whole process (before Qt reads any of it),
// its platform (offscreen, or xcb for the x11 programs), and one QApplication.
int main(int argc, char* argv[])
{
    std::optional<TempHome> processHome;
    if (!isDeathTestChild(argc, argv))
        processHome.emplace();
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();      // listing needs no display
    qputenv("QT_QPA_PLATFORM", PENDRIMORY_TEST_PLATFORM);
    // No session bus but the ones tests start themselves: on X11 Qt's accessibility bridge would
    // otherwise ask the user's bus (or an autolaunched one) and could still be waiting at exit,
    // its pending call left behind as a leak.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    if (qstrcmp(PENDRIMORY_TEST_PLATFORM, "xcb") == 0 && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "this test program needs an X server: run it through scripts/test\n");
        return 1;
    }
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Quit as the program does: what waits for aboutToQuit (a worker still reading) stops, and
    // what the last case still had queued is delivered, not left in the queue at exit.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    keepGlDriverLoaded();
    return result;
}
