/*
 * Checks that the swatch shows a label's colour only for a single existing labelled item and the
 * cross in every other tested case. Real files in a temporary home are labelled, handed to one
 * widget in turn, and the painted pixel is compared with a fresh swatch or with the label's
 * colour. Because the widget is reused, each case also has to replace what the one before left.
 */
#include "infolist/LabelCanvas.h"

#include "filesystem/Labels.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class LabelCanvasTest : public TempHomeTest {
protected:
    FolderItem file(const QString& name, int label)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), "x"));
        const FolderItem item = FolderItem::fromPath(workPath(name));
        if (label != 0) {
            EXPECT_EQ(Labels::MLabel(item, label), 0);
        }
        return item;
    }

    // The middle of the swatch as painted.
    static QRgb middleOf(LabelCanvas& swatch)
    {
        return swatch.grab().toImage().pixel(8, 8);
    }
};

}

TEST_F(LabelCanvasTest, TheCrossUnlessOneExistingItemCarriesALabel)
{
    const FolderItem red = file("red.txt", 6);
    const FolderItem green = file("green.txt", 2);
    const FolderItem plain = file("plain.txt", 0);
    const FolderItem gone = FolderItem::fromPath(workPath("gone.txt"));

    QWidget window;
    window.resize(60, 40);
    auto* swatch = new LabelCanvas(&window);
    swatch->setGeometry(10, 10, 20, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Grabbed before the first setflabel call, so it can serve as the reference for each case that
    // expects label 0.
    const QRgb cross = middleOf(*swatch);
    EXPECT_EQ(swatch->label(), 0) << "a new swatch shows the cross";

    // The order counts: red follows green with no cross between them, and being last it leaves 6
    // as the label whose colour is checked after the loop.
    const struct {
        const char* name;
        FolderItem item;
        bool multi;
        int label;
    } cases[] = {
        {"no item", FolderItem(), false, 0},
        {"a missing item", gone, false, 0},
        {"an item without a label", plain, false, 0},
        {"several items, even all labelled", red, true, 0},
        {"green", green, false, 2},
        {"red right after green", red, false, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        swatch->setflabel(c.item, c.multi);
        EXPECT_EQ(swatch->label(), c.label);
        const QRgb shown = middleOf(*swatch);
        if (c.label == 0) {
            EXPECT_EQ(shown, cross);
        } else {
            EXPECT_EQ(QColor(shown), Labels::MgetLabelcolor(c.label));
            EXPECT_EQ(swatch->labelcolor(), Labels::MgetLabelcolor(c.label));
        }
    }
    // The colour of the last label read stays when a later item has none.
    swatch->setflabel(plain, false);
    EXPECT_EQ(swatch->labelcolor(), Labels::MgetLabelcolor(6));
}
