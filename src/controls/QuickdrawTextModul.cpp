/*
 * Shortens a text by trying ever shorter heads with an ellipsis until one fits the measured width.
 */
#include "controls/QuickdrawTextModul.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace QuickdrawTextModul {

QString TruncText(const QString& s, int width, const QFont& font)
{
    const QFontMetrics metrics(font);
    if (width <= 0 || metrics.horizontalAdvance(s) <= width)
        return s;
    const QString ellipsis(QChar(0x2026));
    // Character boundaries from the end: the longest head that fits with the ellipsis wins.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, s);
    boundaries.toEnd();
    // The first step back already drops the last character: "Hello" tries "Hell…", then "Hel…",
    // down to "H…".
    for (qsizetype end = boundaries.toPreviousBoundary(); end > 0; end = boundaries.toPreviousBoundary()) {
        const QString candidate = s.left(end) + ellipsis;
        if (metrics.horizontalAdvance(candidate) <= width)
            return candidate;
    }
    // No head fits, so the ellipsis stands alone, or nothing if even that is too wide.
    return metrics.horizontalAdvance(ellipsis) <= width ? ellipsis : QString();
}

}
