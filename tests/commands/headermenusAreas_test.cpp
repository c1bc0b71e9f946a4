/*
 * Checks the menus of the preview, comment, properties and info areas by letting a scripted
 * chooser answer them and then reading the recorded entries, the returned string and the changed
 * settings. The settings are static variables shared by the whole process, so the fixture takes a
 * snapshot, sets fixed defaults and writes the snapshot back after each test. The preview menu
 * gets part of its state from those variables and part as arguments from its caller. Its answer
 * tells the caller what is left to do: an empty string for nothing, "update" for a refresh, or the
 * text of an entry the caller must carry out itself.
 */
#include "commands/headermenus.h"

#include "foundation/ApplicationFolder.h"
#include "hex/HexEditorModul.h"
#include "desktop/MenuChooser.h"
#include "desktop/WebBrowser.h"
#include "preview/PPictureClassGlobals.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Marks the view, fork, load length or size in force. On/off switches and the zoom preset carry
// the plain check instead.
const QString kBullet = QString(QChar(0x2022));

// How an entry is marked as the user sees it: "" none, "check" the plain check, else the mark.
QString markOf(const ScriptedMenuChooser::Entry& entry)
{
    // A mark character wins over the checked flag, so an entry that has both is reported by its
    // mark.
    if (!entry.mark.isEmpty())
        return entry.mark;
    return entry.checked ? QStringLiteral("check") : QString();
}

// One expected menu line. The text "-" stands for a separator, and the other three fields are then
// placeholders that are not compared.
struct Row {
    const char* text;
    int indent;
    bool enabled;
    QString mark;
};

void expectRows(const std::vector<ScriptedMenuChooser::Entry>& entries, const std::vector<Row>& rows)
{
    // Guards the indexing below. ASSERT leaves this helper alone, so the calling test goes on with
    // its next case after a mismatch in length.
    ASSERT_EQ(entries.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Names the row in a failure message; without it a mismatch in a table of over twenty rows
        // could not be placed.
        SCOPED_TRACE(QStringLiteral("entry %1 %2").arg(i).arg(QString::fromUtf8(rows[i].text)).toStdString());
        const auto& entry = entries[i];
        if (QString::fromUtf8(rows[i].text) == QLatin1String("-")) {
            EXPECT_TRUE(entry.separator);
            continue;
        }
        EXPECT_EQ(entry.text, QString::fromUtf8(rows[i].text));
        EXPECT_EQ(entry.indent, rows[i].indent);
        EXPECT_EQ(entry.enabled, rows[i].enabled);
        EXPECT_EQ(markOf(entry), rows[i].mark);
    }
}

// Lists the marked entries as text=mark, for example "25 KB=" followed by the bullet. An empty
// list therefore says that nothing is marked, and a second mark by mistake shows up as an extra
// element.
QStringList submenuMarks(const ScriptedMenuChooser::Entry& entry)
{
    QStringList marked;
    for (const auto& sub : entry.submenu) {
        if (!markOf(sub).isEmpty())
            marked << sub.text + QLatin1Char('=') + markOf(sub);
    }
    return marked;
}

// Gives the texts in menu order with "-" for separators, so order and grouping are compared
// together with the wording.
QStringList submenuTexts(const ScriptedMenuChooser::Entry& entry)
{
    QStringList texts;
    for (const auto& sub : entry.submenu)
        texts << (sub.separator ? QStringLiteral("-") : sub.text);
    return texts;
}

// The settings the preview menu reads and changes, put back after each test.
struct PreviewSettings {
    // The default initializers read the static variables when an object is built, so constructing
    // a PreviewSettings is what takes the snapshot. A setting added here also needs its line in
    // restore(), and one in defaults() if tests are to start from a known value.
    int showAscii = Masse::EshowAscii;
    int showHex = Masse::EshowHex;
    bool allowEditing = Masse::EallowAsciiEditing;
    int textLength = Masse::ELTextlength;
    int asciiLength = Masse::ELAsciilength;
    int hexLength = Masse::ELHexlength;
    int rawText = StringKonstanten::Erawtext;
    bool pdf = Masse::EshowPDFimmediately;
    int makePreview = Masse::EmakePreview;
    int previewSize = Masse::EPreviewSize;
    int originalSize = PPictureClassGlobals::EmaxOriginalsize;
    int fork = HexEditorModul::EHexWhichFork;

