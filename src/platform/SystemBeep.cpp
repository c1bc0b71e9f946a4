#include "platform/SystemBeep.h"

#include <QApplication>

namespace {

class ApplicationBeep : public SystemBeep {
public:
    void beep() override { QApplication::beep(); }
};

SystemBeep* g_installed = nullptr;

}

SystemBeep::~SystemBeep()
{
    if (g_installed == this)
        g_installed = nullptr;
}

SystemBeep& SystemBeep::current()
{
    if (g_installed)
        return *g_installed;
    static ApplicationBeep real;
    return real;
}

void SystemBeep::install(SystemBeep* beep)
{
    g_installed = beep;
}

CountingBeep::CountingBeep()
{
    install(this);
}

CountingBeep::~CountingBeep() = default;
