#include "text/PrintMargins.h"

#include "settings/Masse.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace PrintMargins {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

// The leading number of text, as the framework's numeric conversion reads it: 0 when none.
double leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const double value = match.captured(0).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

}

int millimetresOf(int points)
{
    return static_cast<int>(std::lround(points / kPointsPerInch * kMillimetresPerInch));
}

int pointsOf(const QString& millimetreText)
{
    const double points = leadingNumber(millimetreText) / kMillimetresPerInch * kPointsPerInch;
    // Settings are 16-bit in the preferences file: a huge entry must not overflow the cut.
    return static_cast<int>(std::trunc(std::clamp(points, -32768.0, 32767.0)));
}

Points stored()
{
    return {Masse::EtPrintMarginleft, Masse::EtPrintMarginTop, Masse::EtPrintMarginright, Masse::EtPrintMarginbottom};
}

Points forPlainText()
{
    return Masse::ETusePrintmargins ? stored() : Points{};
}

}
