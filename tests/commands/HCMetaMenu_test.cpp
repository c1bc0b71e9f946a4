/*
 * Checks the metadata menu by the entries it shows and by the Choice it hands back. The kind of
 * the first item, the two template lists and the settings decide the entries; a scripted chooser
 * answers, and HCIPTCmenu turns the answer into a source, text, code and tag without the tests
 * running any command. The source tells which list or menu the choice came from, which matters
 * because a template may bear the name of a command. Settings are global variables, set to known
 * values by the fixture and changed by some tests between showings.
 */
#include "commands/HCMetaMenu.h"

#include "commands/support/ScopedValue.h"
#include "metadata/MetaDataManager.h"
#include "desktop/MenuChooser.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "settings/StringKonstanten.h"

#include <gtest/gtest.h>

namespace {

using Entry = ScriptedMenuChooser::Entry;
using Source = HCMetaMenu::Source;

// The mark of the current standard template and the current encoding. The cut-length switch does
// not use it and is checked instead.
const QString kBullet = StringKonstanten::kCheckMark;

// Flattens one menu level for comparison, a separator becoming "-"; submenus are not entered.
QStringList texts(const std::vector<Entry>& entries)
{
    QStringList all;
    for (const Entry& entry : entries)
        all << (entry.separator ? QStringLiteral("-") : entry.text);
    return all;
}

// Finds the first entry with the text on one level. A missing entry is reported as a failure, and
// an empty one is returned so that the caller can go on; it is static because a reference to it
// leaves the function.
const Entry& entryNamed(const std::vector<Entry>& entries, const QString& text)
{
    for (const Entry& entry : entries) {
        if (entry.text == text)
            return entry;
    }
    static const Entry none;
    ADD_FAILURE() << "no entry " << text.toStdString();
    return none;
}

// Answers a list rather than a single text, so that two marked entries, or none, can be told
// apart.
QStringList marked(const std::vector<Entry>& entries)
{
    QStringList all;
    for (const Entry& entry : entries) {
        if (entry.mark == kBullet)
            all << entry.text;
    }
    return all;
}

}

// Holds the chooser and pins the settings the menu reads: reading as Mac Roman (0), writing as
// UTF-8 (126), no cutting of tag lengths. Tests that expect the encoding label of the default
// state rely on the first two.
class MetaMenuModelTest : public ::testing::Test {
protected:
    ScriptedMenuChooser m_chooser;
    MenuChooser::Installed m_installed{m_chooser};
    ScopedValue<int> m_from{MetaData::iptctextencodingIntFrom, 0};
    ScopedValue<int> m_to{MetaData::iptctextencodingIntTo, 126};
    ScopedValue<bool> m_cut{Masse::Eiptccuttaglen, false};
    // Lower case on purpose: the template test offers "Harbour" and "HARBOUR" and expects both to
    // be marked.
    ScopedValue<QString> m_iptcStandard{MetaDataManager::IptcStandardfile, QStringLiteral("harbour")};
    ScopedValue<QString> m_qtStandard{MetaDataManager::QTUDstandardfile, QString()};

    // Refers to the entries of the latest showing. Call it again after another choose, since a new
    // showing may move the record. At least one menu must have been shown.
    const std::vector<Entry>& shown() { return m_chooser.showings().back().entries; }
    HCMetaMenu::Choice choose(const QStringList& path, const QString& kind, const QStringList& iptc = {},
                              const QStringList& qt = {})
    {
        // The answer is laid down before the menu opens; an empty path dismisses it.
        path.isEmpty() ? m_chooser.answerNothing() : m_chooser.answerWithPath(path);
        return HCMetaMenu().HCIPTCmenu(30, 40, iptc, qt, kind);
    }
};

