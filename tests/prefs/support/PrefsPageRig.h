#pragma once

#include "prefs/PrefsBinder.h"
#include "prefs/PrefsPage.h"
#include "prefs/PrefsServices.h"
#include "prefs/support/PrefsBuiltPage.h"
#include "prefs/support/PrefsSnapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Side effects of the main-window, information, dialog, startup and raw-text pages, written
// down instead of reaching windows.
class WatchingServices : public PrefsServices {
public:
    QStringList calls;
    int confirmAnswer = 1;
    int loginResult = 0;
    QString application;

    int confirm(const QString& message) override
    {
        calls << QStringLiteral("confirm ") + message;
        return confirmAnswer;
    }
    void toolbarChanged() override { calls << QStringLiteral("toolbar"); }
    void saveAreaOrder(lbp& order) override
    {
        calls << QStringLiteral("save order");
        PrefsServices::saveAreaOrder(order);
    }
    int addLoginItem() override
    {
        calls << QStringLiteral("login item");
        return loginResult;
    }
    QString applicationNameFor(const FolderItem&) override
    {
        calls << QStringLiteral("application");
        return application;
    }
    void playDropSound() override { calls << QStringLiteral("sound"); }
};

// One page built on its own, as the window builds it: the page's rows read under the guard.
class PrefsPageRig {
public:
    explicit PrefsPageRig(void (*builder)(PrefsPageContext&))
    {
        page.resize(356, 327);
        PrefsPageContext context{.page = &page, .startblocker = &blocker, .services = &services, .table = &table,
                                 .docktype = [this](int mode) { services.calls << QStringLiteral("docktype %1").arg(mode); }};
        builder(context);
        PrefsBinder::open(&page, table, &blocker);
    }

    template <class Control = QWidget>
    Control* find(const QString& name) const { return page.findChild<Control*>(name); }

    // What is wrong with the places of the page's shown controls.
    QStringList overlaps() const { return prefsPageLayoutFaults(page); }

    QWidget page;
    bool blocker = false;
    std::vector<PrefsBinding> table;
    WatchingServices services;
};

// One row of a page's table: from a known state, one act on one control; the settings then
// equal those of the same state with the setting written directly, and the page's side
// effects are those listed.
struct PageActCase {
    const char* name;
    std::function<void()> before;              // the known state beyond the zero settings
    std::function<void(PrefsPageRig&)> act;
    std::function<void()> direct;              // the same change, written directly
    QStringList effects;
    bool changes = true;                       // false: the act leaves every setting as it was
};

// Runs one row; reset puts every setting the page shows back to its zero.
inline void expectPageCase(void (*builder)(PrefsPageContext&), const PageActCase& c, const std::function<void()>& reset)
{
    const auto known = [&] {
        reset();
        if (c.before)
            c.before();
    };
    known();
    const PrefsSnapshot start = PrefsSnapshot::take();
    PrefsPageRig rig(builder);
    const PrefsSnapshot opened = PrefsSnapshot::take();
    EXPECT_EQ(opened, start) << c.name << ": opening wrote " << start.differences(opened).join(QStringLiteral("; ")).toStdString();
    c.act(rig);
    const PrefsSnapshot acted = PrefsSnapshot::take();
    EXPECT_EQ(rig.services.calls, c.effects) << c.name << ": " << rig.services.calls.join(QStringLiteral("; ")).toStdString();
    known();
    if (c.direct)
        c.direct();
    const PrefsSnapshot expected = PrefsSnapshot::take();
    EXPECT_EQ(acted, expected) << c.name << ": " << expected.differences(acted).join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(acted != opened, c.changes) << c.name;
}

inline void clickControl(PrefsPageRig& rig, const QString& name) { rig.find<QAbstractButton>(name)->click(); }

inline void chooseRow(PrefsPageRig& rig, const QString& name, int row)
{
    auto box = rig.find<QComboBox>(name);
    box->setCurrentIndex(row);
    emit box->activated(row);
}
