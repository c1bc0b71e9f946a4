#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The file manager's latest word on its selection, as its actions sent it to the program:
// the selected items, its sort order and the folder it shows. Only the newest message counts,
// and a fetch takes it as news once (markTaken): selection following then waits for the next
// one, so a set changed since, by a drop or the history, is not put back by it.
class SelectionMailbox : public QObject {
    Q_OBJECT
public:
    static SelectionMailbox& shared();

    void receive(const QStringList& items, const QString& sortOrder, const QString& folder);
    void clear();

    bool hasReceived() const { return m_received; }
    // A message came that no fetch has taken yet.
    bool hasNew() const { return m_new; }
    // A fetch read the newest message; it stays readable, but is news no longer.
    void markTaken() { m_new = false; }
    QStringList items() const { return m_items; }
    QString sortOrder() const { return m_sortOrder; }
    QString folder() const { return m_folder; }

signals:
    void received();

private:
    bool m_received = false;
    bool m_new = false;
    QStringList m_items;
    QString m_sortOrder;
    QString m_folder;
};
