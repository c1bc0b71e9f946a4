#pragma once

#include "controls/TexteditClass.h"
#include "inspector/ItemRowViews.h"
#include "inspector/RenameRowViews.h"

#include <QPoint>
#include <QString>

class QLabel;
class RenamerCanvas;

// The name field of the main window's item row, where the shown item is renamed in place.
// While no name is edited the window's RenamerCanvas stands in its place with the name, the
// number of items of a group or a selection error; a field with no canvas beside it shows
// those texts itself. Leaving the field renames the item; a rename never replaces an item.
class RenamerField : public TexteditClass, public NameField, public NameEditing {
    Q_OBJECT
public:
    explicit RenamerField(QWidget* parent = nullptr);

    static constexpr int kMaxNameBytes = 255;

    void mshowrena(const FolderItem& item, int selectionError) override;
    void mshowgroup(int count, int selectionError) override;

    QString SelText() const override { return TexteditClass::SelText(); }
    void replaceSelection(const QString& text) override;
    void setStringPart(const QString& name) override;

    // The commit: renames gf to the edited text (plus a held-apart extension).
    void msetname();
    // Leaves editing without renaming: the static name again.
    void mcloseme();
    // Escape or Command-period: the old name back, nothing renamed.
    void Mcancel();
    // Shows text (with the held-apart suffix) on the overlay, or in the field without one.
    void setstatic(const QString& text, const QString& suffix, int kind);
    // A click on the overlay at a point of its own: the field comes up for the current single,
    // unlocked item with the keyboard focus and the insertion point where the click fell.
    void startEditing(RenamerCanvas* canvas, QPoint at);

    // The text a selection error shows and its kind; both as given for a code outside the table.
    static void Getselectionerrtext(int code, QString& text, int& kind);

    // The name ("" while a message stands in its place) and the message the field shows itself.
    QString message() const;

    FolderItem gf;
    QString oldname;
    QString nameext;
    bool ev = true;
    bool blocker = false;
    bool changed = false;
    QString oldnameext;
    int oldselstart = 0;
    int oldsellength = 0;

protected:
    bool keydown(const QString& key) override;
    void lostFocusEvent() override;
    void textChangeEvent() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillname();
    RenamerCanvas* canvas() const;
    void restoreOldName();
    void selectLater(int start, int length);
    bool refusesInsertion(const QString& key) const;

    QLabel* m_message = nullptr;
};
