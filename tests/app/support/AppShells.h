#pragma once

#include "app/AppSubsystems.h"
#include "commands/CommandsShell.h"
#include "infolist/InfoListShell.h"
#include "inspector/InspectorShell.h"
#include "text/TextShell.h"
#include "windows/WindowShell.h"
#include "windows/support/InstalledShell.h"

// The application object as every floor's interface sees it, for a test's stand-in.
using AppShells = InstalledShell<WindowShell, TextShell, InfoListShell, InspectorShell, CommandsShell, AppSubsystems>;
