/*
 * Turns the value text of a tag into the words shown for it, by way of small constant tables and
 * two lookups. byNumber reads the text with leadingNumber, drops the fraction and looks for the
 * row whose code equals the result; byText looks for a row whose key is the very same text. Most
 * of the exported functions just pair one table with one lookup, while the last two decide without
 * a table. Nothing is kept between calls, so their order does not matter, and a code without a row
 * gives a null QString.
 */
#include "formats/ExifValueTexts.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>

namespace ExifValueTexts {

namespace {

struct CodeText {
    int code;
    const char* text;
};

// The length travels with the key, so byText compares without measuring it.
struct LiteralText {
    std::string_view code;
    const char* text;
};

constexpr std::array<CodeText, 9> kExposureProgram{{
    {0, "Not defined"}, {1, "manual"}, {2, "Normal program"}, {3, "Aperture priority"}, {4, "Shutterpriority"},
    {5, "Creative program"}, {6, "Action program"}, {7, "Portrait mode"}, {8, "Landscape mode"},
}};

// Code 6 has no row, so a row's place is not its code: 7 sits at index 6. Lookups therefore have
// to scan instead of indexing.
constexpr std::array<CodeText, 8> kSensingMethod{{
    {0, "Not defined"}, {1, "Not defined"}, {2, "One-chip color area"}, {3, "Two-chip color area"},
    {4, "Three-chip color area"}, {5, "Color sequential area sensor"}, {7, "Trilinear sensor"},
    {8, "Color sequential linear sensor"},
}};

constexpr std::array<CodeText, 7> kMeteringMode{{
    {0, "Not defined"}, {1, "Average"}, {2, "Center weighted average"}, {3, "Spot"}, {4, "Multi Spot"},
    {5, "Pattern"}, {6, "Partial"},
}};

// A row stands for one whole value: 25 finds its own text, while 2 has no row and gives nothing.
constexpr std::array<CodeText, 21> kFlash{{
    {0, "Not fired"},
    {1, "Fired"},
    {5, "no strobe return light"},
    {7, "strobe return light"},
    {13, "Fired, compulsory flash firing, no return light"},
    {15, "Fired, compulsory flash firing, return light"},
    {16, "Not fired, compulsory flash suppression"},
    {24, "Not fired, auto mode"},
    {25, "Fired, auto mode"},
    {29, "Fired, auto mode, no return light"},
    {31, "Fired, auto mode, return light"},
    {32, "No flash function"},
    {65, "Fired, red-eye reduction"},
    {69, "Fired, red-eye reduction, no return light"},
    {71, "Fired, red-eye reduction, return light"},
    {73, "Fired, compulsory flash firing, red-eye reduction"},
    {77, "Fired, compulsory flash firing, red-eye reduction, no return light"},
    {79, "Fired, compulsory flash firing, red-eye reduction, return light"},
    {89, "Fired, auto mode, red-eye reduction"},
    {93, "Fired, auto mode, no return light, red-eye reduction"},
    {95, "Fired, auto mode, return light, red-eye reduction"},
}};

// The fluorescent temperatures are joined by an en dash.
constexpr std::array<CodeText, 21> kLightSource{{
    {0, "Not defined"},
    {1, "Daylight"},
    {2, "Fluorescent"},
    {3, "Tungsten (incandescent light)"},
    {4, "Flash"},
    {9, "Fine weather"},
    {10, "Cloudy weather"},
    {11, "Shade"},
    {12, "Daylight fluorescent (D 5700 \u2013 7100K)"},
    {13, "Day white fluorescent (N 4600 \u2013 5400K)"},
    {14, "Cool white fluorescent (W 3900 \u2013 4500K)"},
    {15, "White fluorescent (WW 3200 \u2013 3700K)"},
    {17, "Standard light A"},
    {18, "Standard light B"},
    {19, "Standard light C"},
    {20, "D55"},
    {21, "D65"},
    {22, "D75"},
    {23, "D50"},
    {24, "ISO studio tungsten"},
    {255, "other light source"},
}};

// The degree sign lies outside ASCII, so byNumber must read the texts as UTF-8.
constexpr std::array<CodeText, 6> kOrientation{{
    {1, "Standard"}, {2, "Vertical mirrored"}, {3, "180\u00b0 rotated"}, {4, "Horizontal mirrored"},
    {6, "+90\u00b0 rotated"}, {8, "- 90\u00b0 rotated"},
}};

constexpr std::array<CodeText, 4> kSceneCaptureType{{
    {0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "Night scene"},
}};

// Code 4 is the counterpart of 3 in the EXIF standard.
constexpr std::array<CodeText, 5> kGainControl{{
    {0, "None"}, {1, "Low gain up"}, {2, "High gain up"}, {3, "Low gain down"}, {4, "High gain down"},
}};

constexpr std::array<CodeText, 3> kContrast{{{0, "Normal"}, {1, "Soft"}, {2, "Hard"}}};
constexpr std::array<CodeText, 3> kSaturation{{{0, "Normal"}, {1, "Low"}, {2, "High"}}};
// There is no row for 0, so a text without a number, which reads as 0, gives nothing here, unlike
// in the two tables above.
constexpr std::array<CodeText, 3> kSubjectDistanceRange{{{1, "Macro"}, {2, "Close view"}, {3, "Distant view"}}};

// Keys are compared character for character: "01" and "1.0" find no row.
constexpr std::array<LiteralText, 2> kCustomRendered{{{"0", "Normal"}, {"1", "Custom"}}};
constexpr std::array<LiteralText, 3> kExposureMode{{{"0", "Auto exposure"}, {"1", "Manual exposure"}, {"2", "Auto bracket"}}};
constexpr std::array<LiteralText, 2> kWhiteBalance{{{"0", "Auto"}, {"1", "Manual"}}};

// The code is the whole part of the text's number; one too large for an int matches nothing.
QString byNumber(std::span<const CodeText> table, const QString& code)
{
    // The value stays a double because casting one beyond int's range would be undefined. "2.9"
    // finds code 2, and "-0.5" becomes minus zero, which equals code 0.
    const double number = std::trunc(leadingNumber(code));
    for (const CodeText& row : table) {
        if (row.code == number)
            return QString::fromUtf8(row.text);
    }
    return {};
}

QString byText(std::span<const LiteralText> table, const QString& code)
{
    for (const LiteralText& row : table) {
        if (code == QLatin1StringView(row.code.data(), qsizetype(row.code.size())))
            return QString::fromUtf8(row.text);
    }
    return {};
}

}

double leadingNumber(const QString& text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    qsizetype end = 0;
    // Moves end past the digits and returns how many there were, so that a lone sign or point can
    // be told from a number.
    const auto digits = [&] {
        const qsizetype from = end;
        while (end < latin.size() && latin[end] >= '0' && latin[end] <= '9')
            ++end;
        return end - from;
    };
    if (end < latin.size() && (latin[end] == '-' || latin[end] == '+'))
        ++end;
    qsizetype count = digits();
    if (end < latin.size() && latin[end] == '.') {
        ++end;
        count += digits();
    }
    // ".5" and "5." both count one digit and go on; "", "-" and "." count none.
    if (count == 0)
        return 0;
    // The exponent is taken provisionally: "2e3" is read whole as 2000, but "3em" has no digit
    // after the e, so the end stays after the 3.
    qsizetype mantissaEnd = end;
    if (end < latin.size() && (latin[end] == 'e' || latin[end] == 'E')) {
        ++end;
        if (end < latin.size() && (latin[end] == '-' || latin[end] == '+'))
            ++end;
        if (digits() > 0)
            mantissaEnd = end;
    }
    bool ok = false;
    const double value = QByteArrayView(latin).first(mantissaEnd).toDouble(&ok);
    // Overflow, as in "1e999", clears ok and yields 0 instead of infinity.
    return ok ? value : 0;
}

// A text without a number reads as 0 and so gives "Not defined" here.
QString UExposureProgram(const QString& code) { return byNumber(kExposureProgram, code); }
QString Usensingmethod(const QString& code) { return byNumber(kSensingMethod, code); }
QString Umeteringmode(const QString& code) { return byNumber(kMeteringMode, code); }
QString Uflash(const QString& code) { return byNumber(kFlash, code); }
QString Ulightsource(const QString& code) { return byNumber(kLightSource, code); }
QString Uorientation(const QString& code) { return byNumber(kOrientation, code); }
QString usceencapturetype(const QString& code) { return byNumber(kSceneCaptureType, code); }
QString ugaincontrol(const QString& code) { return byNumber(kGainControl, code); }
QString ucontrast(const QString& code) { return byNumber(kContrast, code); }
QString usaturation(const QString& code) { return byNumber(kSaturation, code); }
QString usubjectdistancerange(const QString& code) { return byNumber(kSubjectDistanceRange, code); }

QString Ucustomimageprocessing(const QString& code) { return byText(kCustomRendered, code); }
QString uExposuremode(const QString& code) { return byText(kExposureMode, code); }
QString uwhiteballance(const QString& code) { return byText(kWhiteBalance, code); }

QString udigitalzoomration(const QString& code)
{
    if (code == QLatin1StringView("0"))
        return QStringLiteral("Not used");
    return code == QLatin1StringView("1") ? code : QString();
}

// "50" becomes "50mm in 35mm Camera"; just the exact text "0" is held back.
QString ufocallenghtin35mm(const QString& code)
{
    if (code == QLatin1StringView("0"))
        return {};
    return code + QStringLiteral("mm in 35mm Camera");
}

}
