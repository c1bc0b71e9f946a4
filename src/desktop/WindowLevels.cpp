/*
 * Picks the stacking service at the first request, X11 when available and otherwise the fake, and
 * keeps it from then on.
 */
#include "desktop/WindowLevels.h"

#include "desktop/FakeWindowLevels.h"
#include "desktop/X11WindowLevels.h"

#include <memory>

WindowLevels& WindowLevels::standard()
{
    static const std::unique_ptr<WindowLevels> made = []() -> std::unique_ptr<WindowLevels> {
        if (X11WindowLevels::isAvailable())
            return std::make_unique<X11WindowLevels>();
        return std::make_unique<FakeWindowLevels>();
    }();
    return *made;
}
