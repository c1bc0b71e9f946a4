/*
 * Models window stacking as data: a hash holds the layer and level of each placed window, and a
 * list holds the order that raise() and lower() make. frontToBack() joins the two, with the layer
 * deciding first and the list order settling ties.
 */
#include "desktop/FakeWindowLevels.h"

#include "formats/ResultCodes.h"

#include <QWidget>

#include <algorithm>

namespace {

// Rank of a layer in the stack: higher stands in front.
int rankOf(WindowLevels::Layer layer, int level)
{
    switch (layer) {
    case WindowLevels::Layer::Normal: return 0;
    case WindowLevels::Layer::AboveOwnWindows: return 1;
    case WindowLevels::Layer::AboveAllWindows: return 2;
    // Levels count on from the fixed layers: level 0 ranks 3, just in front of AboveAllWindows,
    // and level 2 ranks 5.
    case WindowLevels::Layer::Leveled: return 3 + level;
    }
    return 0;
}

}

int FakeWindowLevels::setLayer(QWidget* window, Layer layer, int level)
{
    if (!window)
        return ResultCodes::kParamErr;
    // Connected at the first placement only, so repeated calls add no further connections.
    // Dropping the entry at destruction keeps a later window at the same address from inheriting
    // it.
    if (!m_placement.contains(window)) {
        QObject::connect(window, &QObject::destroyed, &m_watcher,
                         [this, window] { m_placement.remove(window); });
    }
    m_placement.insert(window, {layer, layer == Layer::Leveled ? level : 0});
    return 0;
}

WindowLevels::Layer FakeWindowLevels::layer(const QWidget* window) const
{
    // A window without a placement gets the default one: Normal, level 0.
    return m_placement.value(window).layer;
}

int FakeWindowLevels::level(const QWidget* window) const
{
    return m_placement.value(window).level;
}

void FakeWindowLevels::raise(QWidget* window)
{
    if (!window)
        return;
    // Removing first keeps one entry per window in the list.
    m_stack.removeAll(window);
    m_stack.prepend(window);
}

void FakeWindowLevels::lower(QWidget* window)
{
    if (!window)
        return;
    m_stack.removeAll(window);
    m_stack.append(window);
}

QList<QWidget*> FakeWindowLevels::frontToBack(const QList<QWidget*>& windows) const
{
    QList<QWidget*> stacked;
    for (const QPointer<QWidget>& known : m_stack) {
        // Entries of destroyed windows stay in the list as null pointers and are passed over here.
        if (known && windows.contains(known.data()))
            stacked.append(known.data());
    }
    // Windows that were neither raised nor lowered follow behind the known ones, in the caller's
    // order.
    for (QWidget* window : windows) {
        if (!stacked.contains(window))
            stacked.append(window);
    }
    // The sort must be stable, or windows of equal rank would lose the order built above.
    std::stable_sort(stacked.begin(), stacked.end(), [this](const QWidget* a, const QWidget* b) {
        const Placement pa = m_placement.value(a);
        const Placement pb = m_placement.value(b);
        return rankOf(pa.layer, pa.level) > rankOf(pb.layer, pb.level);
    });
    return stacked;
}
