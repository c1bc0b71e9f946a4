/*
 * Compares the class name with a fixed list, creates the widget that matches and hands it parent.
 * The match is exact and case-sensitive, and the names exclude one another, so the order of the
 * tests does not matter.
 */
#include "text/TextViewClasses.h"

#include "text/RtfEditField.h"
#include "text/Textbar.h"
#include "text/Textbarsizefield.h"
#include "text/Textsizer.h"
#include "text/previewfieldclass.h"
#include "text/textbarbutton.h"
#include "text/textbarcaser.h"
#include "text/textbarcolormenu.h"
#include "text/textbarfontmenu.h"

#include <QTextEdit>

namespace TextViewClasses {

namespace {

// The hidden work field of an RTF import: never drawn, scrolled, dropped on or undone.
QTextEdit* workField(QWidget* parent)
{
    auto* field = new QTextEdit(parent);
    field->setVisible(false);
    field->setUpdatesEnabled(false);
    // Without an undo stack, filling the field keeps no history of its edits.
    field->setUndoRedoEnabled(false);
    field->setAcceptDrops(false);
    field->setTabChangesFocus(true);
    // Neither Tab nor a click can give the field the focus.
    field->setFocusPolicy(Qt::NoFocus);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return field;
}

}

QWidget* make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("RtfEditField"))
        return new RtfEditField(parent);
    if (className == QLatin1String("WASTEfield"))
        return workField(parent);
    if (className == QLatin1String("previewfieldclass"))
        return new previewfieldclass(parent);
    if (className == QLatin1String("Textbar"))
        return new Textbar(parent);
    // The two names make the same class. Its index is what Textbar goes by to tell the bold button
    // from the italic one and to look up which kinds of text enable it.
    if (className == QLatin1String("textbarbutton") || className == QLatin1String("ttbutt"))
        return new textbarbutton(index, parent);
    if (className == QLatin1String("textbarfontmenu"))
        return new textbarfontmenu(parent);
    if (className == QLatin1String("Textbarsizefield"))
        return new Textbarsizefield(parent);
    if (className == QLatin1String("Textsizer"))
        return new Textsizer(parent);
    if (className == QLatin1String("textbarcolormenu"))
        return new textbarcolormenu(parent);
    if (className == QLatin1String("textbarcaser"))
        return new textbarcaser(parent);
    return nullptr;
}

}
