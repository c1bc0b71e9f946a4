#pragma once

#include "formats/RtfState.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>

// Feeds a styled document into an RTF target in text order: a state before the first character
// and whenever the character format or the paragraph's alignment, indents or spacing change, each
// paragraph ended by a carriage return but the last. Fonts, sizes and faces are read as the
// styled field keeps them; a font read from a document goes back under the document's name.
namespace RtfExport {

// Preprocess's result when it is not 0, else Postprocess's.
int exportDocument(const QTextDocument& document, RtfTarget& target);
// The state of text in format within a paragraph of block; what the format leaves unset is the
// document's default font.
RtfState stateFor(const QTextCharFormat& format, const QTextBlockFormat& block, const QFont& defaultFont);

}
