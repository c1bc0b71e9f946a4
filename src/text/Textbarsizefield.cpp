/*
 * Reads a number from the typed text and passes it to the bars of the window; Textbar::setsize
 * applies it to the view and writes it back to the field.
 */
#include "text/Textbarsizefield.h"

#include "foundation/Exc.h"
#include "text/Textbar.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

Textbarsizefield::Textbarsizefield(QWidget* parent)
    : TexteditClass(Lines::Single, parent)
{
}

void Textbarsizefield::setsize()
{
    try {
        static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
        const QRegularExpressionMatch match = number.match(Text());
        const double value = match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
        // Clamped before the cast, which is undefined for a value no int can hold. "12.7 pt" gives
        // 12, "-3.5" gives -3 and "abc" gives 0.
        const int size = static_cast<int>(std::trunc(std::clamp(value, -32768.0, 32767.0)));
        for (Textbar* bar : Textbar::barsOf(this))
            bar->setsize(size);
    } catch (...) {
        Exc::MR(std::current_exception(), "Textbarsizefield.setsize");
    }
}

bool Textbarsizefield::keydown(const QString& key)
{
    // Character 3 is the Enter key, 13 is Return.
    if (key == QString(QChar(3)) || key == QString(QChar(13))) {
        setsize();
        if (QWidget* focused = window()->focusWidget())
            focused->clearFocus();
        return true;
    }
    // The key is reported as handled, so the base class is not asked.
    if (key == QString(QChar(9)))
        return true;
    return TexteditClass::keydown(key);
}

void Textbarsizefield::lostFocusEvent()
{
    setsize();
    TexteditClass::lostFocusEvent();
}
