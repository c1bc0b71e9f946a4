/*
 * Checks how print margins travel between stored points, the millimetre fields of a dialog and
 * plain-text printing. The margins and their use switch are static members of Masse, which the
 * dialog fills its fields from and writes back on OK, so the tests set them first and read them
 * afterwards. The last test reaches the same dialog through both text views and answers it from a
 * timer.
 */
#include "text/PrintMargins.h"
#include "text/textborders.h"

#include "controls/CheckBoxClass.h"
#include "controls/TexteditClass.h"
#include "settings/Masse.h"
#include "support/TempHome.h"
#include "text/support/KeptPrintMargins.h"
#include "text/RtfEditField.h"
#include "text/previewfieldclass.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

class PrintMarginsTest : public TempHomeTest {
protected:
    // Built before each test body and destroyed after it, so it brackets every change a test makes
    // to the static settings.
    KeptPrintMargins kept;
};

}

TEST(PrintMarginsConversion, ShowsRoundedMillimetresAndStoresPointsCutTowardZero)
{
    // A point is 1/72 inch: 56 * 25.4 / 72 = 19.76 shows as 20, and -14 gives -4.94, shown as -5.
    const struct { int points; int millimetres; } shown[] = {
        {56, 20}, {28, 10}, {0, 0}, {-14, -5}, {72, 25},
    };
    for (const auto& c : shown) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(PrintMargins::millimetresOf(c.points), c.millimetres);
    }
    // The fraction typed counts, but the result is cut: 14.9 * 72 / 25.4 = 42.24 gives 42. Text
    // after the number is ignored, text without one gives 0, and huge values stop at 32767.
    const struct { const char* text; int points; } stored[] = {
        {"20", 56}, {"10", 28}, {"abc", 0}, {"", 0}, {"-5", -14}, {"14.9", 42}, {" 7mm", 19}, {"1e9", 32767},
    };
    for (const auto& c : stored) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PrintMargins::pointsOf(QString::fromLatin1(c.text)), c.points);
    }
}

TEST_F(PrintMarginsTest, PlainTextPrintsWithTheMarginsOnlyWhileTheyAreUsed)
{
    KeptPrintMargins::set({.left = 10, .top = 20, .right = 30, .bottom = 40}, false);
    EXPECT_EQ(PrintMargins::forPlainText(), PrintMargins::Points{});
    Masse::ETusePrintmargins = true;
    EXPECT_EQ(PrintMargins::forPlainText(), (PrintMargins::Points{10, 20, 30, 40}));
}

TEST_F(PrintMarginsTest, DialogShowsMillimetresAndOkStoresWhatTheFieldsShow)
{
    // These values survive the round trip through whole millimetres; 72 would not, since it shows
    // as 25 and comes back as 70.
    KeptPrintMargins::set({.left = 0, .top = 56, .right = -14, .bottom = 28}, false);
    QPointer<textborders> dialog = textborders::instance();
    EXPECT_EQ(dialog->etop->Text(), "20");
    EXPECT_EQ(dialog->ebot->Text(), "10");
    EXPECT_EQ(dialog->eleft->Text(), "0");
    EXPECT_EQ(dialog->eright->Text(), "-5");
    // Unused margins leave the fields disabled, and OK still stores what they show.
    EXPECT_FALSE(dialog->etop->isEnabled());
    dialog->eleft->SetText("abc");
    // 12 mm is 34.02 points, stored as 34.
    dialog->ebot->SetText("12");
    dialog->ok();
    EXPECT_EQ(Masse::EtPrintMarginTop, 56);
    EXPECT_EQ(Masse::EtPrintMarginbottom, 34);
    EXPECT_EQ(Masse::EtPrintMarginleft, 0);
    EXPECT_EQ(Masse::EtPrintMarginright, -14);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());     // closing ends it; the next request reads the settings again
}

TEST_F(PrintMarginsTest, CancelKeepsTheMarginsButNotTheUseSwitch)
{
    Masse::EtPrintMarginTop = 56;
    Masse::ETusePrintmargins = false;
    textborders* dialog = textborders::instance();
    // The click writes the switch at once, without waiting for OK, so the later reject does not
    // undo it.
    dialog->CheckBox1->click();
    EXPECT_TRUE(Masse::ETusePrintmargins);
    EXPECT_TRUE(dialog->etop->isEnabled());
    dialog->etop->SetText("99");
    dialog->reject();
    EXPECT_EQ(Masse::EtPrintMarginTop, 56);
    EXPECT_TRUE(Masse::ETusePrintmargins);
}

TEST_F(PrintMarginsTest, BothTextViewsOpenTheDialogModallyAndWaitForIt)
{
    RtfEditField styled;
    previewfieldclass plain;
    const struct { const char* name; Textworks_i* view; } cases[] = {{"styled", &styled}, {"plain", &plain}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A dialog an earlier test closed is gone before the view asks for one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Reset for each view, so the 28 expected below cannot be left over from the previous one.
        Masse::EtPrintMarginTop = 0;
        QPointer<textborders> shown;
        bool modal = false;
        // Answered from inside the dialog's own event loop: the call has not returned yet.
        QTimer::singleShot(0, [&] {
            shown = qobject_cast<textborders*>(QApplication::activeModalWidget());
            modal = shown && shown->isModal();
            if (shown) {
                shown->etop->SetText("10");
                shown->ok();
            }
        });
        c.view->showMargins();
        EXPECT_TRUE(modal);
        EXPECT_EQ(Masse::EtPrintMarginTop, 28);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A dialog that never appeared would pass here too; the check of modal rules that out.
        EXPECT_TRUE(shown.isNull());
    }
}
