/*
 * Tests the info window list3 and the comment window list4: their layout, the edit field over the
 * list, their size limits and the comment scroll bar. Each window is a single shared instance that
 * takes its place and size from the global Masse values when it is made and writes its size back.
 * A test therefore sets those values before it first calls instance, and a window has to be
 * deleted before another size can be tried.
 */
#include "infolist/list3.h"
#include "infolist/list4.h"

#include "controls/CommentClass.h"
#include "controls/EinfoeRectangle.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListbox.h"
#include "infolist/catinfoListbox.h"
#include "metadata/Lan_IPTCproModul.h"
#include "preview/support/AreaWindowTest.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class InfoAndCommentWindowTest : public AreaWindowTest {
protected:
    // The base class is given the address of each Masse value that these tests overwrite.
    InfoAndCommentWindowTest()
        : AreaWindowTest({&Masse::ew3x, &Masse::ew3y, &Masse::ew3w, &Masse::ew3h, &Masse::ew4x, &Masse::ew4y,
                          &Masse::ew4w, &Masse::ew4h})
    {
    }
    void SetUp() override
    {
        AreaWindowTest::SetUp();
        // Both windows open at (300, 200), which the limits test expects to find again.
        Masse::ew3x = Masse::ew4x = 300;
        Masse::ew3y = Masse::ew4y = 200;
    }
    void TearDown() override
    {
        // existing is asked because instance would make a window just to delete it. A window left
        // over would be handed to the next test with its old size.
        delete list3::existing();
        delete list4::existing();
        Lan_IPTCproModul::iptcaddseparatorauto = 0;
        AreaWindowTest::TearDown();
    }
};

}

TEST_F(InfoAndCommentWindowTest, ThePickedValueGoesIntoTheInfoWindowsOwnEditFieldAndAResizeEndsTheEdit)
{
    // Of the height of 400, the header takes 16 and the bottom strip 13, which leaves 371 for the
    // list.
    Masse::ew3w = 300;
    Masse::ew3h = 400;
    list3* window = list3::instance();
    window->show();
    // The list under the header strip, with a 13-pixel strip left at the bottom.
    EXPECT_EQ(window->t1n()->geometry(), QRect(0, 16, 300, 371));
    InfoEF* field = window->infoes();
    field->show();
    window->r()->show();
    field->setCurrentrow(4);
    field->SetText(QStringLiteral("Paris"));
    // Start 5 and length 0 put the cursor behind "Paris" with nothing selected, so the picked text
    // is added and replaces nothing.
    field->setSelection(5, 0);
    Lan_IPTCproModul::iptcaddseparatorauto = 1;

    // The second argument is a row, and only the row being edited, 4, accepts the text. For row 3
    // the call returns false and leaves the field as it was. The text brings its own ", ", and
    // with the separator setting on the result still has just one.
    EXPECT_FALSE(window->t1n()->EsetTexttoexternal(QStringLiteral(", Berlin"), 3, false));
    EXPECT_EQ(field->Text(), QStringLiteral("Paris"));
    EXPECT_TRUE(window->t1n()->EsetTexttoexternal(QStringLiteral(", Berlin"), 4, false));
    EXPECT_EQ(field->Text(), QStringLiteral("Paris, Berlin"));
    EXPECT_EQ(field->mylistbox(), window->t1n());
    EXPECT_TRUE(field->fieldchanged());

    window->resize(320, 420);
    EXPECT_TRUE(field->isHidden());
    EXPECT_TRUE(window->r()->isHidden());
    EXPECT_EQ(QSize(Masse::ew3w, Masse::ew3h), QSize(320, 420));
    // The catalog-info view takes the list's place; only 1 asks for it.
    EXPECT_EQ(window->Cati()->geometry(), window->t1n()->geometry());
    // 1 comes first, so 0 has to bring the list back, and 2 and -1 have to leave it there.
    for (const int which : {1, 0, 2, -1}) {
        SCOPED_TRACE(which);
        window->showinfo(which);
        EXPECT_EQ(window->Cati()->isHidden(), which != 1);
        EXPECT_EQ(window->t1n()->isHidden(), which == 1);
    }
}

