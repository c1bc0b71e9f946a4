#pragma once

#include "prefs/PrefsPage.h"

#include <QVariant>

#include <vector>

class QWidget;

// Puts the binding table to work on a built window: every control reads its setting under the
// open guard, and a change by the user writes the setting and runs the row's side effect. A
// control is found by its object name below the root; a row naming "RB" binds the radio
// buttons "RB(0)", "RB(1)" ... as one index.
class PrefsBinder {
public:
    // Reads every row into its control and connects the change handlers. Rows whose control is
    // missing are skipped. Returns how many rows found their control.
    static int open(QWidget* root, const std::vector<PrefsBinding>& table, bool* startblocker);

    // The row's setting as the control shows it (a check box's state, an index, a number, a
    // text), and the value a control's state writes. Pure, for the binder and its tests.
    static QVariant shown(const PrefsBinding& row);
    static void store(const PrefsBinding& row, const QVariant& controlValue);

    // The row of a setting bound in its declaration: its control, name, storage and encoding.
    static PrefsBinding row(const SettingDecl& setting, std::function<void()> sideEffect = {});
    // The object name of the setting's declared control.
    static QString controlName(const SettingDecl& setting);
    // The object name of radio button `index` of an array bound as one index: "RB(0)".
    static QString radioName(const QString& control, int index);
};
