#include "controls/support/DrawnTexts.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

// The runs the list tests read: a label's text where the label draws it, whole, and the clip
// that cuts a label narrower than its text.
TEST(DrawnTexts, GivesEachTextWhereItIsDrawnAndItsClip)
{
    const QString text = QStringLiteral("UserPrivileges");
    QWidget window;
    window.resize(300, 100);
    auto* wide = new QLabel(text, &window);
    wide->setGeometry(10, 10, 200, 20);
    auto* narrow = new QLabel(text, &window);
    narrow->setGeometry(10, 50, QFontMetrics(narrow->font()).horizontalAdvance(text) / 2, 20);

    const QList<DrawnTexts::Run> runs = DrawnTexts::of(&window);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, text);
    EXPECT_TRUE(wide->geometry().contains(runs[0].box)) << runs[0].box.x() << "," << runs[0].box.y();
    EXPECT_TRUE(runs[0].clip.contains(runs[0].box));
    EXPECT_EQ(runs[1].text, text);
    EXPECT_EQ(runs[1].box.left(), narrow->x());
    EXPECT_LT(runs[1].clip.right(), runs[1].box.right()) << "the narrow label's clip cuts its text";
}
