/*
 * Turns what is typed into a small line field into a zoom or page request for the panel set as its
 * target. Return or Enter parses the text with leadingNumber, closes the field and then calls the
 * panel. Losing the focus also closes it, but passes no number on and only redraws the panel.
 */
#include "preview/TembryScrollCanvas2Editfield.h"

#include "foundation/globalrunning.h"
#include "multimedia/SystemBeep.h"
#include "preview/tembryScrollCanvas2Zoom.h"

#include <QKeyEvent>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

// A typed number kept within int range: the view computes sizes from it.
double clampedToIntRange(double value)
{
    return std::clamp(value, double(INT_MIN), double(INT_MAX));
}

}

TembryScrollCanvas2Editfield::TembryScrollCanvas2Editfield(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
}

// Scans the longest numeric prefix by hand and gives only that part to from_chars: "12.5e3 px"
// gives 12500, "1,5" gives 1 and an empty text gives 0.
std::optional<double> TembryScrollCanvas2Editfield::leadingNumber(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    std::size_t end = 0;
    auto digitsFrom = [&s](std::size_t i) {
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i;
    };
    if (end < s.size() && (s[end] == '+' || s[end] == '-'))
        ++end;
    const std::size_t intStart = end;
    end = digitsFrom(end);
    bool digits = end > intStart;
    if (end < s.size() && s[end] == '.') {
        const std::size_t fracEnd = digitsFrom(end + 1);
        digits = digits || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!digits)
        return 0.0;
    std::size_t exponentSign = std::string::npos;
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-'))
            exponentSign = e++;
        // An exponent without digits is left out of the number, so "5e" and "5e+" both read as 5.
        const std::size_t expEnd = digitsFrom(e);
        if (expEnd > e)
            end = expEnd;
        else
            exponentSign = std::string::npos;
    }
    // from_chars accepts no leading plus sign, so it is skipped. Reading s[0] is valid because at
    // least one digit was found.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, s.data() + end, value);
    if (ec == std::errc::result_out_of_range) {
        // Too small reads as 0; too large has no value.
        if (exponentSign != std::string::npos && s[exponentSign] == '-')
            return 0.0;
        return std::nullopt;
    }
    if (ec != std::errc())
        return 0.0;
    return value;
}

void TembryScrollCanvas2Editfield::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_sscz) {
        enter();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TembryScrollCanvas2Editfield::enter()
{
    // Number, target and type are taken before close(), which empties the text and, by hiding a
    // focused field, can run focusOutEvent.
    const std::optional<double> number = leadingNumber(text());
    QPointer<tembryScrollCanvas2Zoom> panel = m_sscz;
    const bool zoom = m_type == QLatin1String("zoom");
    close();
    if (!panel)
        return;
    if (!number || !std::isfinite(*number)) {
        SystemBeep::current().beep();
        return;
    }
    // Clamping keeps the conversion to int defined, and a page number loses its fraction first:
    // 3.7 asks for page 3.
    if (zoom)
        panel->zoomTo(clampedToIntRange(*number));
    else
        panel->ToPage(int(clampedToIntRange(std::trunc(*number))));
}

void TembryScrollCanvas2Editfield::close()
{
    clear();
    hide();
}

void TembryScrollCanvas2Editfield::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    globalrunning::ccc(QStringLiteral("editfield zu"));
    close();
    if (m_sscz)
        m_sscz->redraw();
}
