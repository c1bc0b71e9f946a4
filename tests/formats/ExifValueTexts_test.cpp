/*
 * Checks how EXIF codes become words and how a number is read off the start of a text. Both tests
 * run a table through one loop: a row carries its input, its expected result and, in the first
 * test, a pointer to the function under test. An empty expected text means that the code has no
 * wording.
 */
#include "formats/ExifValueTexts.h"

#include <gtest/gtest.h>

namespace {

using namespace ExifValueTexts;

TEST(ExifValueTexts, CodesGiveTheirWordsAndUnknownCodesNothing)
{
    const struct {
        const char* name;
        // The tested functions share this signature, so one table can hold them. Codes arrive as
        // text, and rows may differ in how that text is read: UExposureProgram takes "3.9" as 3,
        // while uExposuremode compares characters and finds nothing for "00".
        QString (*function)(const QString&);
        // The last row's 4294967385 is 2^32 + 89. Cut to 32 bits it would become 89 and give the
        // flash text of that code, so the empty result rules out such a wrap.
        QString code;
        QString expected;
    } rows[] = {
        {"program 3", UExposureProgram, "3", "Aperture priority"},
        {"program 9", UExposureProgram, "9", ""},
        {"program of no text is 0", UExposureProgram, "", "Not defined"},
        {"program by number: 3.9", UExposureProgram, "3.9", "Aperture priority"},
        {"metering 255", Umeteringmode, "255", ""},
        {"metering 5", Umeteringmode, "5", "Pattern"},
        {"sensing 7", Usensingmethod, "7", "Trilinear sensor"},
        {"sensing 6", Usensingmethod, "6", ""},
        {"flash 9", Uflash, "9", ""},
        {"flash 89", Uflash, "89", "Fired, auto mode, red-eye reduction"},
        {"flash 95", Uflash, "95", "Fired, auto mode, return light, red-eye reduction"},
        {"light 255", Ulightsource, "255", "other light source"},
        {"light 16", Ulightsource, "16", ""},
        {"light 12 with its en dash", Ulightsource, "12", "Daylight fluorescent (D 5700 \u2013 7100K)"},
        {"orientation 6", Uorientation, "6", "+90\u00b0 rotated"},
        {"orientation 8", Uorientation, "8", "- 90\u00b0 rotated"},
        {"orientation 5", Uorientation, "5", ""},
        {"custom 0", Ucustomimageprocessing, "0", "Normal"},
        {"custom 1", Ucustomimageprocessing, "1", "Custom"},
        {"custom 2", Ucustomimageprocessing, "2", ""},
        {"exposure mode 00 is compared as text", uExposuremode, "00", ""},
        {"exposure mode 2", uExposuremode, "2", "Auto bracket"},
        {"white balance 1", uwhiteballance, "1", "Manual"},
        {"zoom 0", udigitalzoomration, "0", "Not used"},
        {"zoom 1", udigitalzoomration, "1", "1"},
        {"zoom 2", udigitalzoomration, "2", ""},
        {"35mm 50", ufocallenghtin35mm, "50", "50mm in 35mm Camera"},
        {"35mm 0", ufocallenghtin35mm, "0", ""},
        {"35mm of no text", ufocallenghtin35mm, "", "mm in 35mm Camera"},
        {"scene 3", usceencapturetype, "3", "Night scene"},
        {"gain 4", ugaincontrol, "4", "High gain down"},
        {"contrast 2", ucontrast, "2", "Hard"},
        {"saturation 1", usaturation, "1", "Low"},
        {"distance range 0", usubjectdistancerange, "0", ""},
        {"distance range 1", usubjectdistancerange, "1", "Macro"},
        {"a code past int", Uflash, "4294967385", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.function(row.code), row.expected);
    }
}

TEST(ExifValueTexts, LeadingNumberReadsAsTheProgramDoes)
{
    const struct {
        const char* text;
        // Reading stops where the number can no longer go on, and without digits the result is 0.
        // So "12abc" gives 12, "1e" gives 1 because its exponent has no digits, and "0220" is
        // decimal. NAN and INF, which strtod accepts, give 0.
        double expected;
    } rows[] = {
        {"", 0}, {"0220", 220}, {"5.6", 5.6}, {"-0.667", -0.667}, {"1e-05", 1e-05}, {"12abc", 12},
        {"NAN(000)", 0}, {"INF", 0}, {"1e", 1}, {".5", 0.5}, {"-", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(row.text)), row.expected);
    }
}

}
