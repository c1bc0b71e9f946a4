/*
 * Checks that the layout model reports a change through the one signal meant for it, and stays
 * silent when a value is set again or the area is not one it keeps. One model and its five spies
 * serve the whole test, so the table's rows build on each other and their order matters.
 */
#include "inspector/AreaLayoutModel.h"

#include "inspector/AreaLayout.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

TEST(AreaLayoutModel, TellsEachChangeOnceAndKeepsOnlyTheThreeAreas)
{
    AreaLayoutModel model;
    QSignalSpy zoom(&model, &AreaLayoutModel::zoomChanged);
    QSignalSpy areas(&model, &AreaLayoutModel::areaStateChanged);
    QSignalSpy presentation(&model, &AreaLayoutModel::presentationChanged);
    QSignalSpy quickPreview(&model, &AreaLayoutModel::quickPreviewChanged);
    QSignalSpy reduce(&model, &AreaLayoutModel::reduceWinSizeChanged);
    // Counting over all five spies lets the loop notice a signal that should not have been sent.
    const auto total = [&] {
        return zoom.count() + areas.count() + presentation.count() + quickPreview.count() + reduce.count();
    };

    // As at start: zoomed in, every area closed, nothing running, no mark.
    EXPECT_EQ(model.ezu1(), 1);
    EXPECT_EQ(model.EzuS(), 0);
    EXPECT_EQ(model.ezuQP(), 0);
    EXPECT_FALSE(model.EreduceWinSize());

    // The rows marked "again" repeat the value of the row before, so they expect no signal. They
    // lose their meaning if they are moved.
    const struct {
        const char* name;
        std::function<void()> change;
        QSignalSpy* told;
        int count;
    } cases[] = {
        {"zoomed out", [&] { model.setEzu1(0); }, &zoom, 1},
        {"zoomed out again", [&] { model.setEzu1(0); }, &zoom, 0},
        {"preview torn off", [&] { model.setEzu2(AreaLayout::kOwnWindow); }, &areas, 1},
        {"the info area by number", [&] { model.setAreaState(AreaLayout::kInfo, AreaLayout::kInside); }, &areas, 1},
        {"the top area is not the model's", [&] { model.setAreaState(AreaLayout::kTopArea, 1); }, &areas, 0},
        {"a presentation", [&] { model.setEzuS(1); }, &presentation, 1},
        {"the quick preview", [&] { model.setEzuQP(1); }, &quickPreview, 1},
        {"an area closed", [&] { model.setEreduceWinSize(true); }, &reduce, 1},
        {"closed again", [&] { model.setEreduceWinSize(true); }, &reduce, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The spies are never cleared, so the loop compares counts before and after the change.
        const int before = total();
        const int toldBefore = int(c.told->count());
        c.change();
        EXPECT_EQ(c.told->count() - toldBefore, c.count);
        EXPECT_EQ(total() - before, c.count) << "no other signal";
    }

    EXPECT_EQ(model.ezu2(), AreaLayout::kOwnWindow);
    EXPECT_EQ(model.ezu3(), AreaLayout::kInside);
    EXPECT_EQ(model.ezu4(), AreaLayout::kClosed);
    EXPECT_EQ(model.areaState(AreaLayout::kPreview), AreaLayout::kOwnWindow);
    // The top area's state was set to 1 above and still reads 0, as the model does not store it.
    EXPECT_EQ(model.areaState(AreaLayout::kTopArea), 0);
    // This has to stop the test on failure, because at() below must not be called with an index
    // past the end.
    ASSERT_EQ(areas.count(), 2);
    EXPECT_EQ(areas.at(0), (QList<QVariant>{AreaLayout::kPreview, AreaLayout::kOwnWindow}));
    EXPECT_EQ(areas.at(1), (QList<QVariant>{AreaLayout::kInfo, AreaLayout::kInside}));
}
