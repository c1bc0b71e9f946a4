#pragma once

#include <QString>

class QTextCursor;

// The find and replace of both text views, on the view's document through its cursor (the
// selection). Positions of matches count from 1, as lastfind keeps them: -1 after a search that
// found nothing, 0 after the selection moved. A carriage return or line feed in the find or
// replacement text stands for the views' line end, the paragraph break.
namespace TextFind {

struct Search {
    QString find;
    QString replacement;
    bool replaceFirst = false;       // "Replace + Find": the selection becomes replacement first
    bool caseSensitive = false;
    bool withinSelection = false;
    bool wrapAround = false;
};

// Selects the next match in cursor; with a selection that is not the find text, searches inside
// it alone. True when a pure search selected a match (never for replaceFirst). beep is set when
// nothing was found.
bool findNext(QTextCursor& cursor, const Search& search, int& lastfind, bool& beep);

// Every occurrence in the selection, or the whole text when nothing is selected, replaced in one
// undo step with the formats of the text kept around it; false (and nothing changed) when there
// is none.
bool replaceAll(QTextCursor& cursor, const QString& find, const QString& replacement, bool caseSensitive);

// The document's text as the views count it: one "\n" per paragraph end.
QString plainText(const QTextCursor& cursor);

}
