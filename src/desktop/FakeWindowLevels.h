#pragma once

#include "desktop/WindowLevels.h"

#include <QHash>
#include <QObject>
#include <QPointer>

// Window layers and stacking kept as data, for running without a window manager.
class FakeWindowLevels : public WindowLevels {
public:
    int setLayer(QWidget* window, Layer layer, int level) override;
    Layer layer(const QWidget* window) const override;
    void raise(QWidget* window) override;
    void lower(QWidget* window) override;
    QList<QWidget*> frontToBack(const QList<QWidget*>& windows) const override;

    int level(const QWidget* window) const;

private:
    struct Placement {
        Layer layer = Layer::Normal;
        int level = 0;
    };
    QHash<const QWidget*, Placement> m_placement;
    QList<QPointer<QWidget>> m_stack;   // frontmost first
    QObject m_watcher;                  // forgets windows when they are destroyed
};
