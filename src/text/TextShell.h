#pragma once

#include "platform/Installable.h"

// What the text views ask of the application: a save of the shown item is the program's own
// write, no change for the next display. The application object installs itself at start;
// until then the standard one does nothing.
class TextShell : public Installable<TextShell> {
public:
    virtual ~TextShell() = default;

    virtual void SetLastUpdateTime() {}

    static TextShell& standard();
};
