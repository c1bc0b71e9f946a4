// The text, ASCII, hex and IPTC pages: each control writes exactly its own setting; lengths and
// the separator keep out what the previews and the IPTC writer cannot use.
#include "prefs/PrefsPage.h"
#include "prefs/support/PrefsBuiltPage.h"
#include "prefs/support/PrefsSnapshot.h"
#include "prefs/support/SettingsTest.h"

#include "controls/TexteditClass.h"
#include "metadata/Lan_IPTCproModul.h"
#include "settings/Masse.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace text_pages_test {

// Starting point for the fixture, for each control case and for the state that case expects. The
// values differ from the expected ones, so an action without effect cannot pass: no case ends at
// 10240 bytes, and no checkbox ends where it started.
void setKnownState()
{
    Masse::EstyledText = 1;
    Masse::ELTextlength = 10240;
    Masse::ELRTFlength = 10240;
    Masse::ErtfWarner = true;
    Masse::ELAsciilength = 10240;
    Masse::ELasciishowinvisibles = false;
    Masse::EallowAsciiEditing = false;
    Masse::ELHexlength = 10240;
    Masse::Eiptccuttaglen = false;
    Lan_IPTCproModul::EiptcSeparator = QStringLiteral(" | ");
}

class PrefsTextPagesTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        setKnownState();
    }
};

// A TexteditClass wraps its QLineEdit, while iptctrenner is a plain one; this lets the helpers
// treat both alike. A widget of neither kind gives null.
QLineEdit* lineOf(QWidget* control)
{
    if (auto edit = qobject_cast<TexteditClass*>(control))
        return edit->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

// The user retypes a field's whole text, keystroke by keystroke.
void retype(QWidget* control, const QString& text)
{
    QLineEdit* field = lineOf(control);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(field, nullptr);
    // Selecting and pressing Backspace empties the field as a user edit, whereas
    // QLineEdit::clear() emits no textEdited. With an empty text no further key follows and the
    // field stays empty.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Delivers the focus loss directly, so the test does not depend on the window being active or on
// the field holding the focus.
void leave(QWidget* control)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(lineOf(control), &out);
}

enum class Act { Click, Type, TypeAndLeave };

// expected does not compare anything: it writes the wanted value into the statics, and the test
// then takes a snapshot of them. For Click, text appears only in the failure trace.
struct ControlCase {
    const char* control;
    PrefsBuiltPage::Builder page;
    Act act;
    const char* text;
    std::function<void()> expected;
};

TEST_F(PrefsTextPagesTest, EachControlWritesOnlyItsOwnSetting)
{
    using namespace PrefsPages;
    // Typed kilobytes become bytes with the fraction cut: 1.5 gives 1536, and 0.3 gives 307 from
    // 307.2. 3000000 kilobytes exceed an int and stop at 2147483647, while -1 is stored as it is.
    // An empty separator is replaced by ", ".
    const ControlCase cases[] = {
        {"Checkbox2", page8, Act::Click, "", [] { Masse::EstyledText = 2; }},
        {"Textlen", page8, Act::Type, "-1", [] { Masse::ELTextlength = -1; }},
        {"rtflen", page8, Act::Type, "1.5", [] { Masse::ELRTFlength = 1536; }},
        {"CheckBox3", page8, Act::Click, "", [] { Masse::ErtfWarner = false; }},
        {"ASCIITextlen", page13, Act::Type, "0.3", [] { Masse::ELAsciilength = 307; }},
        {"CheckBox11", page13, Act::Click, "", [] { Masse::ELasciishowinvisibles = true; }},
        {"CheckBox21", page13, Act::Click, "", [] { Masse::EallowAsciiEditing = true; }},
        {"Hexlen", page14, Act::Type, "3000000", [] { Masse::ELHexlength = 2147483647; }},
        {"Hexlen", page14, Act::Type, "0", [] { Masse::ELHexlength = 0; }},
        {"CheckBox4", page16, Act::Click, "", [] { Masse::Eiptccuttaglen = true; }},
        {"iptctrenner", page16, Act::TypeAndLeave, "; ", [] { Lan_IPTCproModul::EiptcSeparator = QStringLiteral("; "); }},
        {"iptctrenner", page16, Act::TypeAndLeave, "", [] { Lan_IPTCproModul::EiptcSeparator = QStringLiteral(", "); }},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.text);
        // The statics must be set before the page is built, as its controls load from them. The
        // first snapshot comes after building, so it holds the state right before the action.
        setKnownState();
        PrefsBuiltPage built(c.page);
        const PrefsSnapshot before = PrefsSnapshot::take();
        auto control = built.control<QWidget>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        if (c.act == Act::Click) {
            qobject_cast<QAbstractButton*>(control)->click();
        } else {
            retype(control, QString::fromLatin1(c.text));
            if (c.act == Act::TypeAndLeave)
                leave(control);
        }
        const PrefsSnapshot after = PrefsSnapshot::take();
        // Builds the wanted state in the same statics: the known values plus the one change. This
        // is possible because the result of the action is already held in after. Comparing whole
        // snapshots makes a control that also touched another setting fail its case.
        setKnownState();
        c.expected();
        PrefsSnapshot::expectChangedTo(before, after, PrefsSnapshot::take());
    }
}

