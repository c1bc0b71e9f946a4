// The menus of the area header bars: the preview area's options and its four submenus, and the
// comment and properties areas' menus. The main menu of the top bar is in headermenus.cpp.
#include "commands/headermenus.h"
#include "commands/MetaFileM.h"

#include "foundation/Exc.h"
#include "foundation/Help.h"
#include "hex/HexEditorModul.h"
#include "inspector/AreaHeaderLinks.h"
#include "preview/PPictureClassGlobals.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"

#include <QIcon>

#include <cstddef>
#include <exception>

namespace {

// On the Mac a glyph of the system font stood before "Help"; here the entry shows the
// desktop's help icon instead.
const QString kHelpText = QStringLiteral("Help");

// Returns the entry just appended, so that callers can chain a mark, a state or a submenu onto it.
ConItem& addAreaEntry(HCMenu& menu, const QString& text, int indent = 0)
{
    menu.AddItem(text);
    ConItem& item = menu.x();
    item.setIndentLevel(indent);
    return item;
}

// The value goes into UserInt and the setting's tag into UserInt2, the pair showpreviewmenu reads
// to store a choice without looking at the text. The entry whose value equals current gets the
// check mark; if none does, the list shows no mark.
ConItem& addValueEntry(HCMenu& menu, const QString& text, int value, int tag, int current)
{
    ConItem& item = addAreaEntry(menu, text);
    item.setUserInt(value);
    item.setUserInt2(tag);
    if (value == current)
        item.check(StringKonstanten::kCheckMark);
    return item;
}

// A desktop theme without a help icon leaves the entry as plain text, which still works because
// the choice is recognised by its text.
void addHelpEntry(HCMenu& menu)
{
    ConItem& help = addAreaEntry(menu, kHelpText);
    const QIcon icon = QIcon::fromTheme(QStringLiteral("help-browser"));
    if (!icon.isNull()) {
        help.setIconRef(icon);
        help.seticonid(1);
    }
}

// Ownership of the submenu passes to the entry, so it lives as long as the menu the entry is in.
void hangSubmenu(ConItem& item, std::unique_ptr<HCMenu> sub)
{
    item.setHierarchical(true);
    item.setHierMenu(std::move(sub));
}

// The chosen entry of a menu that was opened, or null for nothing or a disabled entry.
const ConItem* chosenEntry(HCMenu* shown)
{
    // len() is the highest index, not the count, so a selection equal to it is still valid. With
    // three entries len() is 2, and 0 to 2 pass.
    if (!shown || shown->SelectedItem() < 0 || shown->SelectedItem() > shown->len())
        return nullptr;
    // The index belongs to the menu that Open returned, which may be a submenu, so it must not be
    // applied to the top menu.
    const ConItem& item = *shown->Items()[std::size_t(shown->SelectedItem())];
    return item.Enabled() ? &item : nullptr;
}

// One choice of load limit: the text shown and the number of bytes it stores.
struct LoadSize {
    const char* text;
    int bytes;
};

constexpr LoadSize kLoadSizes[] = {
    {"1 KB", 1024}, {"2 KB", 2048}, {"5 KB", 5120}, {"10 KB", 10240},
    {"25 KB", 25600}, {"50 KB", 51200}, {"100 KB", 102400},
};

constexpr int kPreviewSizes[] = {2048, 1536, 1024, 512, 256, 128};

// 1048, not 1024: the list the user has always seen.
constexpr int kOriginalSizes[] = {512, 1048, 1536, 2048, 3072, 4096, 5120, 6144};

// Entries of the preview menu by position.
enum PreviewEntry {
    // These positions must match the order in which buildpreviewmenu appends its entries,
    // separators included. Adding or moving an entry there shifts the ones after it: a new entry
    // after "Zoom Preset" would make Stored Preview Size 9 instead of 8.
    kStandardView = 0,
    kTextToolbar = 1,
    kStoredPreviewSize = 8,
    kAllowEditing = 12,
    kAsciiLoad = 13,
    kHexToolbar = 16,
    kHexSeparator = 21,
};

}

// Serves the text, Ascii and hex limits alike; kind is the tag that later decides which of the
// three settings receives the value.
std::unique_ptr<HCMenu> headermenus::MloadSub(int kind, int current)
{
    auto sub = std::make_unique<HCMenu>();
    sub->setFontSize(Masse::Emenufontsize);
    // -1 stands for no limit and is stored in the setting like a byte count.
    addValueEntry(*sub, QStringLiteral("Complete"), -1, kind, current);
    addAreaEntry(*sub, QStringLiteral("-"));
    for (const LoadSize& size : kLoadSizes)
        addValueEntry(*sub, QString::fromLatin1(size.text), size.bytes, kind, current);
    return sub;
}

