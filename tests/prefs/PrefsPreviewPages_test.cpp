// The JPEG, stored-preview and automatic-preview pages: each control writes exactly its own
// setting, and the movie frame and sizes keep what makes no sense out.
#include "prefs/PrefsPage.h"
#include "prefs/support/PrefsBuiltPage.h"
#include "prefs/support/PrefsSnapshot.h"
#include "prefs/support/SettingsTest.h"

#include "commands/JPEGModul.h"
#include "controls/TexteditClass.h"
#include "prefs/PrefsDataFork.h"
#include "preview/PPictureClassGlobals.h"
#include "settings/Masse.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace preview_pages_test {

// The first-start values of what these pages show.
void setKnownState()
{
    // Besides preparing each test, this runs again after a control has acted: the expected state
    // is these values plus the one change written directly.
    JPEGModul::EJPEGOptimizeCoding = false;
    JPEGModul::EJPEGTrim = true;
    JPEGModul::EJPEGProgressive = false;
    JPEGModul::EJPEGCopyOption = 2;
    JPEGModul::EJPEGmakePreview = 2;
    Masse::EPreviewSize = 512;
    Masse::EpreviewOverwrite = 0;
    Masse::Estore384preview = true;
    Masse::Ejpegpreviewquality = 512;
    PPictureClassGlobals::EmaxOriginalsize = 3072;
    Masse::EmakePreview = 1;
    Masse::EMakemoviepreviews = true;
    Masse::EMakepdfpreviews = false;
    Masse::Emoviepreviewframe = 1;
    Masse::Emoviemakeicon = false;
    Masse::EshowPDFimmediately = true;
    Masse::Epdfmakeicon = false;
}

// Fixes the locale and the starting values, and widens the snapshot by three settings these pages
// write.
class PrefsPreviewPagesTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The tests type and compare texts such as "2.5" and "50.0 %", which a machine with a
        // decimal comma would otherwise show and read differently.
        QLocale::setDefault(QLocale::c());
        PrefsSnapshot::addRunOnly(QStringLiteral("Masse.EMakemoviepreviews"),
                                  [] { return QString::number(Masse::EMakemoviepreviews); });
        PrefsSnapshot::addRunOnly(QStringLiteral("Masse.EMakepdfpreviews"),
                                  [] { return QString::number(Masse::EMakepdfpreviews); });
        // The file keeps only whole seconds for the movie frame, so the running value is added to
        // the snapshot to tell 2.5 from 2.
        PrefsSnapshot::addRunOnly(QStringLiteral("Masse.Emoviepreviewframe"),
                                  [] { return QString::number(Masse::Emoviepreviewframe); });
        setKnownState();
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process and would otherwise carry over into
        // tests that run later.
        QLocale::setDefault(QLocale::system());
        SettingsTest::TearDown();
    }
};

