#include "controls/support/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

// The check the dialog tests lean on: a control one pixel narrower than its text is reported,
// one as wide as it needs is not, and a hidden one is left out.
TEST(TextFit, ReportsEveryControlNarrowerThanItsTextInItsFont)
{
    const QString text = QStringLiteral("Within Selection");
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*, int)> make;   // a control of the width given
    } kinds[] = {
        {"label", [&](QWidget* w, int width) { auto* c = new QLabel(text, w); c->resize(width, 20); return c; } },
        {"check box",
         [&](QWidget* w, int width) {
             auto* c = new QCheckBox(text, w);
             c->resize(width, 20);
             return c;
         }},
        {"push button",
         [&](QWidget* w, int width) {
             auto* c = new QPushButton(text, w);
             c->resize(width, 20);
             return c;
         }},
        {"pop-up row",
         [&](QWidget* w, int width) {
             auto* c = new QComboBox(w);
             c->addItems({QStringLiteral("All"), text});
             c->resize(width, 20);
             return c;
         }},
        {"list header",
         [&](QWidget* w, int width) {
             auto* c = new QTableWidget(1, 2, w);
             c->setHorizontalHeaderLabels({QStringLiteral("Owner"), text});
             c->setColumnWidth(1, width);
             c->resize(width + 200, 100);
             return c;
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The width at which the text just fits, found by growing the control.
        int fits = 0;
        for (int width = 20; width < 400 && fits == 0; ++width) {
            QWidget window;
            kind.make(&window, width);
            if (TextFit::cutTexts(&window).isEmpty())
                fits = width;
        }
        ASSERT_GT(fits, 0);
        const int advance = QFontMetrics(QWidget().font()).horizontalAdvance(text);
        EXPECT_GE(fits, advance);
        QWidget window;
        QWidget* control = kind.make(&window, fits - 1);
        EXPECT_EQ(TextFit::cutTexts(&window).size(), 1);
        control->hide();
        EXPECT_TRUE(TextFit::cutTexts(&window).isEmpty());
    }
}

// A label's text partly under a control stacked above it is reported; the ground the label
// stands on (holding all its text), a control stacked below it and one beside it are not.
TEST(TextFit, ReportsALabelsTextPartlyUnderAControlAboveIt)
{
    const struct {
        const char* name;
        QRect control;
        bool above;
        bool covered;
    } cases[] = {
        {"arrows over the text's start", QRect(0, 0, 14, 20), true, true},
        {"a ground under the whole text", QRect(0, 0, 400, 40), true, false},
        {"stacked below the label", QRect(0, 0, 14, 20), false, false},
        {"beside the text", QRect(200, 0, 14, 20), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(400, 100);
        QWidget* below = c.above ? nullptr : new QPushButton(&window);
        auto* label = new QLabel(QStringLiteral("to"), &window);
        label->setGeometry(8, 0, 40, 20);
        QWidget* control = c.above ? new QPushButton(&window) : below;
        control->setGeometry(c.control);
        EXPECT_EQ(TextFit::coveredTexts(&window).size(), c.covered ? 1 : 0);
    }
}