// These entries carry no value or tag, so a choice is recognised by its text and handed to the
// caller, which also supplied zoomPreset. 0 marks the first entry and -1 the second; another
// preset marks neither.
std::unique_ptr<HCMenu> headermenus::Previewsizemenu(int zoomPreset)
{
    auto sub = std::make_unique<HCMenu>();
    sub->setFontSize(Masse::Emenufontsize);
    addAreaEntry(*sub, QStringLiteral("Fit / Original Size")).setChecked(zoomPreset == 0);
    addAreaEntry(*sub, QStringLiteral("Fit / Printsize")).setChecked(zoomPreset == -1);
    return sub;
}

std::unique_ptr<HCMenu> headermenus::MloadPsize(int current)
{
    auto sub = std::make_unique<HCMenu>();
    sub->setFontSize(Masse::Emenufontsize);
    // Here -1 means the print size instead of a pixel limit, so code reading the setting must tell
    // it from a real size.
    addValueEntry(*sub, QStringLiteral("Print Size"), -1, kPreviewSizeTag, current);
    for (const int size : kPreviewSizes)
        addValueEntry(*sub, QStringLiteral("%1 px max.").arg(size), size, kPreviewSizeTag, current);
    return sub;
}

std::unique_ptr<HCMenu> headermenus::MloadMinimunImagesize(int current)
{
    auto sub = std::make_unique<HCMenu>();
    sub->setFontSize(Masse::Emenufontsize);
    // A heading only: being disabled, it is turned away by chosenEntry.
    addAreaEntry(*sub, QStringLiteral("With or Height is Smaller than:")).setEnabled(false);
    addAreaEntry(*sub, QStringLiteral("-"));
    for (const int size : kOriginalSizes)
        addValueEntry(*sub, QStringLiteral("%1 px").arg(size), size, kOriginalSizeTag, current);
    // A limit set elsewhere gets an entry of its own, so the user sees what is in force.
    if (current % 512 != 0) {
        addAreaEntry(*sub, QStringLiteral("-"));
        addValueEntry(*sub, QStringLiteral("%1 px").arg(current), current, kOriginalSizeTag, current);
    }
    return sub;
}

