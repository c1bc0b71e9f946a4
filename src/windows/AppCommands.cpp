#include "windows/AppCommands.h"

namespace {

// Before the shell installs itself: no alert is answered, no beep sounds.
class NoShell : public AppCommands {
public:
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    void beep() override {}
};

}

AppCommands& AppCommands::standard()
{
    static NoShell none;
    return none;
}
