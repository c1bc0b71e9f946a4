/*
 * Ties rows of a settings table to the widgets of a window. open() finds each row's control by
 * name, shows the stored value through shown(), and connects the control's signal so that a change
 * runs back through controlState() and store(). shown() and store() translate between the
 * setting's value and the control's state by the row's encoding. The caller's startblocker flag is
 * shared by the handlers and keeps values set by code from being stored as input.
 */
#include "prefs/PrefsBinder.h"

#include "prefs/PrefsDeclaredSettings.h"
#include "settings/SettingsModel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

namespace {

// The pointers are followed at each call, so the answer is the setting's value now, not at the
// time the row was made.
QVariant targetValue(const PrefsTarget& target)
{
    if (auto integer = std::get_if<int*>(&target))
        return **integer;
    if (auto flag = std::get_if<bool*>(&target))
        return **flag;
    return *std::get<QString*>(target);
}

void setTarget(const PrefsTarget& target, const QVariant& value)
{
    if (auto integer = std::get_if<int*>(&target))
        **integer = value.toInt();
    else if (auto flag = std::get_if<bool*>(&target))
        **flag = value.toBool();
    else
        *std::get<QString*>(target) = value.toString();
}

bool isOn(const QVariant& value) { return value.toBool(); }

// A control can show only a whole number, a flag or a text.
constexpr bool boundOnesBind()
{
    bool bindable = true;
    PrefsDeclaredSettings::forEachGroup([&bindable](const auto& settings) {
        for (const SettingDecl* s : settings)
            bindable = bindable && (!s->control || s->integer || s->flag || s->text);
    });
    return bindable;
}
// row() falls back to the text pointer when a setting has neither integer nor flag. This check
// stops the build if a setting with a control has none of the three, which would leave that row a
// null target.
static_assert(boundOnesBind());

// Collects buttons named name(0), name(1) and so on, and stops at the first gap: with 0, 1 and 3
// present it answers two. A button's place in the list is the value it stands for.
QList<QAbstractButton*> radioArray(QWidget* root, const QString& name)
{
    QList<QAbstractButton*> buttons;
    for (int i = 0;; ++i) {
        auto button = root->findChild<QAbstractButton*>(PrefsBinder::radioName(name, i));
        if (!button)
            break;
        buttons.append(button);
    }
    return buttons;
}

// Reads the control's state as the value store() takes.
QVariant controlState(QWidget* control, const QList<QAbstractButton*>& radios)
{
    if (!radios.isEmpty()) {
        for (int i = 0; i < radios.size(); ++i) {
            if (radios[i]->isChecked())
                return i;
        }
        // No button checked: an index that a RowValue row refuses to store.
        return -1;
    }
    if (auto box = qobject_cast<QComboBox*>(control))
        return box->currentIndex();
    if (auto spin = qobject_cast<QSpinBox*>(control))
        return spin->value();
    if (auto slider = qobject_cast<QAbstractSlider*>(control))
        return slider->value();
    if (auto field = qobject_cast<QLineEdit*>(control))
        return field->text();
    if (auto button = qobject_cast<QAbstractButton*>(control))
        return button->isChecked();
    return {};
}

void showState(QWidget* control, const QList<QAbstractButton*>& radios, const QVariant& value)
{
    if (!radios.isEmpty()) {
        const int index = value.toInt();
        for (int i = 0; i < radios.size(); ++i)
            radios[i]->setChecked(i == index);
        return;
    }
    if (auto box = qobject_cast<QComboBox*>(control))
        box->setCurrentIndex(value.toInt());
    else if (auto spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(value.toInt());
    else if (auto slider = qobject_cast<QAbstractSlider*>(control))
        slider->setValue(value.toInt());
    else if (auto field = qobject_cast<QLineEdit*>(control))
        field->setText(value.toString());
    else if (auto button = qobject_cast<QAbstractButton*>(control))
        button->setChecked(value.toBool());
}

} // namespace

// A stored number outside an encoding's pair still shows as a state: with OneOnTwoOff, 0 shows
// unchecked, and with AboveZeroOnOneZeroOff, 3 shows checked. The setting keeps that number until
// the control changes.
QVariant PrefsBinder::shown(const PrefsBinding& row)
{
    const QVariant value = targetValue(row.target);
    switch (row.encoding) {
    case PrefsEncoding::Checked:
        return isOn(value);
    case PrefsEncoding::NotChecked:
        return !isOn(value);
    case PrefsEncoding::OneOnTwoOff:
    case PrefsEncoding::OneOnZeroOff:
        return value.toInt() == 1;
    case PrefsEncoding::TwoOnOneOff:
        return value.toInt() == 2;
    case PrefsEncoding::AboveZeroOnOneZeroOff:
        return value.toInt() > 0;
    case PrefsEncoding::Index:
    case PrefsEncoding::Number:
        return value.toInt();
    case PrefsEncoding::RowValue: {
        // A value not in the list gives -1, which leaves a combo box with no selection.
        const int index = int(row.rowValues.indexOf(value));
        return index;
    }
    case PrefsEncoding::Text:
        return value.toString();
    }
    return value;
}

// Turns the control's state into the setting's value, and returns without writing when the state
// has no valid value or the row refuses it.
void PrefsBinder::store(const PrefsBinding& row, const QVariant& controlValue)
{
    QVariant value;
    switch (row.encoding) {
    case PrefsEncoding::Checked:
        value = controlValue.toBool();
        break;
    case PrefsEncoding::NotChecked:
        value = !controlValue.toBool();
        break;
    case PrefsEncoding::OneOnTwoOff:
        value = controlValue.toBool() ? 1 : 2;
        break;
    case PrefsEncoding::TwoOnOneOff:
        value = controlValue.toBool() ? 2 : 1;
        break;
    case PrefsEncoding::OneOnZeroOff:
    case PrefsEncoding::AboveZeroOnOneZeroOff:
        value = controlValue.toBool() ? 1 : 0;
        break;
    case PrefsEncoding::Index:
        value = controlValue.toInt();
        break;
    case PrefsEncoding::RowValue: {
        const int index = controlValue.toInt();
        if (index < 0 || index >= row.rowValues.size())
            return;
        value = row.rowValues[index];
        break;
    }
    case PrefsEncoding::Number: {
        bool ok = true;
        // Goes through text so that a spin box's number and a typed field take the same path: " 12
        // " gives 12, while empty text, "abc" or a number too large for int is refused.
        const int number = controlValue.toString().trimmed().toInt(&ok);
        if (!ok)
            return;
        value = number;
        break;
    }
    case PrefsEncoding::Text:
        value = controlValue.toString();
        break;
    }
    // The check sees the converted value, not the control's state: for NotChecked, a checked box
    // arrives here as false.
    if (row.accept && !row.accept(value))
        return;
    if (row.declaration)
        SettingsModel::shared().write(*row.declaration, value);
    else
        setTarget(row.target, value);
}

// Leaves rowValues and accept empty; a RowValue setting needs its list filled in afterwards, or it
// shows -1 and stores nothing.
PrefsBinding PrefsBinder::row(const SettingDecl& setting, std::function<void()> sideEffect)
{
    PrefsTarget target;
    if (setting.integer)
        target = setting.integer;
    else if (setting.flag)
        target = setting.flag;
    else
        target = setting.text;
    return {.control = controlName(setting),
            .setting = QString::fromLatin1(setting.group) + QLatin1Char('.') + QString::fromLatin1(setting.name),
            .target = target,
            .encoding = setting.encoding,
            .rowValues = {},
            .accept = {},
            .sideEffect = std::move(sideEffect),
            .declaration = setting};
}

QString PrefsBinder::controlName(const SettingDecl& setting)
{
    return QString::fromLatin1(setting.control);
}

QString PrefsBinder::radioName(const QString& control, int index)
{
    return QStringLiteral("%1(%2)").arg(control).arg(index);
}

// Answers how many rows found a control; a radio set counts once, and rows without one are
// skipped. The handlers keep the startblocker pointer, so the flag must outlive the controls.
int PrefsBinder::open(QWidget* root, const std::vector<PrefsBinding>& table, bool* startblocker)
{
    int bound = 0;
    for (const PrefsBinding& row : table) {
        QWidget* control = root->findChild<QWidget*>(row.control);
        // Radio buttons are looked for only when no widget bears the plain name.
        const QList<QAbstractButton*> radios = control ? QList<QAbstractButton*>() : radioArray(root, row.control);
        if (!control && radios.isEmpty())
            continue;
        ++bound;
        // Keeps handlers connected by earlier rows quiet while the value is shown. The old state
        // is put back, since the caller may already be blocking.
        const bool wasBlocked = *startblocker;
        *startblocker = true;
        showState(control, radios, shown(row));
        *startblocker = wasBlocked;

        // Copies the row, so the table may go once open() returns.
        auto changed = [row, control, radios, startblocker] {
            if (*startblocker)
                return;
            store(row, controlState(control, radios));
            // Runs after store(), so it reads the new setting; store() reports no refusal, so it
            // runs after a refused value too.
            if (row.sideEffect)
                row.sideEffect();
        };
        QObject* context = control ? static_cast<QObject*>(control) : radios.first();
        if (!radios.isEmpty()) {
            // clicked, like activated below, comes only from use of the control; valueChanged and
            // toggled also follow changes made by code, which the flag must hold back.
            for (QAbstractButton* radio : radios)
                QObject::connect(radio, &QAbstractButton::clicked, context, changed);
        } else if (auto box = qobject_cast<QComboBox*>(control)) {
            QObject::connect(box, &QComboBox::activated, context, changed);
        } else if (auto spin = qobject_cast<QSpinBox*>(control)) {
            QObject::connect(spin, &QSpinBox::valueChanged, context, changed);
        } else if (auto slider = qobject_cast<QAbstractSlider*>(control)) {
            QObject::connect(slider, &QAbstractSlider::valueChanged, context, changed);
        } else if (auto field = qobject_cast<QLineEdit*>(control)) {
            // A refused value shows the stored one again.
            QObject::connect(field, &QLineEdit::editingFinished, context, [changed, row, field, startblocker] {
                changed();
                // Also tidies accepted input: " 12 " in a Number row is stored as 12 and then
                // shown as "12".
                if (!*startblocker && field->text() != shown(row).toString()) {
                    *startblocker = true;
                    field->setText(shown(row).toString());
                    *startblocker = false;
                }
            });
        } else if (auto button = qobject_cast<QAbstractButton*>(control)) {
            QObject::connect(button, &QAbstractButton::toggled, context, changed);
        }
    }
    return bound;
}
