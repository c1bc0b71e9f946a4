#pragma once

#include <QString>

// Turns a stored key list ("34, 55, 58") into the registration of global hot key id 1 to 3.
class TembryShortcuts {
public:
    static constexpr int kNothingToRegister = -1;
    static constexpr int kNoHotKeyObject = -77777;

    int activateShortCut(const QString& keys, int id, bool showError);
    void removeHotkey(int id, bool unused);
    void activatekey(bool on, const QString& keys, int id, bool showError);
};
