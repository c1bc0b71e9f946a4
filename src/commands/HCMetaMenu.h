#pragma once

#include "controls/HCMenu.h"

#include <QString>
#include <QStringList>

#include <memory>

// The metadata command menu of the current item: templates to apply, define, edit and show,
// the item's metadata to delete, the field information, the cut-length switch and the two IPTC
// text encodings with their label. Built anew from the settings at each call; it runs nothing,
// it answers which entry of which menu was chosen.
class HCMetaMenu {
public:
    // Which menu the chosen entry lies in. The caller acts on (menu, code) and never on the
    // entry's text, so a template may bear any name, a command's included.
    enum class Source { None, Command, ApplyIptc, ApplyQt, DefineIptc, DefineQt, EditIptc, EditQt, ReadEncoding, WriteEncoding };
    // The codes of the command menu's own entries.
    enum Command {
        kUseStandard = 1, kDeleteData, kStoreIptc, kShowIptc, kStoreQt, kShowQt, kFieldInfo, kCutTagLen,
        kChangeEncoding, kNoData,   // kNoData: the one entry of a template list without templates
    };
    static constexpr int kApplyIptcCode = 99;
    static constexpr int kApplyQtCode = 89;
    static constexpr int kDefineIptcCode = 55;
    static constexpr int kDefineQtCode = 56;
    static constexpr int kEditIptcCode = 14;
    static constexpr int kEditQtCode = 15;
    static constexpr int kEncodingOffset = 500;
    static inline const QString kNoDataText = QStringLiteral("No data available");

    struct Choice {
        Source source = Source::None;
        QString text;    // the entry's text; a template's name
        int code = 0;    // the entry's code: a command, a template list's code, encoding + 500
        QString tag;     // "Cuttaglen", "fromiptc", "toiptc" or a template's name
    };

    // kind: "iptc" for an item that can take IPTC, "qtud" for a movie taking QuickTime user
    // data (any case), anything else for neither. The choice, Source::None for none.
    Choice HCIPTCmenu(int x, int y, const QStringList& iptcTemplateNames, const QStringList& qtTemplateNames,
                      const QString& kind);
    // An encoding menu into cmenu, its entries tagged with direction ("fromiptc" reading,
    // "toiptc" writing) and the current setting of that direction marked.
    void HCIPTCTconverterMenu(const QString& direction);
    // "(von <reading> nach <writing>)", each the first encoding entry of that setting.
    static QString HCIPTCAdd();
    // The name of an encoding setting in the menus; empty for one they do not offer.
    static QString encodingName(int setting);

    // Whether the field properties window can be shown; its entry is disabled otherwise.
    bool fieldInfoAvailable = true;

    std::unique_ptr<HCMenu> menu;
    std::unique_ptr<HCMenu> cmenu;
    HCMenu* submenu = nullptr;    // "Set IPTC from Template"
    HCMenu* submenu2 = nullptr;   // "Define Standard IPTC Template"
    HCMenu* submenu3 = nullptr;   // "Set QT Userdata from Template"
    HCMenu* submenu4 = nullptr;   // "Define Standard QT Template"
    HCMenu* submenu5 = nullptr;   // "Edit IPTC Templates"
    HCMenu* submenu6 = nullptr;   // "Edit QT Templates"

private:
    HCMenu* readingMenu = nullptr;
    HCMenu* writingMenu = nullptr;
    Source sourceOf(const HCMenu* chosen) const;
};
