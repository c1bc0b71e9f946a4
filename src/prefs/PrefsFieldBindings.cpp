/*
 * Makes the controls of field-based pages and ties them to settings in two ways. addCheckBox
 * leaves a row in the table for PrefsBinder, while bindLength connects its field to the setting
 * directly, and both pointers it takes must outlive the field.
 */
#include "prefs/PrefsFieldBindings.h"

#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/TexteditClass.h"
#include "prefs/PrefsBinder.h"
#include "prefs/PrefsNumberText.h"

namespace PrefsFieldBindings {

void addGroup(QWidget* page, const QString& name, const QString& title, int left, int top, int width, int height)
{
    addControl<GroupBoxClass>(page, name, left, top, width, height)->setTitle(title);
}

void addCheckBox(PrefsPageContext& context, const SettingDecl& setting, const QString& caption, int top)
{
    addControl<CheckBoxClass>(context.page, PrefsBinder::controlName(setting), 175, top, 310, 20)->setText(caption);
    context.table->push_back(PrefsBinder::row(setting));
}

TexteditClass* addTextField(QWidget* page, const QString& name, int left, int top, int width, int height)
{
    auto field = new TexteditClass(TexteditClass::Lines::Single, page);
    field->setObjectName(name);
    field->setGeometry(QRect(left, top, width, height).translated(-PrefsControls::kPanelOrigin));
    return field;
}

void bindLength(TexteditClass* field, int* setting, const bool* startblocker)
{
    // Shown before the handler is connected, so filling the field cannot write the setting back.
    // Later changes made by code need startblocker set, which the handler checks each time.
    field->SetText(PrefsNumberText::kilobytes(*setting));
    QObject::connect(field, &TexteditClass::Textchange, field, [field, setting, startblocker] {
        if (*startblocker)
            return;
        if (const std::optional<int> bytes = PrefsNumberText::bytesFromKilobytes(field->Text()))
            *setting = *bytes;
    });
}

}
