#include "windows/ttWindow.h"

#include <QBackingStore>
#include <QCoreApplication>

#include <gtest/gtest.h>

// The start-up shows the tooltip window parked off-screen, long before its first text. Until
// then it must stay small: at the default size of a top-level window its backing store would be
// filled and kept at 640 x 480 for a window nobody sees.
TEST(ttWindowTest, ParkedBeforeItsFirstTextItKeepsATinyBackingStoreAndTheTextSizesItLater)
{
    class ttWindow tip;
    tip.move(0, -1000);
    tip.show();
    QCoreApplication::processEvents();

    ASSERT_NE(tip.backingStore(), nullptr);
    const QSize parked = tip.backingStore()->size();
    EXPECT_LE(parked.width(), 16);
    EXPECT_LE(parked.height(), 16);

    const QString text = QStringLiteral("Shows the selected items in the file manager");
    tip.setTT(false, text, 100, 100);
    QCoreApplication::processEvents();
    // Grown to the text, which is far wider than 100 pixels at 11 points, and the backing store
    // with it.
    EXPECT_GT(tip.width(), 100);
    EXPECT_GT(tip.height(), parked.height());
    EXPECT_EQ(tip.backingStore()->size(), tip.size());
    EXPECT_EQ(tip.text, text);
}
