/*
 * Redraws the main window, if there is one, when the timer fires; an exception ends in Exc::MR and
 * does not leave the timer callback.
 */
#include "inspector/listrefreshtimer.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "inspector/list.h"

listrefreshtimer::listrefreshtimer() = default;

listrefreshtimer::~listrefreshtimer() = default;

void listrefreshtimer::action()
{
    try {
        if (class list* window = existingList())
            window->update();
        globalrunning::ccc(QStringLiteral(" refresh von timer"));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("listrefreshtimer.Action"));
    }
}
