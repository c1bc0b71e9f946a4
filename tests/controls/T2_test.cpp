/*
 * Tests the small tooltip box shown during a drag: its size, colour, place on the screen and the
 * time until it closes itself. T2() hands out the open box, or a new one after the last has
 * closed, and mshowdragtt() takes a point, a colour choice and a text. Texts up to 200 pixels wide
 * get a one-line box 13 high and 5 wider than the text; wider ones wrap in a box 150 wide. The box
 * stays for 20 ms per character, counted on the fake clock, so the tests step time by hand.
 */
#include "controls/T2.h"
#include "controls/Timer1.h"

#include "platform/FakeTimerClock.h"
#include "multimedia/Graphics.h"
#include "settings/Masse.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kWarning = QStringLiteral("Dragging file content is not supported for this filetype.");

// Measures as the drag tooltip does: the settings' system font at the small size.
int widthOf(const QString& text)
{
    QImage image(1, 1, QImage::Format_RGB32);
    Graphics g(&image);
    g.setTextFont(Masse::EsystemFont);
    g.setTextSize(Masse::esystemfontsizeS);
    return g.stringWidth(text);
}

int wrappedHeightOf(const QString& text)
{
    QImage image(1, 1, QImage::Format_RGB32);
    Graphics g(&image);
    g.setTextFont(Masse::EsystemFont);
    g.setTextSize(Masse::esystemfontsizeS);
    // 145 is the box width of 150 less the same 5 pixels a one-line box adds to its text.
    return g.stringHeight(text, 145);
}

// A text of exactly the given width, when two of these letters can make it up.
QString textOfWidth(int width)
{
    // Starts with n wide letters and adds narrow ones until the width is reached or passed. When
    // it is passed, one more wide letter shifts the sum, and after 60 tries the next pair has its
    // turn. An empty result means no pair hits the width, and the caller then leaves its case out.
    for (const auto& [wide, narrow] : {std::pair{'m', 'i'}, std::pair{'o', 'l'}, std::pair{'x', 'j'}}) {
        for (int n = 0; n < 60; ++n) {
            QString text(n, QLatin1Char(wide));
            while (widthOf(text) < width)
                text.append(QLatin1Char(narrow));
            if (widthOf(text) == width)
                return text;
        }
    }
    return {};
}

class DragTooltipTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Let the closed windows go, so every test starts without one.
        clock.advance(100000);
        // No event loop runs here, so deferred deletions wait until they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Far enough from the edges that the box need not be moved to fit, so positions can be
    // compared exactly.
    QPoint middle() const { return QGuiApplication::primaryScreen()->availableGeometry().center(); }

    FakeTimerClock clock;
};

}

TEST_F(DragTooltipTest, SizeAndDisplayTimeFollowTheText)
{
    struct Case {
        const char* name;
        QString text;
        QSize size;
        int period;
    };
    // The warning has 57 characters, which at 20 ms each makes its 1140 ms. The camera is one
    // character in two UTF-16 units, so its text counts 7, giving 140 ms and not 160.
    std::vector<Case> cases = {
        {"empty", QString(), {5, 13}, 0},
        {"short", QStringLiteral("Copied"), {widthOf(QStringLiteral("Copied")) + 5, 13}, 6 * 20},
        {"the drag warning", kWarning,
         widthOf(kWarning) > 200 ? QSize(150, wrappedHeightOf(kWarning)) : QSize(widthOf(kWarning) + 5, 13), 1140},
        {"characters, not UTF-16 units", QStringLiteral("\U0001F4F7 photo"),
         {widthOf(QStringLiteral("\U0001F4F7 photo")) + 5, 13}, 7 * 20},
    };
    // The edge of the one-line box, when the font can make a text of exactly that width.
    if (const QString text = textOfWidth(200); !text.isEmpty())
        cases.push_back({"200 pixels", text, {205, 13}, static_cast<int>(text.size()) * 20});
    if (const QString text = textOfWidth(201); !text.isEmpty())
        cases.push_back({"201 pixels", text, {150, wrappedHeightOf(text)}, static_cast<int>(text.size()) * 20});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        class T2* box = T2();
        box->mshowdragtt(middle().x(), middle().y(), 0, c.text);
        // A wrapped text's box is at least as high as its lines, more where the label needs it.
        EXPECT_EQ(box->width(), c.size.width());
        if (c.size.height() == 13)
            EXPECT_EQ(box->height(), 13);
        else
            EXPECT_GE(box->height(), c.size.height());
        EXPECT_EQ(box->Timer1()->period(), c.period);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->st()->text(), c.text);
        // The whole text shows: the label needs no more room than the box gives it.
        EXPECT_LE(box->st()->geometry().right(), box->width() - 1);
        EXPECT_LE(box->st()->heightForWidth(box->st()->width()), box->height());
        // With a period of 0 there is no moment before the end to look at; the 1 ms step below
        // closes the box.
        if (c.period > 0) {
            clock.advance(c.period - 1);
            EXPECT_TRUE(box->isVisible());
        }
        clock.advance(1);
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(box->isClosed());
    }
}

