#pragma once

#include "settings/SettingDecl.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <initializer_list>

// The live side of the declared settings: a write through here stores the value and signals
// the setting when the value differs, and a whole read of the preferences file signals that
// any may have. A view that shows a setting follows it (follow) instead of being told by the
// one who wrote it. The values themselves stay in their modules' variables.
class SettingsModel : public QObject {
    Q_OBJECT
public:
    static SettingsModel& shared();

    // Stores value in the setting's variable (its first element for an array) and signals
    // `changed` once when it differs from the one held. Answers whether it changed. A setting
    // a model above owns, or that nothing holds, is not written here.
    bool write(const SettingDecl& setting, const QVariant& value);
    // Every setting was just read from the preferences file.
    void announceAllChanged() { emit allChanged(); }

    // Runs act while context lives, after one of settings changed or all may have.
    static void follow(QObject* context, std::initializer_list<const SettingDecl*> settings,
                       const std::function<void()>& act);

    static bool same(const SettingDecl& a, const SettingDecl& b);

signals:
    void changed(const SettingDecl& setting);
    void allChanged();

private:
    using QObject::QObject;
};
