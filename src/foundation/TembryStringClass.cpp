/*
 * Finds candidates without regard to case, then checks each for exact case if asked.
 */
#include "foundation/TembryStringClass.h"

bool TembryStringClass::doesUpperLowercaseFit(const QString& a, const QString& b) const
{
    return a == b;
}

int TembryStringClass::TembryInstr(int start, const QString& text, const QString& find, bool exactCase) const
{
    if (find.isEmpty())
        return 0;
    // Positions count from 1 outside and from 0 inside; a start below 1 means 1.
    qsizetype from = qMax(1, start) - 1;
    for (;;) {
        const qsizetype found = text.indexOf(find, from, Qt::CaseInsensitive);
        if (found < 0)
            return 0;
        if (!exactCase || doesUpperLowercaseFit(text.mid(found, find.size()), find))
            return static_cast<int>(found + 1);
        // Searching "aaAa" for "aA" rejects "aa", resumes at index 2, and returns 0.
        from = found + find.size();
    }
}
