/*
 * Filters one fixed table by the caller's type into a fresh HCMenu, opens it and returns the
 * chosen item's text. The menu stays in m_menu after the call, until the next call or setMenu
 * replaces it.
 */
#include "controls/HCEditContext.h"

#include "foundation/Exc.h"
#include "settings/Masse.h"

namespace {

struct Entry {
    const char* text;
    int onlyForType;        // -1: every type
    bool needsSelection;
};

// The text is also the answer the caller gets, so rewording an entry changes the command it
// receives.
constexpr Entry kEntries[] = {
    {"Today", 1, false},       {"Yesterday", 1, false},   {"1 week ago", 1, false},
    {"2 weeks ago", 1, false}, {"3 weeks ago", 1, false}, {"4 weeks ago", 1, false},
    {"1 year ago", 1, false},  {"-", -1, false},          {"Cut", -1, true},
    {"Copy", -1, true},        {"Paste", -1, false},      {"Select All", -1, false},
    {"-", 2, false},           {"Save Text", 2, false},   {"Open URL", -1, false},
};

}

QString HCEditContext::HCEditfieldContext(int x, int y, QWidget* w, int selLength, int type)
{
    Q_UNUSED(w);
    try {
        m_menu = std::make_unique<HCMenu>();
        m_menu->setFontSize(Masse::Emenufontsize);
        for (const Entry& entry : kEntries) {
            if (entry.onlyForType != -1 && entry.onlyForType != type)
                continue;
            m_menu->AddItem(QString::fromLatin1(entry.text));
            if (m_menu->x().Text() != QStringLiteral("-"))
                m_menu->x().setIconID(0);
            // x() is the item just added. With selLength 0, Cut and Copy are dimmed and Paste
            // stays enabled.
            if (entry.needsSelection && selLength < 1)
                m_menu->x().setEnabled(false);
        }
        HCMenu* chosen = m_menu->Open(x, y);
        if (!chosen)
            return {};
        return chosen->Items().at(static_cast<std::size_t>(chosen->SelectedItem()))->Text();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCEditContext.HCEditfieldContext"));
        return {};
    }
}