    void restore() const
    {
        Masse::EshowAscii = showAscii;
        Masse::EshowHex = showHex;
        Masse::EallowAsciiEditing = allowEditing;
        Masse::ELTextlength = textLength;
        Masse::ELAsciilength = asciiLength;
        Masse::ELHexlength = hexLength;
        StringKonstanten::Erawtext = rawText;
        Masse::EshowPDFimmediately = pdf;
        Masse::EmakePreview = makePreview;
        Masse::EPreviewSize = previewSize;
        PPictureClassGlobals::EmaxOriginalsize = originalSize;
        HexEditorModul::EHexWhichFork = fork;
    }
};

class AreaHeaderMenuTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Takes a fresh snapshot after the base set-up and before defaults(). In the other order
        // the test defaults would be saved and later restored as if they were the earlier values.
        m_saved = PreviewSettings();
        defaults();
    }
    void TearDown() override
    {
        // Runs before the base class tears down, the reverse of the order in SetUp.
        m_saved.restore();
        TempHomeTest::TearDown();
    }

    // The known starting point of each test. It is also called between the cases of the choice
    // test, and the State named start there repeats these values, so the two have to change
    // together.
    static void defaults()
    {
        Masse::EshowAscii = 0;
        Masse::EshowHex = 0;
        Masse::EallowAsciiEditing = false;
        Masse::ELTextlength = 1024;
        Masse::ELAsciilength = 1024;
        Masse::ELHexlength = 1024;
        // 2 is the off value here: choosing "Show Raw Text" from this state turns it into 1.
        StringKonstanten::Erawtext = 2;
        Masse::EshowPDFimmediately = true;
        // 1 shows "Store Image Preview" as checked and 2 as unchecked, so this number must not be
        // treated as a boolean.
        Masse::EmakePreview = 1;
        Masse::EPreviewSize = 512;
        PPictureClassGlobals::EmaxOriginalsize = 3072;
        HexEditorModul::EHexWhichFork = 0;
    }

    // Opens the preview menu with the given view states and the scripted answer.
    QString choosePreview(const QStringList& path, bool textBar = true, bool hexToolbar = true, bool hexValues = false,
                          int zoom = 0)
    {
        // An empty path plays the user who closes the menu without choosing; otherwise the path
        // names the entry and, for a submenu, the entry inside it.
        if (path.isEmpty())
            m_chooser.answerNothing();
        else
            m_chooser.answerWithPath(path);
        // A new builder for each call, so nothing carries over from an earlier menu except the
        // static settings.
        headermenus builder;
        return builder.showpreviewmenu(nullptr, 300, 40, textBar, hexToolbar, hexValues, zoom);
    }

    // Needs at least one menu shown before, since back() on an empty list is undefined. Fetch it
    // again after another showing, because it then refers to a different record.
    const std::vector<ScriptedMenuChooser::Entry>& lastEntries() const { return m_chooser.showings().back().entries; }

    ScriptedMenuChooser m_chooser;
    // Must follow m_chooser, which it is constructed from and which has to outlive it.
    MenuChooser::Installed m_installed{m_chooser};
    PreviewSettings m_saved;
};

}