// The user retypes a field's whole text.
void retype(QWidget* control, const QString& text)
{
    // The control may be a plain line edit or a TexteditClass that holds one; either way the keys
    // go to the line edit itself.
    auto field = qobject_cast<QLineEdit*>(control);
    if (auto edit = qobject_cast<TexteditClass*>(control))
        field = edit->lineEdit();
    // This ends only the helper, not the calling test, which goes on with the failure recorded.
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    // The old text is deleted by its own key press, so that an empty replacement, which types
    // nothing, still leaves an empty field.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The user picks a row of a pop-up menu.
void choose(QWidget* control, int row)
{
    auto popup = qobject_cast<QComboBox*>(control);
    ASSERT_NE(popup, nullptr);
    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so it is emitted by hand. The row is set first, so that a slot asking for the current index
    // gets the new one.
    popup->setCurrentIndex(row);
    emit popup->activated(row);
}

// The way a control is operated, which also decides which of row and text in a case is used.
enum class Act { Click, Choose, SliderEnd, Type };

// One control, the page it is on, how it is operated and the state it should leave. Fields that an
// act does not use hold 0 or an empty text.
struct ControlCase {
    const char* control;
    PrefsBuiltPage::Builder page;
    Act act;
    int row;                        // Choose
    const char* text;               // Type
    std::function<void()> expected; // sets directly what the control should have written
};

TEST_F(PrefsPreviewPagesTest, EachControlWritesOnlyItsOwnSetting)
{
    using namespace PrefsPages;
    // Each act is chosen to move away from the known state: a box that starts checked is expected
    // to become false, and the slider starting at 512 goes to its end, 1024. Previewsize is tried
    // twice, because row 0 stores the special value -1 while row 2 stores a real size, 1536.
    const ControlCase cases[] = {
        {"CheckBox30", page4, Act::Click, 0, "", [] { JPEGModul::EJPEGOptimizeCoding = true; }},
        {"CheckBox31", page4, Act::Click, 0, "", [] { JPEGModul::EJPEGTrim = false; }},
        {"CheckBox32", page4, Act::Click, 0, "", [] { JPEGModul::EJPEGProgressive = true; }},
        {"jpegcopyoption", page4, Act::Choose, 1, "", [] { JPEGModul::EJPEGCopyOption = 1; }},
        {"PopupMenu1", page4, Act::Choose, 0, "", [] { JPEGModul::EJPEGmakePreview = 0; }},
        {"Previewsize", page7, Act::Choose, 0, "", [] { Masse::EPreviewSize = -1; }},
        {"Previewsize", page7, Act::Choose, 2, "", [] { Masse::EPreviewSize = 1536; }},
        {"CheckBox13", page7, Act::Click, 0, "", [] { Masse::EpreviewOverwrite = 1; }},
        {"CheckBox23", page7, Act::Click, 0, "", [] { Masse::Estore384preview = false; }},
        {"Slider1", page7, Act::SliderEnd, 0, "", [] { Masse::Ejpegpreviewquality = 1024; }},
        {"EditField1", page7, Act::Type, 0, "2500.7", [] { PPictureClassGlobals::EmaxOriginalsize = 2500; }},
        {"movieposter", page11, Act::Click, 0, "", [] { Masse::Emoviepreviewframe = -1; }},
        {"movieframefield", page11, Act::Type, 0, "2.5", [] { Masse::Emoviepreviewframe = 2.5; }},
        {"CheckBox28", page11, Act::Click, 0, "", [] { Masse::Emoviemakeicon = true; }},
        {"CheckBox25", page11, Act::Click, 0, "", [] { Masse::EshowPDFimmediately = false; }},
        {"CheckBox27", page11, Act::Click, 0, "", [] { Masse::Epdfmakeicon = true; }},
        {"imagechecker", page11, Act::Click, 0, "", [] { Masse::EmakePreview = 2; }},
        {"moviechecker", page11, Act::Click, 0, "", [] { Masse::EMakemoviepreviews = false; }},
        {"pdfchecker", page11, Act::Click, 0, "", [] { Masse::EMakepdfpreviews = true; }},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.control);
        // The page takes its contents from the settings when it is built, so they have to be
        // restored before that and not after.
        setKnownState();
        PrefsBuiltPage built(c.page);
        // Taken after the page is built, so the comparison covers the act alone; writes made by
        // merely opening a page are the subject of the next test.
        const PrefsSnapshot before = PrefsSnapshot::take();
        auto control = built.control<QWidget>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        switch (c.act) {
        case Act::Click:
            qobject_cast<QAbstractButton*>(control)->click();
            break;
        case Act::Choose:
            choose(control, c.row);
            break;
        case Act::SliderEnd:
            // The End key moves a slider to its maximum, so the case does not depend on the
            // slider's width or on a mouse position.
            QTest::keyClick(control, Qt::Key_End);
            break;
        case Act::Type:
            retype(control, QString::fromLatin1(c.text));
            break;
        }
        // The page is still open here, so a typed field must have stored its value without waiting
        // for the page to close.
        const PrefsSnapshot after = PrefsSnapshot::take();
        // The expected state is built in the same global variables, which is why the result had to
        // be captured first. A control that also wrote a second setting would differ from it.
        setKnownState();
        c.expected();
        PrefsSnapshot::expectChangedTo(before, after, PrefsSnapshot::take());
    }
}

