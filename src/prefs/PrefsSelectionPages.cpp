/*
 * Builds the two preferences pages for taking the Finder selection and for the quick preview. Both
 * place their controls on context.page, add a hot-key row, and push rows to context.table that use
 * the same Stored entries as the controls. On page15 a slider handler first snaps the value, then
 * the table row refreshes the seconds label from the setting.
 */
#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/StaticText11p.h"
#include "prefs/PrefsBinder.h"
#include "prefs/PrefsControls.h"
#include "prefs/PrefsHotKeyRow.h"
#include "prefs/PrefsPage.h"
#include "prefs/PrefsSelectionInterval.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>

namespace PrefsPages {

void page15(PrefsPageContext& context)
{
    using PrefsControls::place;
    QWidget* page = context.page;
    PrefsControls::group<GroupBoxClass>(page, "GroupBox3", {163, 5, 332, 58}, QStringLiteral("Get Finder Selection"));
    PrefsHotKeyRow::build(context, 2, {175, 27});

    PrefsControls::group<GroupBoxClass>(page, "GroupBox5", {163, 69, 332, 58},
                                        QStringLiteral("Get selection automatically"));
    place<StaticText11p>(page, "StaticText5", {175, 93, 60, 18}, QStringLiteral("Interval"));
    auto slider = place<QSlider>(page, ZelmoGlobals::Stored::XXEAutoscanPeriod.control, {239, 91, 100, 22});
    slider->setOrientation(Qt::Horizontal);
    // The range comes before the value: a new QSlider ends at 99 and would clamp 500 to that.
    slider->setRange(0, PrefsSelectionInterval::kMaximum);
    slider->setValue(500);
    slider->setSingleStep(PrefsSelectionInterval::kStep);
    slider->setPageStep(PrefsSelectionInterval::kStep);
    slider->setTracking(true);
    auto seconds = place<StaticText11p>(page, "xxscantimes", {347, 93, 80, 18},
                                        PrefsSelectionInterval::caption(ZelmoGlobals::XXEAutoscanPeriod));

    // A value between two steps snaps down before the table's row reads the slider, so one
    // change stores one value.
    bool* startblocker = context.startblocker;
    QObject::connect(slider, &QSlider::valueChanged, slider, [slider, startblocker](int value) {
        // While startblocker is set, values pass through without being snapped.
        if (*startblocker)
            return;
        const int snapped = PrefsSelectionInterval::snapped(value);
        if (snapped != value) {
            // Without the blocker, setValue would emit valueChanged again from inside this
            // handler. Dragging to 740 moves the slider to 500 with no second signal.
            const QSignalBlocker quiet(slider);
            slider->setValue(snapped);
        }
    });

    // The QPointer turns null when the label is deleted, so a late callback skips the caption
    // instead of using a dangling pointer.
    QPointer<StaticText11p> shown(seconds);
    context.table->push_back(PrefsBinder::row(ZelmoGlobals::Stored::XXEAutoscanPeriod, [shown] {
                                  if (shown)
                                      shown->setText(PrefsSelectionInterval::caption(ZelmoGlobals::XXEAutoscanPeriod));
                              }));
}

void page17(PrefsPageContext& context)
{
    using PrefsControls::place;
    QWidget* page = context.page;
    PrefsControls::group<GroupBoxClass>(page, "GroupBox30", {163, 5, 332, 82}, QStringLiteral("Show Quick Preview"));
    PrefsHotKeyRow::build(context, 3, {175, 27});
    // Hidden but still created, because the table row below refers to the control of this name.
    place<CheckBoxClass>(page, Masse::Stored::Eplaymoviesimmediately.control, {175, 53, 250, 20}, QStringLiteral("Play movies immediately"))
        ->setVisible(false);
    context.table->push_back(PrefsBinder::row(Masse::Stored::Eplaymoviesimmediately));
}

}