// The top menu by kind: headers and entries the item cannot use are disabled, the movie's
// entries carry its words, and the apply entry has a submenu only for an item that can take it.
TEST_F(MetaMenuModelTest, TheTopMenuFollowsTheKindOfTheFirstItem)
{
    // The 20 entries that follow either head. Both heads have four entries, so an index here plus
    // 4 is the index in the whole menu: "Templates" is 1 here and 5 there.
    const QStringList common{"-", "Templates", "Store IPTC  as Template...", "Define Standard IPTC Template",
                             "Edit IPTC Templates", "Show IPTC Templates", "-", "Store QT User Data as Template...",
                             "Define Standard QT Template", "Edit QT Templates", "Show QT Templates", "-",
                             "Definitions", "IPTC/QT Field Info", "Cut tag len to IPTC standard",
                             "Read IPTC with Text Encoding:", "Write  IPTC with Text Encoding:", "-",
                             "Change IPTC Encoding", "(von Western (Mac OS Roman) nach Unicode\u2122 (UTF8))"};
    const QStringList iptcHead{"IPTC", "Use IPTC Standard", "Set IPTC from Template", "Delete IPTC Data"};
    const QStringList qtHead{"QT Userdata", "Use QT Standard", "Set QT Userdata from Template", "Delete QT Userdata"};
    // The kind is matched whatever its letter case. An empty or unknown kind falls back to the
    // IPTC head, but with its three item entries disabled and no submenu for applying a template.
    // Each store entry is enabled for its own kind alone.
    const struct {
        const char* kind;
        QStringList texts;
        bool itemEntries;
        bool applySubmenu;
        bool storeIptc;
        bool storeQt;
    } cases[] = {
        {"IPTC", iptcHead + common, true, true, true, false},
        {"iptc", iptcHead + common, true, true, true, false},
        {"QTUD", qtHead + common, true, true, false, true},
        {"", iptcHead + common, false, false, false, false},
        {"tiff", iptcHead + common, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(choose({}, QString::fromLatin1(c.kind)).source, Source::None);
        const std::vector<Entry>& top = shown();
        EXPECT_EQ(texts(top), c.texts);
        EXPECT_EQ(m_chooser.showings().back().point, QPoint(30, 40));
        // The entries that use the standard, apply a template and delete the data all act on the
        // item, so they are enabled together.
        for (int i : {1, 2, 3}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(top[i].enabled, c.itemEntries);
        }
        EXPECT_EQ(top[2].hasSubmenu, c.applySubmenu);
        EXPECT_EQ(top[6].enabled, c.storeIptc);
        EXPECT_EQ(top[11].enabled, c.storeQt);
        // The three headings, and the last entry, which only tells the current encodings.
        for (int header : {0, 5, 16, 23}) {
            SCOPED_TRACE(header);
            EXPECT_FALSE(top[header].enabled);
        }
        // These work on templates and settings, not on the item, and stay enabled even for an
        // empty kind.
        for (int always : {7, 8, 9, 12, 13, 14, 17, 18, 19, 20, 22}) {
            SCOPED_TRACE(always);
            EXPECT_TRUE(top[always].enabled);
        }
    }
}

// Template lists: one entry per name in the given order, "No data available" for none, the
// standard marked whatever its letter case; each list answers its own source and code.
TEST_F(MetaMenuModelTest, TemplateListsAnswerTheirListAndCode)
{
    // Names chosen to collide: one is the text of a command, one is the tag of the write-encoding
    // menu, and two differ only in letter case. A choice recognised by its text alone would go to
    // the wrong source.
    const QStringList iptc{"Harbour", "Change IPTC Encoding", "HARBOUR", "toiptc"};
    const QStringList qt{"Interview"};
    // Define and edit hand the template's name back in the tag as well; apply leaves the tag empty
    // and gives the name only as text. "Change IPTC Encoding" picked from the apply list must
    // answer ApplyIptc with code 99, not the command of that name.
    const struct {
        const char* name;
        const char* kind;
        QStringList path;
        Source source;
        int code;
        QString tag;
    } cases[] = {
        {"apply IPTC", "iptc", {"Set IPTC from Template", "Change IPTC Encoding"}, Source::ApplyIptc, 99, {}},
        {"apply QT", "qtud", {"Set QT Userdata from Template", "Interview"}, Source::ApplyQt, 89, {}},
        {"define IPTC", "iptc", {"Define Standard IPTC Template", "toiptc"}, Source::DefineIptc, 55, "toiptc"},
        {"define QT", "", {"Define Standard QT Template", "Interview"}, Source::DefineQt, 56, "Interview"},
        {"edit IPTC", "", {"Edit IPTC Templates", "Harbour"}, Source::EditIptc, 14, "Harbour"},
        {"edit QT", "qtud", {"Edit QT Templates", "Interview"}, Source::EditQt, 15, "Interview"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HCMetaMenu::Choice choice = choose(c.path, QString::fromLatin1(c.kind), iptc, qt);
        EXPECT_EQ(choice.source, c.source);
        EXPECT_EQ(choice.text, c.path.last());
        EXPECT_EQ(choice.code, c.code);
        EXPECT_EQ(choice.tag, c.tag);
    }
    // Dismissed: this showing serves only to look at the lists themselves.
    choose({}, QStringLiteral("iptc"), iptc, qt);
    const std::vector<Entry>& top = shown();
    EXPECT_EQ(texts(top[2].submenu), iptc);
    EXPECT_EQ(marked(entryNamed(top, "Define Standard IPTC Template").submenu), (QStringList{"Harbour", "HARBOUR"}));
    // The QT standard is empty, which must not mark any template.
    EXPECT_TRUE(marked(entryNamed(top, "Define Standard QT Template").submenu).isEmpty());

    // No templates at all: every template list holds the one entry, which runs nothing.
    const HCMetaMenu::Choice none = choose({"Set IPTC from Template", "No data available"}, QStringLiteral("iptc"));
    EXPECT_EQ(none.code, HCMetaMenu::kNoData);
    EXPECT_EQ(none.tag, QString());
    // The five template lists of a menu with the IPTC head; the one for applying QT templates
    // appears only with the QT head.
    for (const char* list : {"Set IPTC from Template", "Define Standard IPTC Template", "Edit IPTC Templates",
                             "Define Standard QT Template", "Edit QT Templates"}) {
        SCOPED_TRACE(list);
        const Entry& entry = entryNamed(shown(), QString::fromLatin1(list));
        EXPECT_EQ(texts(entry.submenu), QStringList{"No data available"});
        // The placeholder can be chosen, so a caller has to recognise kNoData as a choice that
        // does nothing.
        EXPECT_TRUE(entry.submenu[0].enabled);
    }
}

// The encoding menus: thirteen entries, the setting of their direction marked, the chosen
// entry's setting + 500 and direction handed back; Mac Cyrillic has a setting of its own.
TEST_F(MetaMenuModelTest, EncodingMenusMarkTheirSettingAndAnswerItsCode)
{
    const QStringList encodings{"System", "Western (Mac OS Roman)", "Western (ISO Latin 1)", "Latin1 (Windows)",
                                "Greek (ISO 8859-7)", "Greek (Windows)", "Cyrillic (ISO 8859-5)", "Japanese (Mac OS)",
                                "Cyrillic (Mac OS)", "Central European (Mac OS)", "Thai (Mac OS", "Thai (DOS 874)",
                                "Unicode\u2122 (UTF8)"};
    // Each direction marks its own setting, and the label names both. A number that no entry
    // offers, such as 2 or 9999, marks nothing and leaves its name empty, hence the two blanks in
    // "(von  nach )".
    const struct {
        const char* name;
        int from;
        int to;
        QStringList readMarked;
        QStringList writeMarked;
        QString label;
    } settings[] = {
        {"Mac Roman to UTF-8", 0, 126, {"Western (Mac OS Roman)"}, {"Unicode\u2122 (UTF8)"},
         "(von Western (Mac OS Roman) nach Unicode\u2122 (UTF8))"},
        {"ISO Cyrillic to Mac Thai", 517, 33, {"Cyrillic (ISO 8859-5)"}, {"Thai (Mac OS"},
         "(von Cyrillic (ISO 8859-5) nach Thai (Mac OS)"},
        {"Mac Cyrillic to system", 7, -1, {"Cyrillic (Mac OS)"}, {"System"}, "(von Cyrillic (Mac OS) nach System)"},
        {"settings no entry offers", 2, 9999, {}, {}, "(von  nach )"},
    };
    for (const auto& c : settings) {
        SCOPED_TRACE(c.name);
        // The menu is built anew at each showing, so settings changed here appear in the next one.
        MetaData::iptctextencodingIntFrom = c.from;
        MetaData::iptctextencodingIntTo = c.to;
        choose({}, QStringLiteral("iptc"));
        const std::vector<Entry>& top = shown();
        const Entry& reading = entryNamed(top, "Read IPTC with Text Encoding:");
        const Entry& writing = entryNamed(top, "Write  IPTC with Text Encoding:");
        EXPECT_EQ(texts(reading.submenu), encodings);
        EXPECT_EQ(texts(writing.submenu), encodings);
        EXPECT_EQ(marked(reading.submenu), c.readMarked);
        EXPECT_EQ(marked(writing.submenu), c.writeMarked);
        EXPECT_EQ(top.back().text, c.label);
        EXPECT_EQ(top.back().indent, 2);
        EXPECT_FALSE(top.back().enabled);
    }
    // Traced by number: System is setting -1 and answers 499, Mac Cyrillic is 7 and answers 507,
    // ISO Cyrillic is 517 and answers 1017. Both menus offer the same texts, so the source and the
    // tag tell reading from writing.
    const struct {
        QStringList path;
        Source source;
        int code;
        const char* tag;
    } choices[] = {
        {{"Read IPTC with Text Encoding:", "System"}, Source::ReadEncoding, 499, "fromiptc"},
        {{"Write  IPTC with Text Encoding:", "Cyrillic (Mac OS)"}, Source::WriteEncoding, 507, "toiptc"},
        {{"Write  IPTC with Text Encoding:", "Cyrillic (ISO 8859-5)"}, Source::WriteEncoding, 1017, "toiptc"},
        {{"Read IPTC with Text Encoding:", "Thai (DOS 874)"}, Source::ReadEncoding, 1553, "fromiptc"},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.path.join('/').toStdString());
        // No kind is given: the encodings can be chosen without a usable item. The settings are
        // still 2 and 9999 from the loop before, so the answer does not depend on a marked entry.
        const HCMetaMenu::Choice choice = choose(c.path, QString());
        EXPECT_EQ(choice.source, c.source);
        EXPECT_EQ(choice.text, c.path.last());
        EXPECT_EQ(choice.code, c.code);
        EXPECT_EQ(choice.tag, QString::fromLatin1(c.tag));
    }
}

// The plain commands answer a code of their own; the cut-length switch shows the standard
// check mark while on; the field information waits disabled for its window.
TEST_F(MetaMenuModelTest, CommandsAnswerTheirCodeAndTheSwitchShowsItsState)
{
    // Shown with kind "iptc", because the use, delete and store entries among them are disabled
    // without a fitting item.
    const struct {
        const char* text;
        int code;
    } commands[] = {
        {"Use IPTC Standard", HCMetaMenu::kUseStandard},     {"Delete IPTC Data", HCMetaMenu::kDeleteData},
        {"Store IPTC  as Template...", HCMetaMenu::kStoreIptc}, {"Show IPTC Templates", HCMetaMenu::kShowIptc},
        {"Show QT Templates", HCMetaMenu::kShowQt},          {"IPTC/QT Field Info", HCMetaMenu::kFieldInfo},
        {"Cut tag len to IPTC standard", HCMetaMenu::kCutTagLen}, {"Change IPTC Encoding", HCMetaMenu::kChangeEncoding},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.text);
        const HCMetaMenu::Choice choice = choose({QString::fromLatin1(c.text)}, QStringLiteral("iptc"));
        EXPECT_EQ(choice.source, Source::Command);
        EXPECT_EQ(choice.code, c.code);
    }
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        Masse::Eiptccuttaglen = on;
        choose({}, QStringLiteral("iptc"));
        const Entry& cut = entryNamed(shown(), "Cut tag len to IPTC standard");
        // The state is read from the setting at each showing and appears as checked, not as the
        // mark the submenus use.
        EXPECT_EQ(cut.checked, on);
        EXPECT_NE(cut.mark, kBullet);
    }
    m_chooser.answerWithPath({"IPTC/QT Field Info"});
    // A menu object of its own, since the flag belongs to the object and choose makes a new one
    // each time. The other tests find the entry enabled without touching the flag.
    HCMetaMenu menu;
    menu.fieldInfoAvailable = false;
    // The scripted answer picks the entry all the same; being disabled, it answers None, as a
    // dismissed menu does.
    EXPECT_EQ(menu.HCIPTCmenu(0, 0, {}, {}, QStringLiteral("iptc")).source, Source::None);
    EXPECT_FALSE(entryNamed(shown(), "IPTC/QT Field Info").enabled);
}
