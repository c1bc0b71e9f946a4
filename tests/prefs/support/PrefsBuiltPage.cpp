/*
 * Builds a single preferences page outside the window and checks where its controls lie. The
 * constructor runs a builder and then the binder over the rows it produced; the layout check works
 * on any finished page.
 */
#include "prefs/support/PrefsBuiltPage.h"

#include "prefs/PrefsBinder.h"

#include <QGroupBox>

PrefsBuiltPage::PrefsBuiltPage(Builder builder)
{
    // The context points at this object's own members, so the rows the builder adds land in the
    // table that the binder opens next.
    PrefsPageContext context{.page = &page, .startblocker = &startblocker, .services = &services, .table = &table,
                             .docktype = {}};
    builder(context);
    PrefsBinder::open(&page, table, &startblocker);
}

QStringList prefsPageLayoutFaults(const QWidget& page)
{
    // The panel's page from the window's 505 x 344: to the window's right edge, and above the
    // "OK" button's top (315 in the window, the page starting at -3).
    const QRect shown(0, 0, 505 - 153, 315 + 3);
    QList<QWidget*> controls;
    for (QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden())
            controls.append(child);
    }
    QStringList faults;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect a = controls[i]->geometry();
        if (!shown.contains(a))
            faults.append(controls[i]->objectName() + QStringLiteral(" leaves the page"));
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QRect b = controls[j]->geometry();
            if (!a.intersects(b))
                continue;
            // Only a group box that wholly contains the other control excuses an overlap; one that
            // merely cuts across it is reported.
            const bool held = (qobject_cast<QGroupBox*>(controls[i]) && a.contains(b))
                || (qobject_cast<QGroupBox*>(controls[j]) && b.contains(a));
            if (!held)
                faults.append(controls[i]->objectName() + QLatin1Char('/') + controls[j]->objectName());
        }
    }
    return faults;
}
