#pragma once

#include "controls/TexteditClass.h"
#include "items/FolderItem.h"

#include <QLabel>
#include <QPointer>

// The field in which the user edits the Finder comment of the shown item: at most 255
// characters (code points), left on Return, Enter and Tab, and written to the item when the
// field loses the focus, the pointer leaves it or it is filled for another item. It keeps the
// item it was filled for and the comment it was filled with, and writes only to that item, only
// when the text differs.
class CommentClass : public TexteditClass {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 255;

    // Where a comment field stands; saving from one field updates the others.
    enum class Place { MainWindow, CommentWindow, ControlPanel, Presentation };

    explicit CommentClass(Place place = Place::MainWindow, QWidget* parent = nullptr);
    ~CommentClass() override;

    Place place() const { return m_place; }
    // On the presentation's control panel: the static text shown instead of the field.
    QLabel* ClipS() const { return m_clipS; }
    void setClipS(QLabel* value) { m_clipS = value; }

    void setComment(const FolderItem& item, const QString& text, bool locked);
    void savecomment();

    // The item the field was filled for (nil: none) and its comment as last read or written.
    const FolderItem& shownItem() const { return m_item; }
    const QString& storedComment() const { return m_stored; }

signals:
    void Lostfocus();
    // The field wrote comment as item's Finder comment.
    void commentSaved(const FolderItem& item, const QString& comment);

protected:
    bool keydown(const QString& key) override;
    bool MouseDown(int x, int y) override;
    void openEvent() override;
    void lostFocusEvent() override;
    void textChangeEvent() override;
    void leaveEvent(QEvent* event) override;

private:
    void keepWithinLimit();
    static CommentClass* fieldAt(Place place);

    QPointer<QLabel> m_clipS;
    Place m_place;
    FolderItem m_item;
    QString m_stored;
    bool m_switching = false;
    // A save is under way: the alert of a failed write moves the mouse and the focus off the
    // field, and the leave and focus-out it causes must not save and alert again inside it.
    bool m_saving = false;
};
