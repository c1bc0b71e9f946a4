/*
 * Builds the metadata command menu, shows it and reports which entry of which menu was picked,
 * running nothing itself. HCIPTCmenu fills the top menu, hangs the encoding and template lists
 * under it and keeps a plain pointer to each list. After the menu closes, sourceOf compares the
 * menu that Open answered with those pointers, and the entry's text, code and tag are copied into
 * a Choice. The top menu owns all attached lists, so the plain pointers hold only until the next
 * call replaces it.
 */
#include "commands/HCMetaMenu.h"

#include "controls/ConItem.h"
#include "foundation/Exc.h"
#include "metadata/MetaDataManager.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "settings/StringKonstanten.h"

#include <exception>

namespace {

// One encoding on offer: the text shown and the value kept in the settings.
struct metaEncodingEntry {
    const char* text;
    int setting;
};
// Mac Cyrillic has a setting of its own: 517, which stored preferences hold, stays ISO 8859-5.
const metaEncodingEntry metaKEncodings[] = {
    {"System", -1},
    {"Western (Mac OS Roman)", 0},
    {"Western (ISO Latin 1)", 513},
    {"Latin1 (Windows)", 1280},
    {"Greek (ISO 8859-7)", 519},
    {"Greek (Windows)", 1283},
    {"Cyrillic (ISO 8859-5)", 517},
    {"Japanese (Mac OS)", 1},
    {"Cyrillic (Mac OS)", 7},
    {"Central European (Mac OS)", 514},
    {"Thai (Mac OS", 33},
    {"Thai (DOS 874)", 1053},
    {"Unicode\u2122 (UTF8)", 126},
};

std::unique_ptr<HCMenu> metaNewMenu()
{
    auto made = std::make_unique<HCMenu>();
    made->setFontSize(Masse::Emenufontsize);
    return made;
}

// The item is moved into the menu, so the reference for further settings is taken from the menu's
// last entry.
ConItem& metaAppend(HCMenu& to, const QString& text, int indent = 0, bool enabled = true, int icon = 0)
{
    auto item = std::make_unique<ConItem>(text);
    item->setIndentLevel(indent);
    item->setEnabled(enabled);
    item->setIconID(icon);
    to.append(std::move(item));
    return *to.Items().back();
}

// An indented entry that carries a code. Entries that only open a submenu pass 0, which is no
// value of Command, as those start at 1.
ConItem& metaCommand(HCMenu& to, const QString& text, int code, bool enabled, int icon)
{
    ConItem& item = metaAppend(to, text, 1, enabled, icon);
    item.setUserData(code);
    return item;
}

void metaWithSubmenu(ConItem& item, std::unique_ptr<HCMenu> sub)
{
    item.setHierarchical(true);
    item.setHierMenu(std::move(sub));
}

// One entry per name, or the one entry "No data available" for none.
std::unique_ptr<HCMenu> metaTemplateMenu(const QStringList& names, int code, bool tagged, const QString& standard)
{
    std::unique_ptr<HCMenu> list = metaNewMenu();
    for (const QString& name : names) {
        ConItem& item = metaAppend(*list, name);
        item.setUserData(code);
        // Tagged lists repeat the name in the UserString, which reaches the caller as Choice::tag.
        if (tagged)
            item.setUserString(name);
        // A null standard means that the list marks nothing; otherwise the name is matched without
        // regard to case.
        if (!standard.isNull() && name.compare(standard, Qt::CaseInsensitive) == 0)
            item.check(StringKonstanten::kCheckMark);
    }
    // The placeholder can be chosen like a template, and sourceOf then still names this list. A
    // caller has to check the code for kNoData before taking the text as a template name.
    if (names.isEmpty())
        metaAppend(*list, HCMetaMenu::kNoDataText).setUserData(static_cast<int>(HCMetaMenu::kNoData));
    return list;
}

}

