#pragma once

#include <QString>

class FolderItem;

// The field rules a metadata template keeps in its resource 'PROP' 0 (and IPTC batch writing in
// the preferences): one digit per position, 80 + position naming an IPTC field and 130 +
// position a QuickTime user-data field. 0 "Replaced Always", 1 "Not Replaced", 2 "Not Replaced,
// If Exists", 3 "Added", 4 and 5 for QuickTime only.
namespace TemplateRules {

inline constexpr int kRuleCount = 50;

// Exactly fifty digits, whatever was stored: a short or empty string is filled with "0", a long
// one cut after fifty, and a character that is no digit reads as rule 0.
QString normalised(const QString& stored);
// The rule at a position of a string as stored; 0 past its end or for a non-digit.
int ruleAt(const QString& rules, int position);
// The field's position in the string, -1 for a field that has no rule.
int positionOfField(int fieldId);
bool isQuickTimeField(int fieldId);

// "Field Data Will Be.." at a screen point, the current rule marked and rules 4 and 5 offered
// only for a QuickTime field: the rule chosen, -1 for none.
int HCIPTCPropertiesMenu(int x, int y, int currentRule, bool isQuickTime);

// The info list's click on the rule of a row while rules are shown: the menu for the row's
// field at a screen point, and the rule chosen written for the item shown (the template, or the
// batch rules in group editing). 0 once a rule was written; 1 when nothing was chosen or no rules
// are shown; else the write's result code.
int MruleMenu(const FolderItem& item, int fieldId, int x, int y);

}
