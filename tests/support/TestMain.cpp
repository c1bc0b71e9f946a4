#include "support/TempHome.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

// Every test program: a temporary home for the whole process (before Qt reads any of it),
// its platform (offscreen, or xcb for the x11 programs), and one QApplication.
int main(int argc, char* argv[])
{
    TempHome processHome;
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();      // listing needs no display
    qputenv("QT_QPA_PLATFORM", PENDRIMORY_TEST_PLATFORM);
    if (qstrcmp(PENDRIMORY_TEST_PLATFORM, "xcb") == 0 && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "this test program needs an X server: run it through scripts/test\n");
        return 1;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
