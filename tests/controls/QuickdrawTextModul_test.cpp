/*
 * Checks the shortening of a text to a pixel width, measured with the same font the function is
 * given. A text that fits comes back unchanged, as it does for a width of zero or less; a longer
 * one must be a beginning of the original plus an ellipsis, cut between whole characters and as
 * long as the width allows.
 */
#include "controls/QuickdrawTextModul.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(TruncText, FitsTheWidthAndEndsInAnEllipsis)
{
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString ellipsis(QChar(0x2026));
    const QString longName = QStringLiteral("Photographs of the summer holiday.jpg");
    const int full = metrics.horizontalAdvance(longName);
    const struct {
        const char* name;
        QString text;
        int width;
        bool unchanged;
    } cases[] = {
        {"zero width", longName, 0, true},
        {"negative width", longName, -5, true},
        {"fits exactly", longName, full, true},
        {"one pixel short", longName, full - 1, false},
        {"half", longName, full / 2, false},
        {"accents and combining marks", QStringLiteral("Café cre\u0300me bru\u0302le\u0301e"), 40, false},
        {"outside the basic plane", QStringLiteral("\U0001F4F7\U0001F4F7\U0001F4F7\U0001F4F7 camera"), 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = QuickdrawTextModul::TruncText(c.text, c.width, font);
        if (c.unchanged) {
            EXPECT_EQ(out, c.text);
            continue;
        }
        EXPECT_TRUE(out.endsWith(ellipsis)) << out.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(out), c.width);
        // The ellipsis is one UTF-16 unit, so this leaves the kept part of the text.
        const QString head = out.chopped(1);
        EXPECT_TRUE(c.text.startsWith(head));
        // Never half a character: no lone surrogate, no mark cut from its letter.
        EXPECT_FALSE(!head.isEmpty() && head.back().isHighSurrogate());
        const QString next = c.text.mid(head.size(), 1);
        EXPECT_FALSE(!next.isEmpty() && (next.at(0).isLowSurrogate() || next.at(0).category() == QChar::Mark_NonSpacing))
            << "cut before " << next.toStdString();
        // As long as fits: one more character would not.
        EXPECT_GT(metrics.horizontalAdvance(c.text.left(head.size() + 2) + ellipsis), c.width);
    }
    // At 1 pixel not even the ellipsis fits, so the result is empty, unlike at width 0.
    EXPECT_TRUE(QuickdrawTextModul::TruncText(longName, 1, font).isEmpty());
}
