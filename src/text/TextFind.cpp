/*
 * Searches and replaces by plain string offsets and turns the hits back into cursor selections.
 * This works because plainText gives one character per document position, so an index in the
 * string is a cursor position. findNext reads its state from the cursor's selection and from
 * lastfind, which the caller hands back on the next call; replaceAll keeps no state and collects
 * its hits before it edits.
 */
#include "text/TextFind.h"

#include <QList>
#include <QTextCursor>
#include <QTextDocument>

namespace TextFind {

QString plainText(const QTextCursor& cursor)
{
    QString text = cursor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

namespace {

// The views hold every line end as a paragraph break, so a carriage return asked for (a Mac
// text's line end) is that break too.
QString asViewText(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void select(QTextCursor& cursor, qsizetype start, qsizetype length)
{
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
}

}

bool findNext(QTextCursor& cursor, const Search& asked, int& lastfind, bool& beep)
{
    Search search = asked;
    search.find = asViewText(asked.find);
    search.replacement = asViewText(asked.replacement);
    beep = false;
    const Qt::CaseSensitivity cs = search.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int selStart = cursor.selectionStart();
    const int selLength = cursor.selectionEnd() - selStart;
    // A miss leaves lastfind at -1, so with wrapAround the next call starts at the top; other
    // calls go on from the selection.
    const bool restart = lastfind < 0 && search.wrapAround;
    auto miss = [&] {
        lastfind = -1;
        beep = true;
        return false;
    };
    if (search.find.isEmpty())
        return miss();

    if (search.replaceFirst) {
        cursor.insertText(search.replacement);
        // Selecting what was put in leaves it marked when the search below misses.
        select(cursor, selStart, search.replacement.size());
        // The search goes on after the replacement just put in.
        const qsizetype from = restart ? 0 : selStart + search.replacement.size();
        const qsizetype at = plainText(cursor).indexOf(search.find, from, cs);
        if (at < 0) {
            miss();
            return false;
        }
        select(cursor, at, search.find.size());
        lastfind = static_cast<int>(at) + 1;
        return false;
    }

    const QString selected = cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // A selection equal to the find text, in whatever case, counts as the last hit and is passed
    // over below instead of searched.
    if (selLength > 0 && selected.compare(search.find, Qt::CaseInsensitive) != 0) {
        const qsizetype at = selected.indexOf(search.find, 0, cs);
        if (at < 0) {
            // Collapsing to the end lets the next search leave the selection; withinSelection
            // keeps it selected.
            if (!search.withinSelection)
                cursor.setPosition(selStart + selLength);
            return miss();
        }
        select(cursor, selStart + at, search.find.size());
        lastfind = static_cast<int>(at) + 1;
        return true;
    }

    // In "abcabc" with the first "abc" selected, a search for "abc" starts at 3, selects 3 to 6
    // and sets lastfind to 4.
    const qsizetype from = restart ? 0 : selStart + selLength;
    const qsizetype at = plainText(cursor).indexOf(search.find, from, cs);
    if (at < 0)
        return miss();
    select(cursor, at, search.find.size());
    lastfind = static_cast<int>(at) + 1;
    return true;
}

bool replaceAll(QTextCursor& cursor, const QString& askedFind, const QString& askedReplacement, bool caseSensitive)
{
    const QString find = asViewText(askedFind);
    const QString replacement = asViewText(askedReplacement);
    if (find.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool whole = !cursor.hasSelection();
    const int start = whole ? 0 : cursor.selectionStart();
    const int end = whole ? static_cast<int>(plainText(cursor).size()) : cursor.selectionEnd();
    const QString range = plainText(cursor).mid(start, end - start);
    QList<qsizetype> matches;
    // Going on after the hit keeps hits from overlapping: "aa" is found once in "aaa".
    for (qsizetype at = range.indexOf(find, 0, cs); at >= 0; at = range.indexOf(find, at + find.size(), cs))
        matches.append(at);
    if (matches.isEmpty())
        return false;
    QTextCursor edit(cursor);
    edit.beginEditBlock();
    // From the last hit to the first, so the offsets still to come are not shifted by the edits.
    for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
        select(edit, start + *it, find.size());
        edit.insertText(replacement);
    }
    edit.endEditBlock();
    // The selection takes its new length: 10 characters with two hits of 3 replaced by 5 become
    // 14.
    if (!whole)
        select(cursor, start, range.size() + matches.size() * (replacement.size() - find.size()));
    return true;
}

}
