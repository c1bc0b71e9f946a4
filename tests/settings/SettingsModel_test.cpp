/*
 * Checks how SettingsModel::write and follow report changes to the static settings variables of
 * Masse and ZelmoGlobals. A declaration under Stored leads the shared model to its variable; a
 * write that differs from the value held there returns true and emits changed, an equal one does
 * neither. The model outlives each test, so the tests first set the values they depend on.
 */
#include "settings/SettingsModel.h"

#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(SettingsModel, AWriteSignalsOnlyWhenTheValueChanges)
{
    const struct {
        const char* name;
        const SettingDecl& setting;
        // Assigns the variable directly, not through the model, so a row starts from a fixed value
        // whatever ran before it.
        std::function<void()> known;          // the value held before the write
        QVariant written;
        bool changes;
        std::function<bool()> stored;         // the variable holds what was written
    } cases[] = {
        {"number changed", Masse::Stored::ETranslist, [] { Masse::ETranslist = 20; }, 35, true,
         [] { return Masse::ETranslist == 35; }},
        {"number unchanged", Masse::Stored::ETranslist, [] { Masse::ETranslist = 20; }, 20, false,
         [] { return Masse::ETranslist == 20; }},
        {"flag changed", Masse::Stored::Einfoleft, [] { Masse::Einfoleft = false; }, true, true,
         [] { return Masse::Einfoleft; }},
        {"flag unchanged", ZelmoGlobals::Stored::XXusedarkHeaders, [] { ZelmoGlobals::XXusedarkHeaders = true; }, true,
         false, [] { return ZelmoGlobals::XXusedarkHeaders; }},
        {"text changed", Masse::Stored::ESH1, [] { Masse::ESH1 = QStringLiteral("122"); }, QStringLiteral("120"), true,
         [] { return Masse::ESH1 == QLatin1String("120"); }},
        {"text unchanged", Masse::Stored::ESH1, [] { Masse::ESH1 = QStringLiteral("122"); }, QStringLiteral("122"),
         false, [] { return Masse::ESH1 == QLatin1String("122"); }},
        {"colour changed", Masse::Stored::EslideshowBackcolor, [] { Masse::EslideshowBackcolor = Qt::black; },
         QColor(Qt::white), true, [] { return Masse::EslideshowBackcolor == QColor(Qt::white); }},
    };
    SettingsModel& model = SettingsModel::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.known();
        // Created after known() and anew for each row, so the count covers this row's writes
        // alone.
        QSignalSpy changed(&model, &SettingsModel::changed);
        EXPECT_EQ(model.write(c.setting, c.written), c.changes);
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(changed.size(), c.changes ? 1 : 0);
        // Again: the value is now the one held.
        EXPECT_FALSE(model.write(c.setting, c.written));
        // Still the count from the first write: the row going from 20 to 35 ends with one signal,
        // not two.
        EXPECT_EQ(changed.size(), c.changes ? 1 : 0);
    }
}

TEST(SettingsModel, AFollowerRunsForItsSettingsAndAWholeReadUntilItsContextGoes)
{
    Masse::ETranslist = 0;
    Masse::Einfoleft = false;
    Masse::EInfoShowLInes = 1;
    // The follower holds a reference to this list, so it is declared before context and outlives
    // it.
    QStringList runs;
    auto context = std::make_unique<QObject>();
    SettingsModel::follow(context.get(), {&Masse::Stored::ETranslist, &Masse::Stored::Einfoleft},
                          [&runs] { runs << QStringLiteral("run %1").arg(Masse::ETranslist); });

    SettingsModel& model = SettingsModel::shared();
    model.write(Masse::Stored::ETranslist, 40);
    model.write(Masse::Stored::EInfoShowLInes, 2);     // not followed
    model.write(Masse::Stored::Einfoleft, true);
    model.write(Masse::Stored::Einfoleft, true);       // unchanged
    model.announceAllChanged();
    // Each run reads ETranslist as it fires: 40 from its own write, 40 when Einfoleft turns true,
    // 40 from announceAllChanged.
    EXPECT_EQ(runs, (QStringList{QStringLiteral("run 40"), QStringLiteral("run 40"), QStringLiteral("run 40")}));

    // A copy of a declaration names the same setting.
    const SettingDecl copy = Masse::Stored::ETranslist;
    model.write(copy, 50);
    EXPECT_EQ(runs.size(), 4);

    // Neither a real change from 50 to 60 nor a whole read may add a fifth run now.
    context.reset();
    model.write(Masse::Stored::ETranslist, 60);
    model.announceAllChanged();
    EXPECT_EQ(runs.size(), 4);
}

} // namespace
