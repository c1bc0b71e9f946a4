#pragma once

#include "text/TextShell.h"

// Stands in for the application as the text views see it: counts the program's own writes to
// the shown item, which the display is told of. Installs itself while it lives.
class RecordingTextShell : public TextShell {
public:
    RecordingTextShell() { install(this); }

    void SetLastUpdateTime() override { ++lastUpdates; }

    int lastUpdates = 0;
};
