#include "support/Fixtures.h"
#include "windows/Zoomkey.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

bool xdotool(const QStringList& arguments)
{
    return Fixtures::runTool(QStringLiteral("xdotool"), arguments).exitCode == 0;
}

}

// Keys held on the X server, whichever window has the focus, end up in the dialog.
TEST(ZoomkeyX11, RecordsKeysHeldOnTheDesktop)
{
    Zoomkey* dialog = Zoomkey::get();
    bool recorded = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+q")}));
        recorded = QTest::qWaitFor([&] { return dialog->keystring == QLatin1String("12, 55"); });
        EXPECT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+q")}));
        dialog->PushButton1->click();
    });
    QString keys;
    QString names;
    dialog->showhcwin(keys, names);
    EXPECT_TRUE(recorded);
    EXPECT_EQ(keys, QStringLiteral("12, 55"));
    EXPECT_EQ(names, QStringLiteral(" Command Q"));
}
