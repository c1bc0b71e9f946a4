#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Everything the preferences writer would write (the data fork's values and the resources),
// plus the run-only settings the preferences pages touch. Two snapshots compare equal exactly
// when no setting differs.
class PrefsSnapshot {
public:
    static PrefsSnapshot take();

    // A run-only setting for every later snapshot: its name and how to read it as text.
    static void addRunOnly(const QString& name, std::function<QString()> read);

    bool operator==(const PrefsSnapshot& other) const = default;

    // What differs, one line each ("data fork byte 120", "resource STR# 5", "Masse.Eprefstab:
    // 0 -> 13"), for failure messages.
    QStringList differences(const PrefsSnapshot& other) const;

    // A control's write: something changed, and the settings are now exactly the expected ones.
    static void expectChangedTo(const PrefsSnapshot& before, const PrefsSnapshot& after, const PrefsSnapshot& expected);

    QByteArray dataFork;
    QList<QByteArray> resources;          // type, id, name and data of each, in write order
    QList<QPair<QString, QString>> runOnly;
};