TEST_F(InfoAndCommentWindowTest, TheWindowsKeepTheirOwnLimitsAndTheCommentScrollBarCountsLines)
{
    // A stored size beyond a limit is dropped as a whole, not trimmed: 801 by 400 opens as 240 by
    // 210, not as 800 by 400. The comment window falls back to 128 by 128 in the same way.
    const struct {
        const char* name;
        int* width;
        int* height;
        QSize stored;
        QSize opened;
        QWidget* (*make)();
    } cases[] = {
        {"info within", &Masse::ew3w, &Masse::ew3h, QSize(300, 400), QSize(300, 400), [] { return static_cast<QWidget*>(list3::instance()); }},
        // A limit itself is a size the window takes; one pixel beyond it is not.
        {"info at its widest", &Masse::ew3w, &Masse::ew3h, QSize(800, 400), QSize(800, 400), [] { return static_cast<QWidget*>(list3::instance()); }},
        {"info at its lowest", &Masse::ew3w, &Masse::ew3h, QSize(300, 128), QSize(300, 128), [] { return static_cast<QWidget*>(list3::instance()); }},
        {"info wider than its widest", &Masse::ew3w, &Masse::ew3h, QSize(801, 400), QSize(240, 210), [] { return static_cast<QWidget*>(list3::instance()); }},
        {"info lower than its lowest", &Masse::ew3w, &Masse::ew3h, QSize(300, 127), QSize(240, 210), [] { return static_cast<QWidget*>(list3::instance()); }},
        {"comment within", &Masse::ew4w, &Masse::ew4h, QSize(121, 61), QSize(121, 61), [] { return static_cast<QWidget*>(list4::instance()); }},
        {"comment at its narrowest", &Masse::ew4w, &Masse::ew4h, QSize(120, 200), QSize(120, 200), [] { return static_cast<QWidget*>(list4::instance()); }},
        {"comment at its tallest", &Masse::ew4w, &Masse::ew4h, QSize(300, 600), QSize(300, 600), [] { return static_cast<QWidget*>(list4::instance()); }},
        {"comment narrower than its narrowest", &Masse::ew4w, &Masse::ew4h, QSize(119, 200), QSize(128, 128), [] { return static_cast<QWidget*>(list4::instance()); }},
        {"comment taller than its tallest", &Masse::ew4w, &Masse::ew4h, QSize(300, 601), QSize(128, 128), [] { return static_cast<QWidget*>(list4::instance()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *c.width = c.stored.width();
        *c.height = c.stored.height();
        QWidget* window = c.make();
        EXPECT_EQ(window->size(), c.opened);
        // The size actually used has to replace the stored one, so a rejected size does not stay
        // in the settings.
        EXPECT_EQ(QSize(*c.width, *c.height), c.opened);
        EXPECT_EQ(QPoint(WindowParking::windowLeft(window), WindowParking::windowTop(window)), QPoint(300, 200));
        // Without this the next row of the same kind would get this window again, and its stored
        // size would never be read.
        delete window;
    }

    Masse::ew4w = 200;
    Masse::ew4h = 150;
    list4* comment = list4::instance();
    comment->show();
    QStringList lines;
    // 200 lines are far more than a window 150 pixels high can show, so the field's own scroll bar
    // has room to move.
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    comment->clipT()->SetText(lines.join(QLatin1Char('\n')));
    EXPECT_EQ(comment->ScrollBar1()->minimum(), 0);
    EXPECT_EQ(comment->ScrollBar1()->maximum(), 100);
    comment->ScrollBar1()->setValue(5);
    QScrollBar* own = comment->clipT()->textEdit()->verticalScrollBar();
    const int lineHeight = QFontMetrics(comment->clipT()->textEdit()->font()).lineSpacing();
    // The window's bar counts lines and the field's own bar pixels, so 5 becomes five line
    // spacings.
    EXPECT_EQ(own->value(), 5 * lineHeight);
    // The bar does not follow scrolling done in the field.
    own->setValue(40 * lineHeight);
    EXPECT_EQ(comment->ScrollBar1()->value(), 5);
    // Leaving the window ends the program's edit-field focus.
    WindowModul::EeditfieldfocusBol = true;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(comment, &leave);
    EXPECT_FALSE(WindowModul::EeditfieldfocusBol);
}
