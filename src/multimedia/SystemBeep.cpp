#include "multimedia/SystemBeep.h"

#include <QDebug>

namespace {

// A process without a window system (a job run alone) rings the terminal's bell; the program
// installs the window system's beep at start.
class ConsoleBeep : public SystemBeep {
public:
    void beep() override { qWarning("\a"); }
};

}

SystemBeep& SystemBeep::standard()
{
    static ConsoleBeep console;
    return console;
}
