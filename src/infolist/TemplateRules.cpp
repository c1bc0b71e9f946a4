/*
 * Reads and changes the one-digit rules that tell what happens to a field's data. MruleMenu is the
 * path of a click: it turns the field id into a position, reads the digit there, offers the menu
 * and hands the choice to MetaTemplateWrite. The rule string is shared state of InfoListboxModul
 * and is not changed directly here; while it is empty, no menu opens.
 */
#include "infolist/TemplateRules.h"

#include "controls/ConItem.h"
#include "controls/HCMenu.h"
#include "foundation/Exc.h"
#include "infolist/InfoListboxModul.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"

#include <exception>

namespace {

constexpr int kFirstIptcRuleField = 80;
constexpr int kFirstQtudRuleField = 130;
constexpr int kNothingChosen = 1;

struct RuleEntry {
    const char* text;
    int rule;
    bool quickTimeOnly;
};
// The entries stay in rule order without gaps, the QuickTime ones last, because
// HCIPTCPropertiesMenu finds the row to mark by counting from the rule.
constexpr RuleEntry kRuleEntries[] = {
    {"Replaced Always", 0, false},
    {"Not Replaced", 1, false},
    {"Not Replaced, If Exists", 2, false},
    {"Added", 3, false},
    {"Replaced Always-Delete Other Languages", 4, true},
    {"Deleted (All Languages)", 5, true},
};

bool isRuleDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}

namespace TemplateRules {

QString normalised(const QString& stored)
{
    QString rules(kRuleCount, QLatin1Char('0'));
    for (int i = 0; i < kRuleCount && i < stored.size(); ++i) {
        if (isRuleDigit(stored.at(i)))
            rules[i] = stored.at(i);
    }
    return rules;
}

int ruleAt(const QString& rules, int position)
{
    if (position < 0 || position >= rules.size() || !isRuleDigit(rules.at(position)))
        return 0;
    return rules.at(position).unicode() - '0';
}

int positionOfField(int fieldId)
{
    using namespace InfoListboxModul;
    int position = -1;
    if (fieldId >= kFirstIptcRuleField && fieldId <= klastIPTC)
        position = fieldId - kFirstIptcRuleField;
    else if (fieldId >= kFirstQtudRuleField && fieldId <= klastqtud)
        position = fieldId - kFirstQtudRuleField;
    // Field 85 gives 5 and field 130 gives 0; an id 50 or more past the start of its area gives
    // -1, since the string has no digit for it.
    return position < kRuleCount ? position : -1;
}

bool isQuickTimeField(int fieldId)
{
    return fieldId >= kFirstQtudRuleField && fieldId <= InfoListboxModul::klastqtud;
}

int HCIPTCPropertiesMenu(int x, int y, int currentRule, bool isQuickTime)
{
    try {
        HCMenu menu;
        menu.setFontSize(Masse::Emenufontsize);
        auto add = [&menu](const QString& text, int indent, bool enabled, int rule) {
            auto item = std::make_unique<ConItem>(text);
            item->setIndentLevel(indent);
            item->setEnabled(enabled);
            item->setUserInt(rule);
            menu.append(std::move(item));
        };
        // The heading and the "-" entry are disabled and carry -1, the same value as no choice.
        add(QStringLiteral("Field Data Will Be.."), 0, false, -1);
        add(QStringLiteral("-"), 1, false, -1);
        for (const RuleEntry& entry : kRuleEntries) {
            if (entry.quickTimeOnly && !isQuickTime)
                continue;
            add(QString::fromLatin1(entry.text), 1, true, entry.rule);
        }
        // Two entries stand before the rules, so rule 3 is item 5. Rule 4 on an IPTC field would
        // be item 6, past the six items of that menu, and so gets no mark.
        const int marked = currentRule + 2;
        if (currentRule >= 0 && marked < static_cast<int>(menu.Items().size())) {
            menu.Items()[marked]->check(StringKonstanten::kCheckMark);
        }
        HCMenu* chosen = menu.Open(x, y);
        if (!chosen || chosen->SelectedItem() < 0 || chosen->SelectedItem() >= static_cast<int>(chosen->Items().size()))
            return -1;
        return chosen->Items()[chosen->SelectedItem()]->UserInt();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCMetaMenu.HCIPTCPropertiesMenu"));
        return -1;
    }
}

int MruleMenu(const FolderItem& item, int fieldId, int x, int y)
{
    using namespace InfoListboxModul;
    try {
        const int position = positionOfField(fieldId);
        if (EEIptcpropertyString.isEmpty() || position < 0)
            return kNothingChosen;
        const int current = ruleAt(EEIptcpropertyString, position);
        const int rule = HCIPTCPropertiesMenu(x, y, current, isQuickTimeField(fieldId));
        // Leaving the menu without a choice returns before the write, so the stored rule stays as
        // it was.
        if (rule < 0)
            return kNothingChosen;
        return MetaTemplateWrite(item, fieldId, rule);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TemplateRules.MruleMenu"));
        return kNothingChosen;
    }
}

}
