/*
 * Writes go through one shared object, which converts the QVariant to the type of the setting's
 * variable, stores it only when it differs and then signals the declaration. A view subscribes
 * through follow, which filters that signal by group and name and also runs on the signal for a
 * whole reload.
 */
#include "settings/SettingsModel.h"

#include <QColor>

#include <string_view>
#include <vector>

namespace {

template <typename Value>
bool replace(Value* held, const Value& value)
{
    if (*held == value)
        return false;
    *held = value;
    return true;
}

// The first non-null pointer in the declaration picks the conversion; when none is set nothing is
// stored and write answers false.
bool store(const SettingDecl& s, const QVariant& value)
{
    if (s.integer)
        return replace(s.integer, value.toInt());
    if (s.flag)
        return replace(s.flag, value.toBool());
    if (s.text)
        return replace(s.text, value.toString());
    if (s.real)
        return replace(s.real, value.toDouble());
    if (s.colour)
        return replace(s.colour, value.value<QColor>());
    return false;
}

}

SettingsModel& SettingsModel::shared()
{
    // No parent and no timer: it may outlive the application object.
    static SettingsModel model;
    return model;
}

bool SettingsModel::write(const SettingDecl& setting, const QVariant& value)
{
    if (!store(setting, value))
        return false;
    emit changed(setting);
    return true;
}

bool SettingsModel::same(const SettingDecl& a, const SettingDecl& b)
{
    // Rows may hold copies of a declaration: the group and name say which setting it is.
    return std::string_view(a.group) == b.group && std::string_view(a.name) == b.name;
}

void SettingsModel::follow(QObject* context, std::initializer_list<const SettingDecl*> settings,
                           const std::function<void()>& act)
{
    SettingsModel& model = shared();
    // As context is the receiver, Qt drops the connection when it is destroyed. The vector copies
    // only the pointers, so the declarations themselves must outlive the connection.
    connect(&model, &SettingsModel::changed, context,
            [watched = std::vector<const SettingDecl*>(settings), act](const SettingDecl& changed) {
                for (const SettingDecl* s : watched) {
                    if (same(*s, changed)) {
                        act();
                        return;
                    }
                }
            });
    connect(&model, &SettingsModel::allChanged, context, act);
}
