#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The file manager's latest word on its selection, as its actions sent it to the program:
// the selected items, its sort order and the folder it shows. Only the newest message counts.
class SelectionMailbox : public QObject {
    Q_OBJECT
public:
    static SelectionMailbox& shared();

    void receive(const QStringList& items, const QString& sortOrder, const QString& folder);
    void clear();

    bool hasReceived() const { return m_received; }
    QStringList items() const { return m_items; }
    QString sortOrder() const { return m_sortOrder; }
    QString folder() const { return m_folder; }

signals:
    void received();

private:
    bool m_received = false;
    QStringList m_items;
    QString m_sortOrder;
    QString m_folder;
};