TEST_F(DragTooltipTest, OpensBelowThePointInTheChosenColour)
{
    const QPoint at = middle();
    class T2* box = T2();
    box->mshowdragtt(at.x(), at.y() + 20, 1, kWarning);
    EXPECT_EQ(box->pos(), QPoint(at.x(), at.y() + 35));
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0xFF, 0x76, 0x00));
    const QImage warning = box->grab().toImage();
    // The corner pixel shows that the colour is painted and not just set in the palette.
    EXPECT_EQ(warning.pixelColor(warning.width() - 1, warning.height() - 1), QColor(0xFF, 0x76, 0x00));

    box->mshowdragtt(at.x(), at.y(), 0, kWarning);
    EXPECT_EQ(box, T2());                      // the open box is reused
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0xC4, 0xFF, 0xC1));
    EXPECT_EQ(box->pos(), QPoint(at.x(), at.y() + 15));
}

TEST_F(DragTooltipTest, ShowingAgainSetsTheTimerAgain)
{
    class T2* box = T2();
    box->mshowdragtt(middle().x(), middle().y(), 0, QStringLiteral("0123456789"));   // 200 ms
    clock.advance(150);
    // Set anew at 150, the 200 ms end at 350: the box is still up at 300 and gone at 350.
    box->mshowdragtt(middle().x(), middle().y(), 0, QStringLiteral("0123456789"));
    clock.advance(150);
    EXPECT_TRUE(box->isVisible());
    clock.advance(50);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(DragTooltipTest, StaysInsideTheScreenHoldingThePoint)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QPoint point;
    } cases[] = {
        {"bottom right corner", {area.right() - 2, area.bottom() - 2}},
        {"right edge", {area.right() - 10, area.center().y()}},
        {"bottom edge", {area.center().x(), area.bottom() - 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        class T2* box = T2();
        box->mshowdragtt(c.point.x(), c.point.y(), 1, kWarning);
        EXPECT_TRUE(area.contains(box->frameGeometry())) << box->frameGeometry().x() << "," << box->frameGeometry().y();
    }
}

TEST_F(DragTooltipTest, AfterClosingANewBoxStartsFromTheBuiltSettings)
{
    class T2* first = T2();
    first->mshowdragtt(middle().x(), middle().y(), 1, QStringLiteral("x"));
    clock.advance(20);
    ASSERT_TRUE(first->isClosed());
    class T2* second = T2();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->size(), QSize(100, 14));
    EXPECT_EQ(second->palette().color(QPalette::Window), QColor(0xC4, 0xFF, 0xC1));
    EXPECT_EQ(second->windowTitle(), QStringLiteral("tooltip"));
    EXPECT_FALSE(second->Timer1()->isRunning());
}

TEST_F(DragTooltipTest, MessageIsShownAsPlainText)
{
    class T2* box = T2();
    box->mshowdragtt(middle().x(), middle().y(), 0, QStringLiteral("<b>a.jpg</b>"));
    // With the label's default format Qt would take the tags as markup and show only a.jpg in
    // bold.
    EXPECT_EQ(box->st()->textFormat(), Qt::PlainText);
}