// Which entries are enabled and marked, for the standard, ASCII and hex views.
TEST_F(AreaHeaderMenuTest, PreviewMenuEnablesAndMarksByView)
{
    const QString check = QStringLiteral("check");
    // Indented entries are enabled when their own view is in force, but they keep their marks
    // while disabled: in the ASCII view "Text Toolbar" is disabled and still checked. Two entries
    // differ. "Open Original Image" stays enabled in all four cases, and "Stored Preview Size"
    // needs both the standard view and stored previews, so makePreview 2 disables it even there.
    const struct {
        const char* name;
        // For fork, 0 puts the bullet on "Data" and 1 on "Resource".
        int ascii, hex, makePreview, fork;
        bool textBar, hexToolbar, hexValues;
        std::vector<Row> rows;
    } cases[] = {
        {"standard view, stored previews on", 0, 0, 1, 0, true, false, true,
         {{"Standard View", 0, true, kBullet}, {"Text Toolbar", 1, true, check}, {"Show Raw Text", 1, true, ""},
          {"Load Text Immediately", 1, true, ""}, {"Open PDFs immediately", 1, true, check},
          {"Zoom Preset", 1, true, ""}, {"-", 0, false, ""}, {"Store Image Preview", 1, true, check},
          {"Stored Preview Size", 1, true, ""}, {"Open Original Image, if\u2026", 1, true, ""}, {"-", 0, false, ""},
          {"Ascii View", 0, true, ""}, {"Allow Editing", 1, false, ""}, {"Load Immediately", 1, false, ""},
          {"-", 0, false, ""}, {"Hex View", 0, true, ""}, {"Toolbar", 1, false, ""}, {"Values", 1, false, check},
          {"Data", 1, false, kBullet}, {"Resource", 1, false, ""}, {"Load Immediately", 1, false, ""},
          {"-", 0, false, ""}, {"Help", 0, true, ""}}},
        {"standard view, stored previews off", 0, 0, 2, 0, false, false, false,
         {{"Standard View", 0, true, kBullet}, {"Text Toolbar", 1, true, ""}, {"Show Raw Text", 1, true, ""},
          {"Load Text Immediately", 1, true, ""}, {"Open PDFs immediately", 1, true, check},
          {"Zoom Preset", 1, true, ""}, {"-", 0, false, ""}, {"Store Image Preview", 1, true, ""},
          {"Stored Preview Size", 1, false, ""}, {"Open Original Image, if\u2026", 1, true, ""}, {"-", 0, false, ""},
          {"Ascii View", 0, true, ""}, {"Allow Editing", 1, false, ""}, {"Load Immediately", 1, false, ""},
          {"-", 0, false, ""}, {"Hex View", 0, true, ""}, {"Toolbar", 1, false, ""}, {"Values", 1, false, ""},
          {"Data", 1, false, kBullet}, {"Resource", 1, false, ""}, {"Load Immediately", 1, false, ""},
          {"-", 0, false, ""}, {"Help", 0, true, ""}}},
        {"ASCII view", 1, 0, 1, 0, true, true, true,
         {{"Standard View", 0, true, ""}, {"Text Toolbar", 1, false, check}, {"Show Raw Text", 1, false, ""},
          {"Load Text Immediately", 1, false, ""}, {"Open PDFs immediately", 1, false, check},
          {"Zoom Preset", 1, false, ""}, {"-", 0, false, ""}, {"Store Image Preview", 1, false, check},
          {"Stored Preview Size", 1, false, ""}, {"Open Original Image, if\u2026", 1, true, ""}, {"-", 0, false, ""},
          {"Ascii View", 0, true, kBullet}, {"Allow Editing", 1, true, ""}, {"Load Immediately", 1, true, ""},
          {"-", 0, false, ""}, {"Hex View", 0, true, ""}, {"Toolbar", 1, false, check}, {"Values", 1, false, check},
          {"Data", 1, false, kBullet}, {"Resource", 1, false, ""}, {"Load Immediately", 1, false, ""},
          {"-", 0, false, ""}, {"Help", 0, true, ""}}},
        {"hex view of the resource fork", 0, 1, 1, 1, false, true, false,
         {{"Standard View", 0, true, ""}, {"Text Toolbar", 1, false, ""}, {"Show Raw Text", 1, false, ""},
          {"Load Text Immediately", 1, false, ""}, {"Open PDFs immediately", 1, false, check},
          {"Zoom Preset", 1, false, ""}, {"-", 0, false, ""}, {"Store Image Preview", 1, false, check},
          {"Stored Preview Size", 1, false, ""}, {"Open Original Image, if\u2026", 1, true, ""}, {"-", 0, false, ""},
          {"Ascii View", 0, true, ""}, {"Allow Editing", 1, false, ""}, {"Load Immediately", 1, false, ""},
          {"-", 0, false, ""}, {"Hex View", 0, true, kBullet}, {"Toolbar", 1, true, check}, {"Values", 1, true, ""},
          {"Data", 1, true, ""}, {"Resource", 1, true, kBullet}, {"Load Immediately", 1, true, ""},
          {"-", 0, false, ""}, {"Help", 0, true, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These four settings are overwritten for each case; the others keep the values from
        // SetUp, which is why "Open PDFs immediately" is checked in every table.
        Masse::EshowAscii = c.ascii;
        Masse::EshowHex = c.hex;
        Masse::EmakePreview = c.makePreview;
        HexEditorModul::EHexWhichFork = c.fork;
        // Closing the menu must give an empty answer. QString() compares equal to any empty
        // string, null or not.
        EXPECT_EQ(choosePreview({}, c.textBar, c.hexToolbar, c.hexValues), QString());
        EXPECT_EQ(m_chooser.showings().back().point, QPoint(300, 40));
        expectRows(lastEntries(), c.rows);
    }
}

// The submenus list their values and mark the one in force; other values mark nothing.
TEST_F(AreaHeaderMenuTest, SubmenusMarkTheCurrentValue)
{
    // The load length -1 means "Complete" and the preview size -1 means "Print Size". For the
    // zoom, 0 marks the original size, -1 the print size, and 5 neither. Lengths are stored in
    // bytes: 25 KB is 25 * 1024 = 25600. An unlisted image limit is the exception to marking
    // nothing: 1000 is added below a separator as "1000 px" and marked there.
    const struct {
        const char* name;
        int textLength, previewSize, originalSize, zoom;
        QStringList loadMarks, zoomMarks, sizeMarks, originalMarks, originalTexts;
    } cases[] = {
        {"listed values", -1, -1, 3072, 0, {"Complete=" + kBullet}, {"Fit / Original Size=check"},
         {"Print Size=" + kBullet}, {"3072 px=" + kBullet},
         {"With or Height is Smaller than:", "-", "512 px", "1048 px", "1536 px", "2048 px", "3072 px", "4096 px",
          "5120 px", "6144 px"}},
        {"values not listed", 3000, 300, 1000, 5, {}, {}, {},
         {"1000 px=" + kBullet},
         {"With or Height is Smaller than:", "-", "512 px", "1048 px", "1536 px", "2048 px", "3072 px", "4096 px",
          "5120 px", "6144 px", "-", "1000 px"}},
        {"print zoom, 25 KB, 128 px previews", 25600, 128, 512, -1, {"25 KB=" + kBullet}, {"Fit / Printsize=check"},
         {"128 px max.=" + kBullet}, {"512 px=" + kBullet},
         {"With or Height is Smaller than:", "-", "512 px", "1048 px", "1536 px", "2048 px", "3072 px", "4096 px",
          "5120 px", "6144 px"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::ELTextlength = c.textLength;
        Masse::EPreviewSize = c.previewSize;
        PPictureClassGlobals::EmaxOriginalsize = c.originalSize;
        choosePreview({}, true, true, true, c.zoom);
        // The indexes used below count separators too: 3 is "Load Text Immediately", 5 "Zoom
        // Preset", 8 "Stored Preview Size" and 9 "Open Original Image". A new entry further up
        // shifts them.
        const auto& entries = lastEntries();
        EXPECT_EQ(submenuMarks(entries[3]), c.loadMarks);
        EXPECT_EQ(submenuTexts(entries[3]), (QStringList{"Complete", "-", "1 KB", "2 KB", "5 KB", "10 KB", "25 KB",
                                                         "50 KB", "100 KB"}));
        EXPECT_EQ(submenuMarks(entries[5]), c.zoomMarks);
        EXPECT_EQ(submenuMarks(entries[8]), c.sizeMarks);
        EXPECT_EQ(submenuTexts(entries[8]), (QStringList{"Print Size", "2048 px max.", "1536 px max.", "1024 px max.",
                                                         "512 px max.", "256 px max.", "128 px max."}));
        EXPECT_EQ(submenuMarks(entries[9]), c.originalMarks);
        EXPECT_EQ(submenuTexts(entries[9]), c.originalTexts);
        // The first line of this submenu is a caption for the sizes beneath it, so it must not be
        // selectable.
        EXPECT_FALSE(entries[9].submenu[0].enabled);
    }
}

// What each choice sets and what it leaves the caller to do.
TEST_F(AreaHeaderMenuTest, PreviewChoicesSetTheSettingsAndAnswerTheCallersPart)
{
    // The complete set of settings a choice could touch. Comparing the whole set also catches a
    // choice that changes something it should leave alone. The values are given by position, so a
    // new field must be added to each initializer in the same place.
    struct State {
        int ascii, hex, rawText, makePreview, fork;
        bool pdf, editing;
        int textLength, asciiLength, hexLength, previewSize, originalSize;
    };
    // Equals what defaults() sets; cases that use it as their result claim that the choice ends in
    // exactly the default state.
    const State start{0, 0, 2, 1, 0, true, false, 1024, 1024, 1024, 512, 3072};
    // "update" goes with choices that change what is displayed: the view, raw text, editing or the
    // fork. Load lengths, sizes, the PDF switch and the preview switch are stored with an empty
    // answer. Toolbars, hex values and the zoom change no setting, and the entry's own text is
    // returned for the caller to act on. Choosing the view already in force goes back to the
    // standard view, while choosing the fork already shown does nothing. For "50 KB" the stored
    // length is 50 * 1024 = 51200.
    const struct {
        const char* name;
        int ascii, hex, fork;      // before the choice
        QStringList path;
        QString result;
        State after;
    } cases[] = {
        {"nothing chosen", 0, 0, 0, {}, "", start},
        {"ASCII view from the hex view", 0, 1, 0, {"Ascii View"}, "update",
         {1, 0, 2, 1, 0, true, false, 1024, 1024, 1024, 512, 3072}},
        {"ASCII view again: back to standard", 1, 0, 0, {"Ascii View"}, "update", start},
        {"hex view from the ASCII view", 1, 0, 0, {"Hex View"}, "update",
         {0, 1, 2, 1, 0, true, false, 1024, 1024, 1024, 512, 3072}},
        {"standard view", 0, 1, 0, {"Standard View"}, "update", start},
        {"raw text", 0, 0, 0, {"Show Raw Text"}, "update", {0, 0, 1, 1, 0, true, false, 1024, 1024, 1024, 512, 3072}},
        {"store image preview", 0, 0, 0, {"Store Image Preview"}, "",
         {0, 0, 2, 2, 0, true, false, 1024, 1024, 1024, 512, 3072}},
        {"open PDFs", 0, 0, 0, {"Open PDFs immediately"}, "",
         {0, 0, 2, 1, 0, false, false, 1024, 1024, 1024, 512, 3072}},
        {"allow editing", 1, 0, 0, {"Allow Editing"}, "update",
         {1, 0, 2, 1, 0, true, true, 1024, 1024, 1024, 512, 3072}},
        {"text load complete", 0, 0, 0, {"Load Text Immediately", "Complete"}, "",
         {0, 0, 2, 1, 0, true, false, -1, 1024, 1024, 512, 3072}},
        {"ASCII load 50 KB", 1, 0, 0, {"Load Immediately", "50 KB"}, "",
         {1, 0, 2, 1, 0, true, false, 1024, 51200, 1024, 512, 3072}},
        {"stored preview print size", 0, 0, 0, {"Stored Preview Size", "Print Size"}, "",
         {0, 0, 2, 1, 0, true, false, 1024, 1024, 1024, -1, 3072}},
        {"full image limit 1048", 0, 0, 0, {"Open Original Image, if\u2026", "1048 px"}, "",
         {0, 0, 2, 1, 0, true, false, 1024, 1024, 1024, 512, 1048}},
        {"data fork already shown", 0, 1, 0, {"Data"}, "", {0, 1, 2, 1, 0, true, false, 1024, 1024, 1024, 512, 3072}},
        {"resource fork", 0, 1, 0, {"Resource"}, "update", {0, 1, 2, 1, 1, true, false, 1024, 1024, 1024, 512, 3072}},
        {"data fork after the resource fork", 0, 1, 1, {"Data"}, "update",
         {0, 1, 2, 1, 0, true, false, 1024, 1024, 1024, 512, 3072}},
        {"zoom to print size", 0, 0, 0, {"Zoom Preset", "Fit / Printsize"}, "Fit / Printsize", start},
        {"zoom to original size", 0, 0, 0, {"Zoom Preset", "Fit / Original Size"}, "Fit / Original Size", start},
        {"text toolbar", 0, 0, 0, {"Text Toolbar"}, "Text Toolbar", start},
        {"hex values", 0, 1, 0, {"Values"}, "Values", {0, 1, 2, 1, 0, true, false, 1024, 1024, 1024, 512, 3072}},
        {"hex toolbar", 0, 1, 0, {"Toolbar"}, "Toolbar", {0, 1, 2, 1, 0, true, false, 1024, 1024, 1024, 512, 3072}},
        {"disabled entry chosen", 1, 0, 0, {"Text Toolbar"}, "", {1, 0, 2, 1, 0, true, false, 1024, 1024, 1024, 512, 3072}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has changed the static settings, so they are put back first; the
        // starting view and fork of this case are then laid over the defaults.
        defaults();
        Masse::EshowAscii = c.ascii;
        Masse::EshowHex = c.hex;
        HexEditorModul::EHexWhichFork = c.fork;
        // In the last case the path names "Text Toolbar" while the ASCII view disables it, so the
        // answer is empty and not the entry's text.
        EXPECT_EQ(choosePreview(c.path), c.result);
        EXPECT_EQ(Masse::EshowAscii, c.after.ascii);
        EXPECT_EQ(Masse::EshowHex, c.after.hex);
        // The two views exclude each other: switching to one has to clear the flag of the other.
        EXPECT_FALSE(Masse::EshowAscii == 1 && Masse::EshowHex == 1);
        EXPECT_EQ(StringKonstanten::Erawtext, c.after.rawText);
        EXPECT_EQ(Masse::EmakePreview, c.after.makePreview);
        EXPECT_EQ(HexEditorModul::EHexWhichFork, c.after.fork);
        EXPECT_EQ(Masse::EshowPDFimmediately, c.after.pdf);
        EXPECT_EQ(Masse::EallowAsciiEditing, c.after.editing);
        EXPECT_EQ(Masse::ELTextlength, c.after.textLength);
        EXPECT_EQ(Masse::ELAsciilength, c.after.asciiLength);
        EXPECT_EQ(Masse::ELHexlength, c.after.hexLength);
        EXPECT_EQ(Masse::EPreviewSize, c.after.previewSize);
        EXPECT_EQ(PPictureClassGlobals::EmaxOriginalsize, c.after.originalSize);
    }
}

// The hex view's own load length is the second "Load Immediately".
TEST_F(AreaHeaderMenuTest, HexLoadLengthIsTheSecondLoadEntry)
{
    // The hex entries are enabled in the hex view alone, so the view must be set before the menu
    // is built.
    Masse::EshowHex = 1;
    // Two entries share the text "Load Immediately", and a path given by text reaches the ASCII
    // one, as the choice test shows. This answer walks the actions itself and keeps overwriting
    // last, which leaves the lower of the two.
    m_chooser.answer([](QMenu& menu) -> QAction* {
        QAction* last = nullptr;
        for (QAction* action : menu.actions()) {
            if (MenuChooser::shownText(*action) == QLatin1String("Load Immediately"))
                last = action;
        }
        // Null means no choice. If the entry or its submenu were gone, the length would stay at
        // 1024 and the check for 10240 below would fail.
        return last && last->menu() ? ScriptedMenuChooser::findPath(*last->menu(), {"10 KB"}) : nullptr;
    });
    headermenus builder;
    EXPECT_EQ(builder.showpreviewmenu(nullptr, 0, 0, true, true, true, 0), QString());
    // 10 KB is 10 * 1024 = 10240; the ASCII length staying at 1024 proves that the right one of
    // the two entries was hit.
    EXPECT_EQ(Masse::ELHexlength, 10240);
    EXPECT_EQ(Masse::ELAsciilength, 1024);
}

// Help pages: "06" from the preview menu, "07" from the comment menu; nothing else opens one.
TEST_F(AreaHeaderMenuTest, HelpEntriesOpenTheirPagesAndTheOtherMenusDoNothing)
{
    // Points the application folder into the temporary home, so the help file is looked up among
    // files this test wrote. The path is static and outlives the fixture, hence the second call at
    // the end.
    ApplicationFolder::setPathForTesting(workPath(QStringLiteral("app")));
    ASSERT_TRUE(QDir().mkpath(workPath(QStringLiteral("app/Help"))));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("app/Help/fset.htm")), "<html></html>"));
    // Collects the addresses instead of opening a real browser. It has to exist before the first
    // "Help" is chosen.
    FakeWebBrowser browser;

    EXPECT_EQ(choosePreview({"Help"}), QString());

    headermenus comment;
    m_chooser.answerNothing();
    EXPECT_EQ(comment.showcommentmenu(10, 20), QString());
    // Names a disabled entry, so the answer is the same as for a menu that was closed without a
    // choice.
    m_chooser.answerWithPath({"No Options"});
    EXPECT_EQ(comment.showcommentmenu(10, 20), QString());
    EXPECT_EQ(m_chooser.lastTexts(), (QStringList{"No Options", "-", "Help"}));
    EXPECT_FALSE(m_chooser.showings().back().entries[0].enabled);
    m_chooser.answerWithPath({"Help"});
    EXPECT_EQ(comment.showcommentmenu(10, 20), QString());

    headermenus properties;
    m_chooser.answerWithPath({"No Options"});
    EXPECT_EQ(properties.showpropertiesmenu(5, 6), QString());
    EXPECT_EQ(m_chooser.lastTexts(), QStringList{"No Options"});
    EXPECT_FALSE(m_chooser.showings().back().entries[0].enabled);
    EXPECT_EQ(m_chooser.showings().back().point, QPoint(5, 6));

    // Earlier menus are already on record, so the count before and after the call shows whether
    // the info menu put up anything.
    const std::size_t shown = m_chooser.showings().size();
    headermenus info;
    info.showinfomenu(1, 2);
    EXPECT_EQ(m_chooser.showings().size(), shown);

    QStringList pages;
    for (const QUrl& page : browser.opened)
        pages << page.query();
    // Compares only the query part, which names the page. Two elements in this order mean that
    // none of the other choices above opened one.
    EXPECT_EQ(pages, (QStringList{"Hilfe_06.htm", "Hilfe_07.htm"}));
    ApplicationFolder::setPathForTesting(QString());
}
