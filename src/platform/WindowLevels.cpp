/*
 * Holds one process-wide service: the one installed, or else one chosen when first asked for, X11
 * where available and the fake otherwise.
 */
#include "platform/WindowLevels.h"

#include "platform/FakeWindowLevels.h"
#include "platform/X11WindowLevels.h"

#include <QGuiApplication>

namespace {

std::unique_ptr<WindowLevels>& service()
{
    static std::unique_ptr<WindowLevels> instance;
    return instance;
}

}

WindowLevels::~WindowLevels() = default;

WindowLevels& WindowLevels::current()
{
    std::unique_ptr<WindowLevels>& instance = service();
    if (!instance) {
        if (X11WindowLevels::isAvailable())
            instance = std::make_unique<X11WindowLevels>();
        else
            instance = std::make_unique<FakeWindowLevels>();
    }
    return *instance;
}

void WindowLevels::install(std::unique_ptr<WindowLevels> replacement)
{
    // Destroys the previous service, so references from current() end here; null makes current()
    // choose again.
    service() = std::move(replacement);
}