// Leaves the result in cmenu, which the next call overwrites, so the caller must move it out
// first. Any direction other than exactly "toiptc" marks the reading setting.
void HCMetaMenu::HCIPTCTconverterMenu(const QString& direction)
{
    cmenu = metaNewMenu();
    const int setting = direction == QLatin1String("toiptc") ? MetaData::iptctextencodingIntTo
                                                             : MetaData::iptctextencodingIntFrom;
    for (const metaEncodingEntry& entry : metaKEncodings) {
        ConItem& item = metaAppend(*cmenu, QString::fromUtf8(entry.text));
        // The offset keeps encoding codes clear of the others: the lowest setting, -1, gives 499,
        // while the largest code of a command or template list is 99. Setting 513 becomes 1013,
        // and the receiver subtracts the offset again.
        item.setUserData(entry.setting + kEncodingOffset);
        item.setUserString(direction);
        if (entry.setting == setting)
            item.check(StringKonstanten::kCheckMark);
    }
}

QString HCMetaMenu::encodingName(int setting)
{
    for (const metaEncodingEntry& entry : metaKEncodings) {
        if (entry.setting == setting)
            return QString::fromUtf8(entry.text);
    }
    return QString();
}

// With 0 for reading and 126 for writing this gives "(von Western (Mac OS Roman) nach Unicode™
// (UTF8))". A setting that is not in the table leaves its place blank.
QString HCMetaMenu::HCIPTCAdd()
{
    return QStringLiteral("(von ") + encodingName(MetaData::iptctextencodingIntFrom) + QStringLiteral(" nach ")
           + encodingName(MetaData::iptctextencodingIntTo) + QStringLiteral(")");
}

// Tells the menus apart by address, not by content, so two lists with the same template names are
// still distinct.
HCMetaMenu::Source HCMetaMenu::sourceOf(const HCMenu* chosen) const
{
    if (chosen == menu.get())
        return Source::Command;
    const std::pair<const HCMenu*, Source> lists[] = {
        {submenu, Source::ApplyIptc},       {submenu3, Source::ApplyQt},   {submenu2, Source::DefineIptc},
        {submenu4, Source::DefineQt},       {submenu5, Source::EditIptc},  {submenu6, Source::EditQt},
        {readingMenu, Source::ReadEncoding}, {writingMenu, Source::WriteEncoding},
    };
    for (const auto& [list, source] : lists) {
        // A list that was not attached in this call is null and is passed over.
        if (list && chosen == list)
            return source;
    }
    return Source::None;
}

