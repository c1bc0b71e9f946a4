#pragma once

#include "controls/Listbox.h"
#include "infolist/CatInfoRows.h"
#include "items/FolderItem.h"

#include <QPointer>
#include <QStringList>

class QLineEdit;

// The catalog-info view: the item's catalog record field by field, with the node flags, the
// mode and the Finder flags each opening as a group of bit rows under their parent. It only
// reads: a value or raw cell opens a read-only field to copy from, and the bit rows' check
// boxes never change. Columns: 0 label, 1 type, 2 value, 3 raw (hex or binary), 5 the hidden
// row key; 4 and 6 stay empty.
class catinfoListbox : public Listbox {
    Q_OBJECT
public:
    explicit catinfoListbox(QWidget* parent = nullptr);
    ~catinfoListbox() override;

    static constexpr int kColumns = 7;
    static constexpr int kKeyColumn = 5;
    static constexpr int kTriangleWidth = 20;   // a click this far into a parent's label toggles

    // The item of the last complete fill.
    const FolderItem& tempf() const { return m_tempf; }

    // The forty standard rows, all groups closed.
    void Mstandard();
    // Every row from the item's catalog record. A nil item changes nothing; a record that
    // cannot be read empties the value and raw cells and says why on an error row at the top.
    void Mcatinfofill(const FolderItem& item);
    // The error row's key, and the row's index while it is shown (-1 when not).
    static inline const QString kErrorKey = QStringLiteral("A0Error");
    int errorRow() const;

    void add(const QString& name, const QString& key, const QString& type);
    void add2(const QString& name, const QString& key);

    // The widths the view was given, as a column-width string: the settings' widths, kept for
    // the next view. The columns shown widen from them: the label column to the widest name,
    // the value column to the widest value where the view has the room.
    QString givenWidths() const { return m_givenWidths; }
    void setGivenWidths(const QString& widths);

    // Headings, scrolled back to the left edge; after every resize of the host's layout.
    void mresized();
    void mshowhex(bool hex);
    void showtype(bool show);
    void setwidth();
    void setnewwidth();
    void setbehavour();
    void setAlignment();
    void MopenNodeflags();
    void Mopenfinderinfo();
    void Mopenpermission();
    bool isOpen(CatInfoRows::Group group) const;

    // The row of a key (without regard to case), -1 when none.
    int rowOf(const QString& key) const;
    QStringList headings() const { return m_headings; }
    // The read-only field over a value or raw cell while one is open.
    QLineEdit* activeCell() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int realdatarow = 2;
    static constexpr int bincolumn = 3;

    void fitColumns();
    int labelRoom() const;
    int valueRoom() const;
    bool& openFlag(CatInfoRows::Group group);
    void toggle(CatInfoRows::Group group);
    void showError(int code);
    void openCell(int row, int column);
    void closeCell();
    bool cellClicked(int row, int column, int x, int y);
    bool pressed(int x, int y);
    bool paintBackground(QPainter& g, int row, int column, const QRect& cell);
    bool paintText(QPainter& g, int row, int column, int x, int y);

    QWidget* m_heading = nullptr;
    QStringList m_headings;
    QString m_givenWidths;
    QPointer<QLineEdit> m_cellEditor;
    FolderItem m_tempf;
    bool m_Nodeflagsopen = false;
    bool m_Finderinfoopen = false;
    bool m_Permisopen = false;
};
