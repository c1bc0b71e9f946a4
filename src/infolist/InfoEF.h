#pragma once

#include "controls/TexteditClass.h"
#include "items/FolderItem.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class PopupListbox;

// The info list's in-place edit field: laid over the value cell of one row, it fits its height
// to its text, limits its length, moves to the next row with Tab and writes the value back
// when the edit ends. Each window that shows an info list holds one, named "infoes".
class InfoEF : public TexteditClass {
    Q_OBJECT
public:
    explicit InfoEF(QWidget* parent = nullptr);
    ~InfoEF() override;

    void setTextString(const QString& value) { m_textString = value; }
    int currentrow() const { return m_currentrow; }
    void setCurrentrow(int value) { m_currentrow = value; }
    int rowIdentifier() const { return m_rowIdentifier; }  // the row's field id; -1 while the field edits nothing
    void setRowIdentifier(int value) { m_rowIdentifier = value; }
    int specialLimitText() const { return m_specialLimitText; }  // the longest text allowed; 0 for no limit
    void setSpecialLimitText(int value) { m_specialLimitText = value; }
    bool fieldchanged() const { return m_fieldchanged; }  // counts as changed even when equal to textString
    void setFieldchanged(bool value) { m_fieldchanged = value; }
    const QString& edittype() const { return m_edittype; }  // "iptc", "QTUD" or empty when the field opened
    void setEdittype(const QString& value) { m_edittype = value; }
    PopupListbox* mylistbox() const;
    void setMylistbox(PopupListbox* value);
    void setBlocker(bool value) { m_blocker = value; }
    void setIptcmulti(bool value) { m_iptcmulti = value; }
    // The items the field was opened on. A value handed over goes to these, never to the items
    // the list shows by the time the edit ends.
    void setOpenedItems(const QList<FolderItem>& value) { m_openedItems = value; }

    void CloseField(bool writeFile);
    void HoeheBestimmen();
    void mrefresh();
    int fieldheight(const QString& text) const;
    // Wide enough for a four-character type or creator code of the widest characters.
    int codeFieldWidth() const;
    bool hasChanged(const QString& opened, const QString& current) const;
    // A value picked from a row's pick-list menu into the open field: true when the field is
    // open on that row of list and took it (replacing its text, appended at the end, or in
    // place of the selection); false leaves the value to the list.
    bool takePickedValue(PopupListbox* list, const QString& value, int row, bool replace);

    // Ends the edit of every info edit field that is open, against the items it was opened on,
    // and hides it. The item display calls it before it changes the item shown, so that no late
    // write (a focus loss after the change) reaches the new item.
    static void closeBeforeItemChange();

    // The metadata writers the field hands IPTC and QuickTime values to; each answers a result
    // code and has reported a failure itself. Until the metadata editors install theirs, a write
    // is refused with kUnimplemented and the field shows its opening text again.
    struct Writers {
        // The list whose item (or group) the value is for.
        std::function<int(PopupListbox& list, int dataset, QString& value)> ZwriteIPTC;
        std::function<int(PopupListbox& list, int dataset, QString& value)> ZwriteIPTCMulti;
        std::function<int(PopupListbox& list)> ZwriteIPTCdata;
        std::function<int(PopupListbox& list)> ZwriteIPTCdataMulti;
        // The movie the edit began on, whatever the list shows by the time it ends.
        std::function<int(const FolderItem& item, int fieldId, const QString& value)> zwriteQTUD;
        std::function<int(int dataset)> MIPTCCheckLimitText;
        std::function<void()> SetLastUpdateTime;
    };
    static Writers& writers();

signals:
    void hide();
    void setnewHeight(int height);

protected:
    bool keydown(const QString& key) override;
    void openEvent() override;
    void lostFocusEvent() override;
    void textChangeEvent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // A file dropped on the field: the value it gives for the row edited replaces the text.
    void dropItem(const FolderItem& item);

private:
    void tabTo(int step);
    int lineHeight() const;
    int fontSize() const;
    // The list's own font, so the text stays where the cell showed it.
    QFont rowFont() const;
    void takeRowFont();

    QString m_textString;  // the value the field was opened with
    int m_currentrow = 0;
    int m_rowIdentifier = -1;
    int m_specialLimitText = 0;
    bool m_fieldchanged = false;
    QString m_edittype;
    QPointer<PopupListbox> m_mylistbox;
    bool m_blocker = false;  // the list is moving and filling the field: hooks keep still
    bool m_iptcmulti = false;  // IPTC edits go to the multi-selection's record
    QList<FolderItem> m_openedItems;
};