TEST_F(PrefsTextPagesTest, LengthFieldsShowKilobytesAndOpeningThePagesWritesNothing)
{
    const struct {
        int stored;
        const char* shown;
    } cases[] = {{1500, "1.5"}, {512, ".5"}, {0, ".0"}, {-1, "-1"}};
    for (const auto& c : cases) {
        Masse::ELTextlength = Masse::ELRTFlength = Masse::ELAsciilength = Masse::ELHexlength = c.stored;
        // Taken before the pages are built, so a write during building would show. 1500 is the
        // telling value: it is displayed as 1.5, and storing that again would give 1536.
        const PrefsSnapshot before = PrefsSnapshot::take();
        PrefsBuiltPage text(PrefsPages::page8), ascii(PrefsPages::page13), hex(PrefsPages::page14),
            iptc(PrefsPages::page16);
        const struct {
            const PrefsBuiltPage& page;
            const char* field;
        } fields[] = {{text, "Textlen"}, {text, "rtflen"}, {ascii, "ASCIITextlen"}, {hex, "Hexlen"}};
        for (const auto& f : fields)
            EXPECT_EQ(f.page.control<TexteditClass>(QString::fromLatin1(f.field))->Text(), QString::fromLatin1(c.shown))
                << f.field << " " << c.stored;
        const PrefsSnapshot after = PrefsSnapshot::take();
        EXPECT_EQ(before, after) << after.differences(before).join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(PrefsTextPagesTest, LengthFieldStoresEachKeystrokeThatReadsAsALength)
{
    // No keystroke below yields 2048, so a kept length can be told from a newly stored one. The
    // field passes through empty, "-", "-1", "-12" and "12", of which only "-1" and "12" read as
    // lengths.
    Masse::ELTextlength = 2048;
    PrefsBuiltPage built(PrefsPages::page8);
    QLineEdit* field = lineOf(built.control<QWidget>(QStringLiteral("Textlen")));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(Masse::ELTextlength, 2048) << "an empty field keeps the length";
    QTest::keyClick(field, Qt::Key_Minus);
    EXPECT_EQ(Masse::ELTextlength, 2048) << "a lone minus keeps the length";
    QTest::keyClick(field, Qt::Key_1);
    EXPECT_EQ(Masse::ELTextlength, -1);
    QTest::keyClick(field, Qt::Key_2);
    EXPECT_EQ(Masse::ELTextlength, -1) << "-12 is no length";
    // Home and Delete remove the minus in front, turning "-12" into "12", which is 12288 bytes.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(Masse::ELTextlength, 12 * 1024);
    EXPECT_EQ(field->text(), QStringLiteral("12")) << "the field keeps what was typed";
}

TEST_F(PrefsTextPagesTest, SeparatorReachesItsSettingOnlyWhenTheFieldLosesTheFocus)
{
    PrefsBuiltPage built(PrefsPages::page16);
    auto field = built.control<QLineEdit>(QStringLiteral("iptctrenner"));
    EXPECT_EQ(field->text(), QStringLiteral(" | "));
    // click() from code moves no focus, so the old separator stays in the setting until leave() is
    // called.
    built.control<QAbstractButton>(QStringLiteral("Buttonclass1"))->click();
    EXPECT_EQ(field->text(), QStringLiteral(", "));
    EXPECT_EQ(Lan_IPTCproModul::EiptcSeparator, QStringLiteral(" | ")) << "\"Standard\" changes the text only";
    leave(field);
    EXPECT_EQ(Lan_IPTCproModul::EiptcSeparator, QStringLiteral(", "));

    retype(field, QStringLiteral(" ; "));
    leave(field);
    EXPECT_EQ(Lan_IPTCproModul::EiptcSeparator, QStringLiteral(" ; ")) << "stored untrimmed";

    // Emptying the field stores nothing yet. Leaving it puts the fallback ", " into both the
    // setting and the field, so the two cannot differ afterwards.
    retype(field, QString());
    EXPECT_EQ(Lan_IPTCproModul::EiptcSeparator, QStringLiteral(" ; "));
    leave(field);
    EXPECT_EQ(Lan_IPTCproModul::EiptcSeparator, QStringLiteral(", "));
    EXPECT_EQ(field->text(), QStringLiteral(", ")) << "the field shows what is stored";
}

TEST_F(PrefsTextPagesTest, ControlsDoNotOverlapAndStayOnTheShownPage)
{
    for (PrefsBuiltPage::Builder page : {PrefsPages::page8, PrefsPages::page13, PrefsPages::page14, PrefsPages::page16}) {
        // Each page is built alone and destroyed before the next, so the check covers the controls
        // of one page at a time.
        PrefsBuiltPage built(page);
        EXPECT_EQ(prefsPageLayoutFaults(built.page), QStringList());
    }
}

} // namespace text_pages_test
