#include "prefs/PrefsHotKeyRow.h"

#include "controls/ButtonClassSmall.h"
#include "controls/CheckBoxClass.h"
#include "controls/StaticText11p.h"
#include "prefs/PrefsBinder.h"
#include "prefs/PrefsControls.h"
#include "prefs/PrefsServices.h"
#include "settings/Masse.h"

#include <QPointer>

namespace {

struct HotKeyRow {
    const SettingDecl& on;                  // in use: its check box
    const char* display;
    const char* set;
    QString* keys;
    QString* names;
    bool bringsToFront;
};

const HotKeyRow& hotKeyRow(int id)
{
    static const HotKeyRow rows[] = {
        {Masse::Stored::ESH1u, "zoomst", "PushButton8", &Masse::ESH1, &Masse::ESH1s, true},
        {Masse::Stored::ESH2u, "zoomst2", "PushButton2", &Masse::ESH2, &Masse::ESH2s, true},
        {Masse::Stored::ESH3u, "StaticText20", "PushButton4", &Masse::ESH3, &Masse::ESH3s, false},
    };
    return rows[id - 1];
}

QString shownNames(const QString& names)
{
    return names.isEmpty() ? QString::fromLatin1(PrefsHotKeyRow::kNotDefined) : names;
}

// What "Set" does once the dialog has answered: an empty key list changes nothing; otherwise
// the names and keys are stored and, while the row is in use, registered. Answers whether
// anything was stored.
bool takeRecorded(PrefsServices& services, const HotKeyRow& row, int id, const QString& keys, const QString& names)
{
    if (keys.isEmpty())
        return false;
    *row.names = names;
    *row.keys = keys;
    // A row not in use keeps its combination for later but takes no key from other programs.
    if (*row.on.flag)
        services.registerHotKey(keys, id);
    return true;
}

} // namespace

namespace PrefsHotKeyRow {

void build(PrefsPageContext& context, int id, QPoint topLeft)
{
    using PrefsControls::place;
    const HotKeyRow& row = hotKeyRow(id);
    const int x = topLeft.x();
    const int y = topLeft.y();
    place<CheckBoxClass>(context.page, row.on.control, {x, y, 118, 20}, QStringLiteral("Use Shortcut"));
    auto display = place<StaticText11p>(context.page, row.display, {x + 122, y + 1, 90, 18}, shownNames(*row.names));
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto set = place<ButtonClassSmall>(context.page, row.set, {x + 220, y, 60, 20}, QStringLiteral("Set"));

    PrefsServices* services = context.services;
    context.table->push_back(
        PrefsBinder::row(row.on, [services, &row, id] { services->useHotKey(*row.on.flag, *row.keys, id); }));

    QPointer<StaticText11p> shown(display);
    QObject::connect(set, &QAbstractButton::clicked, set, [services, &row, id, shown] {
        if (row.bringsToFront)
            services->bringProgramToFront();
        services->makeProcessVisible();
        QString keys = *row.names;
        QString names;
        services->recordHotKey(keys, names);
        if (takeRecorded(*services, row, id, keys, names) && shown)
            shown->setText(shownNames(names));
    });
}

}
