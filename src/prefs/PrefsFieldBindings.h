#pragma once

#include "prefs/PrefsControls.h"
#include "prefs/PrefsPage.h"

#include <QString>
#include <QWidget>

class TexteditClass;

namespace PrefsFieldBindings {

// Makes a control of a page at its layout position.
template <class Control>
Control* addControl(QWidget* page, const QString& name, int left, int top, int width, int height)
{
    return PrefsControls::place<Control>(page, name, QRect(left, top, width, height));
}

// A group box with its title; what it holds are controls of the page lying inside it.
void addGroup(QWidget* page, const QString& name, const QString& title, int left, int top, int width, int height);

// A label, wrapped, its text at the top left.
template <class Label>
Label* addLabel(QWidget* page, const QString& name, const QString& text, int left, int top, int width, int height)
{
    auto label = addControl<Label>(page, name, left, top, width, height);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A check box at the left of a group's rows, bound to its setting through the table.
void addCheckBox(PrefsPageContext& context, const SettingDecl& setting, const QString& caption, int top);

// A single-line field of the program's own edit class.
TexteditClass* addTextField(QWidget* page, const QString& name, int left, int top, int width, int height);

// A first-load length field: shows the byte count in kilobytes, and stores each change the user
// makes that reads as a length (-1 or 0 and up); other text keeps the stored value.
void bindLength(TexteditClass* field, int* setting, const bool* startblocker);

}
