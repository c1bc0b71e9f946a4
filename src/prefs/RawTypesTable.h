#pragma once

#include <QList>
#include <QString>
#include <QTableWidget>

class FolderItem;
class PrefsServices;

// The editor of the raw-text type list: a row a type or suffix with its application. The list
// follows the table when the mouse leaves it and after a cut; a drop appends its one entry.
class RawTypesTable : public QTableWidget {
    Q_OBJECT
public:
    static inline const QString kNoApp = QStringLiteral("No App found");

    RawTypesTable(PrefsServices* services, QWidget* parent);

    void load(const QString& list);
    QString list() const;

    void addNew();             // "New": a "****" row, its type cell open for typing
    void cutSelected();        // "Cut"
    // The first item of a drop; answers whether a row was added.
    bool takeDrop(const QList<FolderItem>& items);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool addFile(const FolderItem& item);
    void appendRow(const QString& type, const QString& application);

    PrefsServices* m_services;
};
