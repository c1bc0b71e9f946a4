#include "windows/AppCommands.h"

namespace {

AppCommands* g_commands = nullptr;

}

AppCommands* AppCommands::current()
{
    return g_commands;
}

void AppCommands::install(AppCommands* commands)
{
    g_commands = commands;
}