TEST_F(PrefsPreviewPagesTest, FreshInstallationShowsTheFirstStartValuesAndOpeningWritesNothing)
{
    // One snapshot on each side of all three openings: if any page writes while it fills its
    // controls, the two differ and the differences are printed.
    const PrefsSnapshot before = PrefsSnapshot::take();
    PrefsBuiltPage jpeg(PrefsPages::page4);
    PrefsBuiltPage store(PrefsPages::page7);
    PrefsBuiltPage automatic(PrefsPages::page11);
    const PrefsSnapshot after = PrefsSnapshot::take();
    EXPECT_EQ(before, after) << before.differences(after).join(QLatin1Char('\n')).toStdString();

    // The expected boxes follow the known state. A movie frame of 1 is a time and not the -1 of
    // the poster frame, so "movieframe" is checked and "movieposter" is not.
    const struct {
        const PrefsBuiltPage& page;
        const char* control;
        bool checked;
    } boxes[] = {{jpeg, "CheckBox30", false},     {jpeg, "CheckBox31", true},         {jpeg, "CheckBox32", false},
                 {store, "CheckBox13", false},    {store, "CheckBox23", true},        {automatic, "movieframe", true},
                 {automatic, "movieposter", false}, {automatic, "CheckBox28", false}, {automatic, "CheckBox27", false},
                 {automatic, "CheckBox25", true}, {automatic, "imagechecker", true},  {automatic, "moviechecker", true},
                 {automatic, "pdfchecker", false}};
    for (const auto& box : boxes)
        EXPECT_EQ(box.page.control<QAbstractButton>(QString::fromLatin1(box.control))->isChecked(), box.checked)
            << box.control;

    EXPECT_EQ(jpeg.control<QComboBox>(QStringLiteral("jpegcopyoption"))->currentText(), QStringLiteral("All"));
    EXPECT_EQ(jpeg.control<QComboBox>(QStringLiteral("PopupMenu1"))->currentText(), QStringLiteral("Big preview"));
    EXPECT_EQ(store.control<QComboBox>(QStringLiteral("Previewsize"))->currentText(), QStringLiteral("512 px max."));
    // The label is derived from the stored quality: 512 of 1024 is 50.0 per cent.
    EXPECT_EQ(store.control<QLabel>(QStringLiteral("jpegquality"))->text(), QStringLiteral("50.0 %"));
    EXPECT_EQ(store.control<QLineEdit>(QStringLiteral("EditField1"))->text(), QStringLiteral("3072"));
    auto frame = automatic.control<TexteditClass>(QStringLiteral("movieframefield"));
    EXPECT_EQ(frame->Text(), QStringLiteral("1.0"));
    EXPECT_TRUE(frame->isEnabled());
}

