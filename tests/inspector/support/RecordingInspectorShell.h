#pragma once

#include "infolist/InfoListShell.h"
#include "inspector/InspectorShell.h"
#include "text/TextShell.h"
#include "windows/support/InstalledShell.h"
#include "windows/support/RecordingWindowShell.h"

// Stands in for the application as the floors up to the main window see it: the window
// framework's recorder, and the text views', the info list's and the main window's interfaces,
// whose commands a test overrides. Installs itself as each while it lives.
class RecordingInspectorShell : public RecordingWindowShell,
                                public InstalledShell<TextShell, InfoListShell, InspectorShell> {};
