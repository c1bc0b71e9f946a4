#pragma once

#include "formats/RtfModule.h"

#include <QByteArrayList>
#include <QList>
#include <QString>

// One style of a document's style sheet: its number, name, the style it is based on and the
// control words of its formatting in document order.
class RtfStylesheet {
public:
    static constexpr int kNone = 222;
    // Words kept of one style; a style is applied wherever it is named, so a hostile one stays
    // cheap.
    static constexpr int kMaxCommands = 128;

    // Reads one entry from behind its opening brace through its closing brace.
    void Parse(RtfInput& input);

    int sbasedon = kNone;
    int snext = -1;
    QByteArrayList commands;
    QList<int> parameters;
    int id = kNone;
    QString label;
};