TEST_F(PrefsPreviewPagesTest, PopUpsShowNoRowForAValueWithoutOne)
{
    // Sizes map to rows by a table and not by number: -1 is row 0, 0 is row 3 and 128 is row 6. A
    // value that has no row, such as 300, is expected to select nothing, which a combo box reports
    // as -1.
    const struct {
        const char* control;
        PrefsBuiltPage::Builder page;
        // Points at the global setting itself, so the same loop can set it before the page opens
        // and check it afterwards.
        int* setting;
        int stored;
        int row;
    } cases[] = {
        {"Previewsize", PrefsPages::page7, &Masse::EPreviewSize, 0, 3},
        {"Previewsize", PrefsPages::page7, &Masse::EPreviewSize, 300, -1},
        {"Previewsize", PrefsPages::page7, &Masse::EPreviewSize, -1, 0},
        {"Previewsize", PrefsPages::page7, &Masse::EPreviewSize, 128, 6},
        {"jpegcopyoption", PrefsPages::page4, &JPEGModul::EJPEGCopyOption, 3, -1},
        {"jpegcopyoption", PrefsPages::page4, &JPEGModul::EJPEGCopyOption, -1, -1},
        {"PopupMenu1", PrefsPages::page4, &JPEGModul::EJPEGmakePreview, 7, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        *c.setting = c.stored;
        PrefsBuiltPage built(c.page);
        EXPECT_EQ(built.control<QComboBox>(QString::fromLatin1(c.control))->currentIndex(), c.row) << c.control;
        // If opening selected a substitute row and stored it, an unusual value from a file would
        // be lost just by looking at the page.
        EXPECT_EQ(*c.setting, c.stored) << "kept until a row is chosen";
    }
    Masse::EPreviewSize = 300;
    PrefsBuiltPage built(PrefsPages::page7);
    // Goes from no selected row to a real one; only this choice replaces the 300.
    choose(built.control<QComboBox>(QStringLiteral("Previewsize")), 6);
    EXPECT_EQ(Masse::EPreviewSize, 128);
}

TEST_F(PrefsPreviewPagesTest, QualityPercentageFollowsEveryStepOfTheSlider)
{
    PrefsBuiltPage built(PrefsPages::page7);
    auto slider = built.control<QSlider>(QStringLiteral("Slider1"));
    auto percent = built.control<QLabel>(QStringLiteral("jpegquality"));
    // Home goes to the minimum, a known point from which the following keys can be counted: one
    // step right gives 1, and a page step of 20 then gives 21.
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(percent->text(), QStringLiteral("0.0 %"));
    EXPECT_EQ(Masse::Ejpegpreviewquality, 0);
    QTest::keyClick(slider, Qt::Key_Right);
    // One step is 1 / 1024, or 0.098 per cent, and shows as 0.1. The setting changes along with
    // the label on each key press.
    EXPECT_EQ(percent->text(), QStringLiteral("0.1 %"));
    EXPECT_EQ(Masse::Ejpegpreviewquality, 1);
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_EQ(Masse::Ejpegpreviewquality, 21);
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(percent->text(), QStringLiteral("100.0 %"));
    EXPECT_EQ(Masse::Ejpegpreviewquality, 1024);
}

TEST_F(PrefsPreviewPagesTest, MinimalSizeKeepsItsValueForTextThatIsNoSize)
{
    // Refused texts leave the 3072 from before, while 0 is a valid size and is stored. 2500.7
    // loses its fraction, and a number too large for an int is held at 2147483647.
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"2500.7", 2500}, {"-5", 3072}, {"px", 3072}, {"", 3072}, {"0", 0},
                 {"99999999999", 2147483647}};
    for (const auto& c : cases) {
        // Restored for each case, as the one before may have stored another size and the refused
        // texts must find 3072.
        PPictureClassGlobals::EmaxOriginalsize = 3072;
        PrefsBuiltPage built(PrefsPages::page7);
        retype(built.control<QWidget>(QStringLiteral("EditField1")), QString::fromLatin1(c.typed));
        EXPECT_EQ(PPictureClassGlobals::EmaxOriginalsize, c.stored) << c.typed;
    }
}

// The movie page shown as its own window, so closing it is the window's close.
struct MoviePage {
    MoviePage()
    {
        // The page is already complete at this point: built is created by its member initializer
        // before the constructor body runs, even though it is declared last.
        built.page.show();
    }
    // These look the control up by name on each call and hold no pointer of their own.
    QAbstractButton* poster() const { return built.control<QAbstractButton>(QStringLiteral("movieposter")); }
    QAbstractButton* from() const { return built.control<QAbstractButton>(QStringLiteral("movieframe")); }
    TexteditClass* field() const { return built.control<TexteditClass>(QStringLiteral("movieframefield")); }
    PrefsBuiltPage built{PrefsPages::page11};
};

TEST_F(PrefsPreviewPagesTest, MovieFrameTakesThePosterFrameOrTheFieldsTimeAsTheWindowCloses)
{
    {
        SCOPED_TRACE("poster frame chosen while the field shows 5.0");
        // Each block closes and destroys its page before the next one opens, but the setting
        // carries on: the -1 left by this block is what the next two start from.
        Masse::Emoviepreviewframe = 5;
        MoviePage movie;
        movie.poster()->click();
        EXPECT_FALSE(movie.field()->isEnabled());
        EXPECT_EQ(movie.field()->Text(), QStringLiteral("5.0")) << "the field keeps its text";
        // With the poster frame chosen, closing must not take the 5.0 that is still in the locked
        // field, or the -1 would be overwritten.
        movie.built.page.close();
        EXPECT_EQ(Masse::Emoviepreviewframe, -1);
    }
    {
        SCOPED_TRACE("opening again");
        MoviePage movie;
        EXPECT_TRUE(movie.poster()->isChecked());
        EXPECT_FALSE(movie.from()->isChecked());
        EXPECT_FALSE(movie.field()->isEnabled());
        EXPECT_EQ(movie.field()->Text(), QStringLiteral("-1.0"));
    }
    {
        SCOPED_TRACE("\"From\" again, closed without editing");
        MoviePage movie;
        // The field shows -1.0 from the opening, so closing with "From" chosen reads that text
        // back and the setting stays at -1.
        movie.from()->click();
        EXPECT_TRUE(movie.field()->isEnabled());
        EXPECT_EQ(Masse::Emoviepreviewframe, -1) << "choosing \"From\" alone changes nothing";
        movie.built.page.close();
        EXPECT_EQ(Masse::Emoviepreviewframe, -1);
    }
    {
        SCOPED_TRACE("poster frame, then \"From\" again before closing");
        Masse::Emoviepreviewframe = 5;
        MoviePage movie;
        movie.poster()->click();
        // The poster frame is stored at the click, whereas going back to "From" waits: the 5.0
        // kept in the field becomes the setting again only when the page closes.
        EXPECT_EQ(Masse::Emoviepreviewframe, -1);
        movie.from()->click();
        movie.built.page.close();
        EXPECT_EQ(Masse::Emoviepreviewframe, 5);
    }
}