// The order matters: all submenus must be attached and their pointers stored before Open, since
// sourceOf depends on them. The Choice holds copies, so it stays usable after the menu is
// replaced.
HCMetaMenu::Choice HCMetaMenu::HCIPTCmenu(int x, int y, const QStringList& iptcTemplateNames,
                                          const QStringList& qtTemplateNames, const QString& kind)
{
    try {
        const bool iptc = kind.compare(QLatin1String("iptc"), Qt::CaseInsensitive) == 0;
        const bool movie = kind.compare(QLatin1String("qtud"), Qt::CaseInsensitive) == 0;
        // An item of neither kind still gets the menu with the IPTC wording, but with the commands
        // that act on its metadata disabled.
        const bool either = iptc || movie;
        menu = metaNewMenu();
        HCMenu& top = *menu;

        metaAppend(top, movie ? QStringLiteral("QT Userdata") : QStringLiteral("IPTC"), 0, false);
        metaCommand(top, movie ? QStringLiteral("Use QT Standard") : QStringLiteral("Use IPTC Standard"), kUseStandard, either, 427);
        // The template list is attached further down, and only for a matching kind; otherwise this
        // stays a disabled entry without a submenu.
        ConItem& apply = metaCommand(top, movie ? QStringLiteral("Set QT Userdata from Template") : QStringLiteral("Set IPTC from Template"),
                                 0, either, 428);
        metaCommand(top, movie ? QStringLiteral("Delete QT Userdata") : QStringLiteral("Delete IPTC Data"), kDeleteData, either, 356);
        metaAppend(top, QStringLiteral("-"), 0, false);
        metaAppend(top, QStringLiteral("Templates"), 0, false);
        metaCommand(top, QStringLiteral("Store IPTC  as Template..."), kStoreIptc, iptc, 479);
        ConItem& defineIptc = metaCommand(top, QStringLiteral("Define Standard IPTC Template"), 0, true, 478);
        ConItem& editIptc = metaCommand(top, QStringLiteral("Edit IPTC Templates"), 0, true, 477);
        metaCommand(top, QStringLiteral("Show IPTC Templates"), kShowIptc, true, 477);
        metaAppend(top, QStringLiteral("-"), 0, false);
        metaCommand(top, QStringLiteral("Store QT User Data as Template..."), kStoreQt, movie, 479);
        ConItem& defineQt = metaCommand(top, QStringLiteral("Define Standard QT Template"), 0, true, 478);
        ConItem& editQt = metaCommand(top, QStringLiteral("Edit QT Templates"), 0, true, 477);
        metaCommand(top, QStringLiteral("Show QT Templates"), kShowQt, true, 477);
        metaAppend(top, QStringLiteral("-"), 0, false);
        metaAppend(top, QStringLiteral("Definitions"), 0, false);
        metaCommand(top, QStringLiteral("IPTC/QT Field Info"), kFieldInfo, fieldInfoAvailable, 480);
        ConItem& cut = metaCommand(top, QStringLiteral("Cut tag len to IPTC standard"), kCutTagLen, true, 481);
        cut.setUserString(QStringLiteral("Cuttaglen"));
        if (Masse::Eiptccuttaglen)
            cut.checkit();
        HCIPTCTconverterMenu(QStringLiteral("fromiptc"));
        // The pointer has to be read before cmenu is moved into the entry, because cmenu is null
        // after the move.
        readingMenu = cmenu.get();
        metaWithSubmenu(metaCommand(top, QStringLiteral("Read IPTC with Text Encoding:"), 0, true, 481), std::move(cmenu));
        HCIPTCTconverterMenu(QStringLiteral("toiptc"));
        writingMenu = cmenu.get();
        metaWithSubmenu(metaCommand(top, QStringLiteral("Write  IPTC with Text Encoding:"), 0, true, 481), std::move(cmenu));
        cmenu.reset();
        metaAppend(top, QStringLiteral("-"), 0, false);
        metaCommand(top, QStringLiteral("Change IPTC Encoding"), kChangeEncoding, true, 481);
        // A disabled line that spells out both current encodings, so they can be read without
        // opening the submenus.
        metaAppend(top, HCIPTCAdd(), 2, false);

        const QString standardIptc = MetaDataManager::IptcStandardfile;
        const QString standardQt = MetaDataManager::QTUDstandardfile;
        auto attach = [](ConItem& to, std::unique_ptr<HCMenu> list, HCMenu*& keep) {
            keep = list.get();
            metaWithSubmenu(to, std::move(list));
        };
        // At most one of these two is set below. Without the reset, the other could keep the
        // address of a list freed with the previous menu and match a new one by chance.
        submenu = submenu3 = nullptr;
        if (iptc)
            attach(apply, metaTemplateMenu(iptcTemplateNames, kApplyIptcCode, false, QString()), submenu);
        if (movie)
            attach(apply, metaTemplateMenu(qtTemplateNames, kApplyQtCode, false, QString()), submenu3);
        // The define and edit lists are attached for every kind, as they concern the templates and
        // not the item. Only the define lists mark the current standard.
        attach(defineIptc, metaTemplateMenu(iptcTemplateNames, kDefineIptcCode, true, standardIptc), submenu2);
        attach(editIptc, metaTemplateMenu(iptcTemplateNames, kEditIptcCode, true, QString()), submenu5);
        attach(defineQt, metaTemplateMenu(qtTemplateNames, kDefineQtCode, true, standardQt), submenu4);
        attach(editQt, metaTemplateMenu(qtTemplateNames, kEditQtCode, true, QString()), submenu6);

        HCMenu* chosen = top.Open(x, y);
        // A closed menu without a choice gives the default Choice, with Source::None and code 0.
        if (!chosen || chosen->SelectedItem() < 0 || chosen->SelectedItem() >= static_cast<int>(chosen->Items().size()))
            return {};
        const ConItem& item = *chosen->Items()[chosen->SelectedItem()];
        Choice choice;
        choice.source = sourceOf(chosen);
        choice.text = item.Text();
        // Entries made without a code, such as headings, have no valid UserData and report 0.
        choice.code = item.UserData().isValid() ? item.UserData().toInt() : 0;
        choice.tag = item.UserString();
        return choice;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCMetaMenu.HCIPTCmenu"));
        return {};
    }
}
