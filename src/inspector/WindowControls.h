#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QWidget;

// The controls of one window in the order it made them (the stacking order: a later control
// lies in front of an earlier one), found by name or by array name and index, names compared
// without regard to case; and the edges each control keeps its distance to when its parent
// (the window or a container control) changes size.
class WindowControls {
public:
    enum Anchor { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

    struct Entry {
        QString name;                 // as the control was added ("Butt" for member 1 of butt)
        int index = -1;               // -1: not a member of a control array
        QString className;            // the program's class or the framework kind
        QPointer<QObject> object;
        int anchors = kLeft | kTop;
    };

    void add(const QString& name, int index, const QString& className, QObject* object,
             int anchors = kLeft | kTop);

    // A single control; nullptr for an array name or an unknown one.
    QObject* find(const QString& name) const;
    // A member of a control array; nullptr for an index the array lacks.
    QObject* find(const QString& name, int index) const;
    const Entry* entry(const QObject* object) const;
    // A control made later takes the place of the one that stood for it: its entry, and the
    // size its children follow when it is a container.
    void replace(const QObject* old, QObject* now);
    const QList<Entry>& entries() const { return m_entries; }

    // Starts following parent's size from its present one.
    void watchSize(QWidget* parent);
    // Moves and stretches the anchored controls inside parent by how much parent's size changed
    // since the last call; the size is then the new reference.
    void followSize(QWidget* parent);

private:
    QList<Entry> m_entries;
    QHash<const QWidget*, QSize> m_sizes;
};
