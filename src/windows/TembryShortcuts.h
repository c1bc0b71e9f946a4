#pragma once

#include <QList>
#include <QString>

// Turns a stored key list ("34, 55, 58") into the registration of global hot key id 1 to 3.
class TembryShortcuts {
public:
    static constexpr int kNothingToRegister = -1;
    static constexpr int kNoHotKeyObject = -77777;

    int activateShortCut(const QString& keys, int id, bool showError);
    struct Shortcut {
        QString keys;
        int id;
    };
    // Several at once, each as activateShortCut; a result for each, in order. The desktop is
    // asked for all the keys together.
    QList<int> activateShortCuts(const QList<Shortcut>& shortcuts, bool showError);
    void removeHotkey(int id, bool unused);
    void activatekey(bool on, const QString& keys, int id, bool showError);
};
