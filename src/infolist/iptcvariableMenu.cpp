/*
 * Builds a pop-up menu of variables for a field, shows it and returns the text of the chosen
 * entry. Mpopup picks the entries by field number, from a single entry to the grouped list of
 * block3, adds the extras, and opens the menu last. The menu is a member because block1 and block3
 * fill it, and each call starts with a fresh one.
 */
#include "infolist/iptcvariableMenu.h"

#include "foundation/Exc.h"
#include "settings/Masse.h"

#include <initializer_list>

namespace {

constexpr int kIndent = 2;

void append(HCMenu& menu, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        menu.AddItem(QString::fromUtf8(text));
}

}

QString iptcvariableMenu::Mpopup(bool addExtras, int fieldId, int x, int y, bool disableAll)
{
    try {
        m_menu = std::make_unique<HCMenu>();
        m_menu->setFontSize(Masse::Emenufontsize);
        // Field 2001 gets one entry, field 5 the dates of block1, and a number not named here,
        // such as 0, the full list.
        if (fieldId == 2001 || fieldId == 2002)
            append(*m_menu, {"<$No Value>"});
        else if (fieldId >= 4 && fieldId <= 8)
            block1();
        else if (fieldId == 8001)
            append(*m_menu, {"<$Extension of First Item>"});
        else
            block3();
        if (addExtras)
            append(*m_menu, {"-", "New submenu", "-", "Return"});
        // Comes after all entries are added, so the extras are disabled along with the variables.
        if (disableAll)
            m_menu->SetAllEnabled(false);
        HCMenu* answer = m_menu->Open(x, y);
        // A null answer means no menu was chosen from. The negative test must precede the cast,
        // since -1 as an unsigned size would be huge.
        if (!answer || answer->SelectedItem() < 0 || std::size_t(answer->SelectedItem()) >= answer->Items().size())
            return {};
        // With addExtras the text can also be "New submenu" or "Return", which the caller must
        // tell apart from a variable.
        return answer->Items()[std::size_t(answer->SelectedItem())]->Text();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("iptcvariableMenu.Mpopup"));
        return {};
    }
}

void iptcvariableMenu::block1()
{
    // Without a menu from Mpopup there is nothing to fill.
    if (!m_menu)
        return;
    append(*m_menu, {"<$Current Date, Time -Long>", "-", "<$Creation Date, Time -Long>",
                     "<$Modification Date, Time -Long>", "<$Attribute Modification Date, Time -Long>",
                     "<$Access Modification Date, Time -Long>", "<$Backup Date, Time -Long>"});
}

void iptcvariableMenu::block3()
{
    if (!m_menu)
        return;
    // Headers are titles, not variables: the first one lacks its ">" on purpose.
    const struct {
        const char* text;
        bool header;
    } rows[] = {
        {"<$Current Date And Time", true},
        {"<$Current Date, Time -Long>", false},
        {"<$Current Date>", false},
        {"<$Current Time -Long>", false},
        {"<$Current Time>", false},
        {"Item dates", true},
        {"<$Creation Date, Time -Long>", false},
        {"<$Modification Date, Time -Long>", false},
        {"<$Attribute Modification Date, Time -Long>", false},
        {"<$Access Modification Date, Time -Long>", false},
        {"<$Backup Date, Time -Long>", false},
        {"-", false},
        {"<$Creation Date>", false},
        {"<$Creation Date, Time>", false},
        {"<$Modification Date>", false},
        {"<$Modification Date, Time>", false},
        {"Item properties", true},
        {"<$File Name With Suffix>", false},
        {"<$File Name Without Suffix>", false},
        {"<$File Display Name>", false},
        {"<$Folder Name>", false},
        {"<$Size In Byte>", false},
        {"<$Size In Kilobyte>", false},
        {"<$Size In Megabyte>", false},
    };
    for (const auto& row : rows) {
        m_menu->AddItem(QString::fromUtf8(row.text));
        ConItem& item = m_menu->x();
        // "Item dates" is disabled and cannot be chosen, "<$Creation Date>" is indented by 2 to
        // stand under it, and "-" is left as it is.
        if (row.header)
            item.setEnabled(false);
        else if (item.Text() != QLatin1String("-"))
            item.setIndentLevel(kIndent);
    }
}
