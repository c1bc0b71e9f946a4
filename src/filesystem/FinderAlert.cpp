#include "filesystem/FinderAlert.h"

#include <QDebug>

namespace {

class ConsoleAlert : public FinderAlert {
public:
    void beep() override { qWarning("\a"); }
    void alert(const QString& message) override { qWarning().noquote() << message; }
};

FinderAlert* g_current = nullptr;

}

FinderAlert& FinderAlert::current()
{
    static ConsoleAlert console;
    return g_current != nullptr ? *g_current : console;
}

void FinderAlert::setCurrent(FinderAlert* presenter)
{
    g_current = presenter;
}
