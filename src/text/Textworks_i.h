#pragma once

#include "items/FolderItem.h"

#include <QColor>
#include <QString>

class QTextEdit;
class QWidget;

// The one contract through which the text bar, the find panel and the text module act on a text
// view, whichever field implements it (the styled-text field or the plain-text field). Slot order
// is the order of the declarations.
class Textworks_i {
public:
    virtual ~Textworks_i() = default;

    virtual void setfont(const QString& name) = 0;
    virtual void setsize(int size) = 0;                  // the plain field ignores it
    virtual void mtoggleunderline() = 0;
    virtual void mtoggleitalic() = 0;
    virtual void mtogglebold() = 0;
    // Opens the find panel aimed at this view; text is not used.
    virtual void find(const QString& text) = 0;
    // Searches from after the selection and selects the match, first replacing the selection when
    // replaceFirst; beeps when there is none. True only when a pure search selected a match.
    virtual bool F_findnext(const QString& find, const QString& replacement, bool replaceFirst, bool reserved1,
                            bool caseSensitive, bool reserved2, bool withinSelection, bool wrapAround) = 0;
    // Replaces every occurrence in the selection, or in the whole text when nothing is selected;
    // beeps when there is none. Returns false.
    virtual bool F_replaceAll(const QString& find, const QString& replacement, bool reserved1, bool caseSensitive,
                              bool reserved2) = 0;
    virtual void mtogglecondensed() = 0;
    virtual void mtoggleoutline() = 0;
    virtual void mtoggleextend() = 0;
    // "Uppercase", "Lowercase" or "Titlecase"; the selection keeps its start and length.
    virtual void setcase(const QString& name) = 0;
    virtual void setcolor(const QColor& colour) = 0;
    virtual void initfind() = 0;                         // no effect in either view
    virtual void TpageSetup() = 0;
    virtual void Tprint() = 0;                           // the whole text, with the print margins
    // "Left aligned", "Centered" or "Right aligned"; other names change nothing.
    virtual void setalignment(const QString& name) = 0;
    virtual void showMargins() = 0;
    virtual void setfieldfocus() = 0;
    // Sets the changed flag and reports the selection's attributes to the text bar.
    virtual void haschanged() = 0;
    // Loads item again, whole, the way it was loaded before; 0. An RTF view changes nothing and
    // answers 6: the caller empties it and imports again without a limit.
    virtual int Loadremaining(const FolderItem& item) = 0;
    virtual bool checkSave() = 0;                        // the changed flag
    virtual void showstats() = 0;
    virtual QTextEdit* GetHelperfield() = 0;             // null for the plain field
    // After an RTF import started: read-only unless loadResult is 0 and item can be written.
    virtual void SetRTFLoadStatus(int loadResult, const FolderItem& item) = 0;
    virtual QWidget* myWindow() = 0;                     // alerts about the view go over it
    virtual void Empty() = 0;                            // clears the text and the changed flag
    // Writes the text back to the item; the changed flag is cleared on success. The text saver's
    // result (0 saved).
    virtual int save() = 0;
    virtual FolderItem getMyf() = 0;                     // nil before the view was first shown
    virtual void null() = 0;                             // clears the changed flag, keeps the text
};
