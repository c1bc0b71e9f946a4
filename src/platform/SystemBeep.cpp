/*
 * Supplies one shared beeper, built on first use, that sounds the application's beep.
 */
#include "platform/SystemBeep.h"

#include <QApplication>

namespace {

class ApplicationBeep : public SystemBeep {
public:
    void beep() override { QApplication::beep(); }
};

}

SystemBeep& SystemBeep::standard()
{
    static ApplicationBeep real;
    return real;
}
