/*
 * Pins down when a check box reports changes: values set before or while its window opens raise no
 * Action, later ones do. Both tests connect the signals first, then show the window, which makes
 * the box send its opening signal while loaded is still false, and read the log afterwards. The
 * second test also checks the font size that CheckBoxClass has in place before its Open goes out.
 */
#include "controls/CCheckbox.h"
#include "controls/CheckBoxClass.h"

#include "settings/Masse.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(CCheckbox, ValuesSetWhileOpeningRaiseNoAction)
{
    QWidget window;
    auto* box = new CCheckbox(&window);
    QStringList log;
    QObject::connect(box, &CCheckbox::open, [&] {
        log << QStringLiteral("open loaded=%1").arg(box->loaded());
        box->setChecked(true);
    });
    QObject::connect(box, &CCheckbox::Action, [&] { log << QStringLiteral("Action %1").arg(box->isChecked()); });
    box->setChecked(false);                      // before opening: silent too
    box->setChecked(true);
    // Leaves the box unchecked, so setChecked(true) in the open handler is a real change that
    // would be logged if it were not held back.
    box->setChecked(false);
    window.show();
    EXPECT_TRUE(box->loaded());
    EXPECT_EQ(log, QStringList{QStringLiteral("open loaded=0")});

    // Once open, every change reaches the window, by code or by the user.
    box->setChecked(false);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(log, (QStringList{QStringLiteral("open loaded=0"), QStringLiteral("Action 0"), QStringLiteral("Action 1")}));
}

TEST(CheckBoxClass, SetsItsFaceBeforeTheWindowsOpenAndStaysSilentThroughIt)
{
    const int savedSize = Masse::Esystemfontsize;
    // This size is shared by the whole program, so it is put back at the end; the checks are
    // EXPECT, not ASSERT, so a failed one still gets there.
    Masse::Esystemfontsize = 11;
    QWidget window;
    auto* box = new CheckBoxClass(&window);
    QStringList log;
    bool actions = false;
    QObject::connect(box, &CheckBoxClass::Open, [&] {
        log << QStringLiteral("Open size=%1 loaded=%2").arg(box->font().pixelSize()).arg(box->loaded());
        box->setChecked(true);
        // The window's handler runs last, so its own size wins.
        QFont big = box->font();
        big.setPixelSize(15);
        box->setFont(big);
    });
    QObject::connect(box, &CCheckbox::open, [&] { log << QStringLiteral("the check box's open reached the window"); });
    QObject::connect(box, &CCheckbox::Action, [&] { actions = true; });
    window.show();
    EXPECT_EQ(log, QStringList{QStringLiteral("Open size=11 loaded=0")});
    EXPECT_FALSE(actions);
    EXPECT_TRUE(box->loaded());
    EXPECT_EQ(box->font().pixelSize(), 15);
    box->setChecked(false);
    EXPECT_TRUE(actions);
    Masse::Esystemfontsize = savedSize;
}
