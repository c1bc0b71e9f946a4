#pragma once

#include "items/FolderItem.h"
#include "platform/Installable.h"

#include <QList>
#include <QObject>
#include <QString>

// The items the inspector has shown in this run, oldest first, with the entry the user is on;
// stepping back and forward through them, and the chain of folders above the shown item. The
// rows of the History and Path windows are kept here while those windows are open, and each
// change is signalled, so the windows only draw them. The program has one history (standard);
// a test installs its own.
class History : public QObject, public Installable<History> {
    Q_OBJECT
public:
    explicit History(QObject* parent = nullptr);
    ~History() override;

    // The program's one history, made on first use.
    static History& standard();

    // A row of the History window: the entry's name, its path of display names, its index.
    struct HistoryRow {
        QString name;
        QString path;
        int index = 0;
    };
    // A row of the Path window: the computer first (no item), then every level down to the item.
    struct PathRow {
        QString name;
        FolderItem item;
    };

    const QList<FolderItem>& EHistory0() const { return m_entries; }
    int EHistoryIndex0() const { return m_index; }
    void setEHistoryIndex0(int index) { m_index = index; }
    // Set by a navigation so the display it asks for is not recorded again.
    bool HIstoryCall() const { return m_historyCall; }
    void setHIstoryCall(bool call) { m_historyCall = call; }
    // The item whose path the Path window shows.
    const FolderItem& EPathcurrf() const { return m_pathItem; }

    // Newest first while the History window is open (Masse::ezuHist 1); -1 when no row is
    // selected.
    const QList<HistoryRow>& historyRows() const { return m_historyRows; }
    int historySelectedRow() const { return m_historySelectedRow; }
    const QList<PathRow>& pathRows() const { return m_pathRows; }

    void MHistoryAppend(const FolderItem& item);
    void MHistoryBack();
    void MHistoryForw();
    FolderItem MHistoryGetIndex(int index);
    void MHistoryShowindex(int index);
    void MHistoryDeleteHistory();
    void Mitemgone();
    void MHistoryIni();
    void Mpath(const FolderItem& item);

signals:
    // The History window's rows were made again; its selection is historySelectedRow.
    void rowsChanged();
    // Only the History window's selection moved; -1: no row.
    void selectionChanged(int row);
    // The Path window's rows were made again.
    void pathChanged();

private:
    void step(int by);
    // The program renamed an item: entries of it, and of what lies in it, take its new name.
    void itemRenamed(const FolderItem& before, const FolderItem& after);
    void showEntry(const FolderItem& entry);

    QList<FolderItem> m_entries;
    int m_index = 0;
    bool m_historyCall = false;
    FolderItem m_pathItem;
    QList<HistoryRow> m_historyRows;
    int m_historySelectedRow = -1;
    QList<PathRow> m_pathRows;
};