// Works in two passes: first it appends all entries with their marks and submenus, then it
// disables by position those that don't apply to the current view. The positions are the
// PreviewEntry values, so the append order is part of the contract.
void headermenus::buildpreviewmenu(bool textBar, bool hexToolbar, bool hexValues, int zoomPreset)
{
    menu = std::make_unique<HCMenu>();
    HCMenu& m = *menu;
    m.setFontSize(Masse::Emenufontsize);
    const bool ascii = Masse::EshowAscii == 1;
    const bool hex = Masse::EshowHex == 1;

    ConItem& standard = addAreaEntry(m, QStringLiteral("Standard View"));
    // Standard View has no setting of its own; it is the state in which both other views are off.
    if (Masse::EshowAscii == 0 && Masse::EshowHex == 0)
        standard.check(StringKonstanten::kCheckMark);
    addAreaEntry(m, QStringLiteral("Text Toolbar"), 1).setChecked(textBar);
    addAreaEntry(m, QStringLiteral("Show Raw Text"), 1).setChecked(StringKonstanten::Erawtext == 1);
    // The tag passed here must belong to the setting passed beside it, or a choice would be
    // written to a different limit from the one marked.
    hangSubmenu(addAreaEntry(m, QStringLiteral("Load Text Immediately"), 1), MloadSub(kTextLengthTag, Masse::ELTextlength));
    addAreaEntry(m, QStringLiteral("Open PDFs immediately"), 1).setChecked(Masse::EshowPDFimmediately);
    hangSubmenu(addAreaEntry(m, QStringLiteral("Zoom Preset"), 1), Previewsizemenu(zoomPreset));
    addAreaEntry(m, QStringLiteral("-"));
    addAreaEntry(m, QStringLiteral("Store Image Preview"), 1).setChecked(Masse::EmakePreview == 1);
    hangSubmenu(addAreaEntry(m, QStringLiteral("Stored Preview Size"), 1), MloadPsize(Masse::EPreviewSize));
    hangSubmenu(addAreaEntry(m, QStringLiteral("Open Original Image, if\u2026"), 1),
                MloadMinimunImagesize(PPictureClassGlobals::EmaxOriginalsize));
    addAreaEntry(m, QStringLiteral("-"));
    ConItem& asciiView = addAreaEntry(m, QStringLiteral("Ascii View"));
    if (ascii)
        asciiView.check(StringKonstanten::kCheckMark);
    addAreaEntry(m, QStringLiteral("Allow Editing"), 1).setChecked(Masse::EallowAsciiEditing);
    hangSubmenu(addAreaEntry(m, QStringLiteral("Load Immediately"), 1), MloadSub(kAsciiLengthTag, Masse::ELAsciilength));
    addAreaEntry(m, QStringLiteral("-"));
    ConItem& hexView = addAreaEntry(m, QStringLiteral("Hex View"));
    if (hex)
        hexView.check(StringKonstanten::kCheckMark);
    addAreaEntry(m, QStringLiteral("Toolbar"), 1).setChecked(hexToolbar);
    addAreaEntry(m, QStringLiteral("Values"), 1).setChecked(hexValues);
    addAreaEntry(m, QStringLiteral("Data"), 1);
    // x() is still the entry appended on the line before, so the mark goes to Data, and likewise
    // to Resource below.
    if (HexEditorModul::EHexWhichFork == 0)
        m.x().check(StringKonstanten::kCheckMark);
    addAreaEntry(m, QStringLiteral("Resource"), 1);
    if (HexEditorModul::EHexWhichFork == 1)
        m.x().check(StringKonstanten::kCheckMark);
    hangSubmenu(addAreaEntry(m, QStringLiteral("Load Immediately"), 1), MloadSub(kHexLengthTag, Masse::ELHexlength));
    addAreaEntry(m, QStringLiteral("-"));
    addHelpEntry(m);

    // Indexing is only possible now that the entries exist. The size submenu matters only while
    // previews are stored.
    if (Masse::EmakePreview != 1)
        m.Items()[kStoredPreviewSize]->setEnabled(false);
    // Ascii View itself at position 11 stays enabled, since it is the way to turn the view on.
    if (Masse::EshowAscii == 0) {
        m.Items()[kAllowEditing]->setEnabled(false);
        m.Items()[kAsciiLoad]->setEnabled(false);
    }
    // The text and image entries, 1 to 8, belong to the standard view. Position 0 is left out of
    // the range so the user can get back to it.
    if (Masse::EshowAscii != 0 || Masse::EshowHex != 0) {
        for (int i = kTextToolbar; i <= kStoredPreviewSize; ++i)
            m.Items()[std::size_t(i)]->setEnabled(false);
    }
    // Covers 16 to 21, from Toolbar to the separator; Hex View at 15 and Help at 22 stay
    // available.
    if (Masse::EshowHex == 0) {
        for (int i = kHexToolbar; i <= kHexSeparator; ++i)
            m.Items()[std::size_t(i)]->setEnabled(false);
    }
}

