/*
 * Runs the item display with the stored request when the timer fires, and hands any exception to
 * Exc::MR.
 */
#include "inspector/changeTimerClass.h"

#include "foundation/Exc.h"
#include "inspector/ItemDisplay.h"

changeTimerClass::changeTimerClass(const ItemDisplay::DisplayRequest& request)
    : m_request(request)
{
}

void changeTimerClass::action()
{
    try {
        ItemDisplay::MShowItemmmmmmmmmmmEXE(m_request);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("changeTimerClass.Action"));
    }
}
