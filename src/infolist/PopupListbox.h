#pragma once

#include "controls/Listbox.h"
#include "metadata/ItemMetadata.h"
#include "items/FolderItem.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class EinfoeRectangle;
class InfoEF;
class Tabtimer;

// The info list's base: small pop-up buttons at the right end of its rows, the in-place edit
// field of its window opened, moved and closed over the value cells, and the attribute changes
// that edits, pop-ups and the attribute check boxes make of the items shown.
// Rows: column 0 the label, 1 the value, 2 the sort key, 3 the field id.
class PopupListbox : public Listbox {
    Q_OBJECT
public:
    explicit PopupListbox(QWidget* parent = nullptr);
    ~PopupListbox() override;

    void setPopupcell(int value) { m_popupcell = value; }
    int buttonwidth() const { return m_buttonwidth; }
    int buttdown() const { return m_buttdown; }
    void setButtdown(int value) { m_buttdown = value; }
    const QString& geditable() const { return m_geditable; }
    void setGeditable(const QString& value) { m_geditable = value; }
    bool iptcmulti() const { return m_iptcmulti; }
    void setIptcmulti(bool value) { m_iptcmulti = value; }

    const FolderItem& Einfof() const { return m_Einfof; }
    void setEinfof(const FolderItem& value) { m_Einfof = value; }
    const QList<FolderItem>& EinfofArray() const { return m_EinfofArray; }
    void setEinfofArray(const QList<FolderItem>& value) { m_EinfofArray = value; }
    bool EinfoMulti() const { return m_EinfoMulti; }
    void setEinfoMulti(bool value) { m_EinfoMulti = value; }
    void setEinfoSuffix(const QString& value) { m_EinfoSuffix = value; }
    // What the header readers found in the item shown; shared with every list of the same
    // display, so an IPTC edit begun in one is the record the other shows and writes.
    ItemMetadata& metadata() const { return *m_metadata; }
    const std::shared_ptr<ItemMetadata>& sharedMetadata() const { return m_metadata; }
    void setMetadata(std::shared_ptr<ItemMetadata> metadata);

    // The edit field and its frame in the list's window; null when there is none.
    InfoEF* EditfieldRef() const;
    EinfoeRectangle* RectangleRef() const;
    int helperfieldrow() const;       // the field id the shown field edits, else -1
    void SetRowColor(QColor& color);

    // The edit field over a row.
    void openEditfield(int row);
    void openEditfieldTimed(int row);
    bool Mshoweditfield(const QString& text, int left, int row, int reserve, bool editable,
                        bool changed, int fieldId, int clickX, int clickY);
    void writebackIptc(int row, int fieldId, const QString& text);
    void hideEditfield();

    // Attribute changes of the items shown (every item of a group).
    void setAttribute(int fieldId, const QString& text);
    void setAttribute(int fieldId, const QString& text, const QList<FolderItem>& items);
    void setattributeFromCheckbox(int index, bool value);
    // The attribute check boxes of the list's window, from the item (nil for none) by
    // AttributeStates; enableAll enables every box.
    void setCheckboxesvalues(const FolderItem& item, bool enableAll);
    // The items the list shows: the group's items, else the one item; empty for none.
    QList<FolderItem> shownItems() const;

    // Answers to the base's questions.
    QString Egetseltext() const;
    QString Egetrowfieldname(int row) const;

    // Events to the window and the subclass.
    std::function<void()> EHideEditfield;                                  // hide "infoes" and "r"
    std::function<bool(const QString& text, int row, bool replace)> EsetTexttoexternal;
    std::function<void()> EstopSizecal;
    std::function<bool(int x, int y)> onMousedown;                         // clicks this class leaves
    std::function<void(int x, int y)> onMouseUp;

    // The menus behind the buttons; an empty answer is a cancelled menu. Unset: no menu. The
    // label menu is the same for every list; the label menu's floor installs it.
    static inline std::function<QString(const QPoint& screen, const FolderItem& item)> labelMenu;
    // The pick lists (both set to the user's lists when the list is made): an attribute row's,
    // and an IPTC or QuickTime row's with editable (the item takes the value) and groupEdit
    // (entries come back with their variables unexpanded).
    std::function<QString(const FolderItem& item, const QPoint& screen, const QString& name,
                          int fieldId, const QString& current)> Mpopup7;
    std::function<QString(const FolderItem& item, const QPoint& screen, const QString& name, int fieldId,
                          const QString& current, bool editable, bool groupEdit)> Mpopup1;

    // Shows the item again once its attributes were changed; the main window installs it.
    static inline std::function<void()> showItemAgain;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool popupMousedown(int x, int y);
    bool userDataPopup(int row, int fieldId, const QPoint& origin, int rowTop);
    int fieldIdOf(int row) const;

    std::unique_ptr<Tabtimer> m_tabtim;
    std::shared_ptr<ItemMetadata> m_metadata = std::make_shared<ItemMetadata>();

    int m_popupcell = 1;                // the column holding a row's value
    int m_buttonwidth = 15;
    int m_buttdown = -1;                // the row whose pop-up button is drawn pressed
    QString m_geditable;                // "iptc", "QTUD" or empty: what may be edited in place
    bool m_iptcmulti = false;           // IPTC edits go to the whole item set as a group
    // The item the list shows, as the display hands it over: the one item (nil when nothing is
    // shown or in a group), the items of a multi-selection with the flag that their summary is
    // shown, and the item's extension.
    FolderItem m_Einfof;
    QList<FolderItem> m_EinfofArray;
    bool m_EinfoMulti = false;
    QString m_EinfoSuffix;
};
