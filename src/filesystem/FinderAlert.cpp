/*
 * The fallback presenter writes both signals as Qt warnings, from one static object built on first
 * use.
 */
#include "filesystem/FinderAlert.h"

#include <QDebug>

namespace {

class ConsoleAlert : public FinderAlert {
public:
    void beep() override { qWarning("\a"); }
    void alert(const QString& message) override { qWarning().noquote() << message; }
};

}

FinderAlert& FinderAlert::standard()
{
    static ConsoleAlert console;
    return console;
}