QString headermenus::showpreviewmenu(QWidget* window, int x, int y, bool textBar, bool hexToolbar, bool hexValues,
                                     int zoomPreset)
{
    Q_UNUSED(window)
    try {
        buildpreviewmenu(textBar, hexToolbar, hexValues, zoomPreset);
        // chosen points into the menu member, so the menu must not be rebuilt while it is in use.
        // A cancelled menu and a disabled entry both give null and an empty answer.
        const ConItem* chosen = chosenEntry(menu->Open(x, y));
        if (!chosen)
            return {};

        // Submenu values are settled by tag before any text is compared, because the texts repeat:
        // "10 KB" occurs in three submenus and only the tag tells which limit is meant.
        switch (chosen->UserInt2()) {
        case kPreviewSizeTag:
            Masse::EPreviewSize = chosen->UserInt();
            return {};
        case kOriginalSizeTag:
            PPictureClassGlobals::EmaxOriginalsize = chosen->UserInt();
            return {};
        case kTextLengthTag:
            Masse::ELTextlength = chosen->UserInt();
            return {};
        case kAsciiLengthTag:
            Masse::ELAsciilength = chosen->UserInt();
            return {};
        case kHexLengthTag:
            Masse::ELHexlength = chosen->UserInt();
            return {};
        default:
            break;
        }

        // From here on the entry's text is the key, so a caption changed in buildpreviewmenu must
        // be changed here too.
        const QString& text = chosen->Text();
        if (text == kHelpText) {
            Help::MSHowHelp(QStringLiteral("06"));
            return {};
        }
        // The state behind these entries belongs to the caller, which passed it in as arguments,
        // so the text itself is the answer.
        if (text == QLatin1String("Fit / Original Size") || text == QLatin1String("Fit / Printsize")
            || text == QLatin1String("Text Toolbar") || text == QLatin1String("Values")
            || text == QLatin1String("Toolbar"))
            return text;
        if (text == QLatin1String("Store Image Preview")) {
            // On is 1 and off is 2 here, not 0; a value other than 1 turns to 1.
            Masse::EmakePreview = Masse::EmakePreview == 1 ? 2 : 1;
            return {};
        }
        if (text == QLatin1String("Open PDFs immediately")) {
            Masse::EshowPDFimmediately = !Masse::EshowPDFimmediately;
            return {};
        }
        // The choices below alter what the preview area shows, so they answer "update"; the ones
        // above store a setting and answer empty.
        const QString update = QStringLiteral("update");
        if (text == QLatin1String("Show Raw Text")) {
            StringKonstanten::Erawtext = StringKonstanten::Erawtext == 1 ? 2 : 1;
            return update;
        }
        if (text == QLatin1String("Standard View")) {
            Masse::EshowAscii = 0;
            Masse::EshowHex = 0;
            return update;
        }
        if (text == QLatin1String("Ascii View")) {
            // Choosing the active view again turns it off, which leads back to the standard view.
            // Turning it on clears the hex view, so a choice made here never leaves both on.
            if (Masse::EshowAscii == 1) {
                Masse::EshowAscii = 0;
            } else {
                Masse::EshowAscii = 1;
                Masse::EshowHex = 0;
            }
            return update;
        }
        if (text == QLatin1String("Hex View")) {
            if (Masse::EshowHex == 1) {
                Masse::EshowHex = 0;
            } else {
                Masse::EshowHex = 1;
                Masse::EshowAscii = 0;
            }
            return update;
        }
        if (text == QLatin1String("Allow Editing")) {
            Masse::EallowAsciiEditing = !Masse::EallowAsciiEditing;
            return update;
        }
        if (text == QLatin1String("Data") || text == QLatin1String("Resource")) {
            const int fork = text == QLatin1String("Data") ? 0 : 1;
            // Compared before the assignment, so choosing the fork already shown answers empty and
            // spares the caller an update.
            const bool changed = HexEditorModul::EHexWhichFork != fork;
            HexEditorModul::EHexWhichFork = fork;
            return changed ? update : QString();
        }
    } catch (...) {
        // After a failure control reaches the empty answer below, which the caller can't tell from
        // a cancel.
        Exc::MR(std::current_exception(), QStringLiteral("headermenus.showpreviewmenu"));
    }
    return {};
}

QString headermenus::showcommentmenu(int x, int y)
{
    try {
        menu = std::make_unique<HCMenu>();
        menu->setFontSize(Masse::Emenufontsize);
        addAreaEntry(*menu, QStringLiteral("No Options")).setEnabled(false);
        addAreaEntry(*menu, QStringLiteral("-"));
        addHelpEntry(*menu);
        // "No Options" is disabled and so comes back as null, which leaves Help as the choice to
        // act on.
        const ConItem* chosen = chosenEntry(menu->Open(x, y));
        if (chosen && chosen->Text() == kHelpText)
            Help::MSHowHelp(QStringLiteral("07"));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("headermenus.showcommentmenu"));
    }
    return {};
}

QString headermenus::showpropertiesmenu(int x, int y)
{
    try {
        menu = std::make_unique<HCMenu>();
        menu->setFontSize(Masse::Emenufontsize);
        addAreaEntry(*menu, QStringLiteral("No Options")).setEnabled(false);
        // The sole entry is disabled, so the result of Open has nothing to tell and is dropped.
        menu->Open(x, y);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("headermenus.showpropertiesmenu"));
    }
    return {};
}

void headermenus::showinfomenu(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
}

// Fills the AreaHeaderLinks hooks, through which the header bars reach these menus without
// depending on this class.
void installAreaHeaderMenus()
{
    // A new object for every showing, so the marks follow the settings of that moment.
    AreaHeaderLinks::showpreviewmenu = [](QWidget* window, int x, int y, bool textBar, bool hexToolbar,
                                          bool hexValues, int zoomPreset) {
        // The temporary object owns the menu and lives to the end of this statement, past the
        // closing of the menu; the answer is returned by value and outlives it.
        return headermenus().showpreviewmenu(window, x, y, textBar, hexToolbar, hexValues, zoomPreset);
    };
    AreaHeaderLinks::showcommentmenu = [](int x, int y) { headermenus().showcommentmenu(x, y); };
    AreaHeaderLinks::showpropertiesmenu = [](int x, int y) { headermenus().showpropertiesmenu(x, y); };
    AreaHeaderLinks::MetaMenu = [](int x, int y) { MetaFileM().MetaMenu(x, y); };
}