TEST_F(PrefsPreviewPagesTest, MovieFrameFieldKeepsItsValueForANegativeTimeOtherThanMinusOne)
{
    // Of the negative numbers only -1 is accepted, as it stands for the poster frame. The others
    // and plain words keep the 1 set before each case.
    const struct {
        const char* typed;
        double stored;
    } cases[] = {{"2.5", 2.5}, {"-2", 1}, {"-3.5", 1}, {"two", 1}, {"-1", -1}, {"0", 0}};
    for (const auto& c : cases) {
        Masse::Emoviepreviewframe = 1;
        MoviePage movie;
        retype(movie.field(), QString::fromLatin1(c.typed));
        movie.built.page.close();
        EXPECT_EQ(Masse::Emoviepreviewframe, c.stored) << c.typed;
    }
    // A stored negative time from an older file opens on "From" with the field locked; the
    // poster frame and "From" again reach it.
    Masse::Emoviepreviewframe = -2;
    MoviePage movie;
    EXPECT_TRUE(movie.from()->isChecked());
    EXPECT_FALSE(movie.field()->isEnabled());
    // "From" is already checked, so a click on it alone is no change of choice; moving to the
    // poster frame first makes the second click count and frees the field.
    movie.poster()->click();
    movie.from()->click();
    EXPECT_TRUE(movie.field()->isEnabled());
}

TEST_F(PrefsPreviewPagesTest, MovieFrameKeepsWholeSecondsOverARestart)
{
    {
        // The inner block makes sure the page is closed and gone before the setting is looked at.
        MoviePage movie;
        retype(movie.field(), QStringLiteral("2.5"));
        movie.built.page.close();
    }
    EXPECT_EQ(Masse::Emoviepreviewframe, 2.5) << "the fraction holds while the program runs";
    const QByteArray file = PrefsDataFork::encode();
    // The bytes are read here by a second decoder, so that an error shared by encode and decode
    // does not hide.
    const QList<QJsonArray> read = decodeWithScript({file});
    ASSERT_EQ(read.size(), 1);
    // The movie frame is value 290 counted from one, and the array counts from zero, hence index
    // 289.
    EXPECT_EQ(read[0].at(290 - 1), 2) << "the file keeps the whole seconds";

    // Stands in for the restart: the running 2.5 is wiped, so the 2.0 shown below can only come
    // from the file.
    resetStoredSettings();
    PrefsDataFork::decode(file);
    MoviePage movie;
    EXPECT_TRUE(movie.from()->isChecked());
    EXPECT_EQ(movie.field()->Text(), QStringLiteral("2.0"));
}

TEST_F(PrefsPreviewPagesTest, ControlsDoNotOverlapAndStayOnTheShownPage)
{
    // The check returns a list of faults, and comparing it with an empty list prints them when a
    // page fails.
    for (PrefsBuiltPage::Builder page : {PrefsPages::page4, PrefsPages::page7, PrefsPages::page11}) {
        PrefsBuiltPage built(page);
        EXPECT_EQ(prefsPageLayoutFaults(built.page), QStringList());
    }
}

} // namespace preview_pages_test
