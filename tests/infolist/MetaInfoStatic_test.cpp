/*
 * Checks the help text that MetaInfoStatic composes for a metadata field from its row number and
 * the name shown for it. The expected strings are put together from shared fragments, and the rows
 * tried lie inside, just before, between and far beyond the described ranges. The arrays of
 * InfoListboxModul are shared state: they are set up before the first lookup, and the one entry
 * changed is put back. The last part checks the label that displays the text.
 */
#include "infolist/MetaInfoStatic.h"

#include "infolist/InfoListboxModul.h"

#include <gtest/gtest.h>

namespace {

using namespace InfoListboxModul;

// Finds a row by its standard name, so the cases do not depend on the order of the IPTC rows. An
// unknown name records a failure and gives -1, but the test goes on.
int rowOf(const char* standardName)
{
    for (int row = 80; row <= klastIPTC; ++row) {
        if (EEinfoBezeichnerStandard[row] == QLatin1String(standardName))
            return row;
    }
    ADD_FAILURE() << "no row " << standardName;
    return -1;
}

const QString kInstruction = QStringLiteral("Click on a Quicktime or IPTC field to get information");

}

// The description by row: IPTC rows found by their standard name whatever the name shown,
// QuickTime rows by their type; rows of neither get the instruction.
TEST(MetaInfoStatic, EachRowIsDescribedByItsKind)
{
    // This has to run before the case table is built, because the table's own entries call
    // rowOf(), which searches the array.
    MinfoArrayRedimmer();
    const QString repeated = QStringLiteral("Multiple occurence possible: Yes\r");
    const QString separator = QStringLiteral("Separator: \", \"  ( comma+space )\r\r(Return will be converted)\r\r");
    const QString warning = QStringLiteral("(Some Applications do not support multiple occurences in this field!)\r");
    // The shown name is quoted and the standard one follows in brackets: "Bildtext" still finds
    // the Caption entry, number 120. By-Line differs from Keywords by a warning between the repeat
    // note and the separator. With an empty shown name, the quoted line is left out.
    const struct {
        const char* name;
        int row;
        QString shown;
        QString text;
    } cases[] = {
        {"Caption", rowOf("Caption"), QStringLiteral("Bildtext"),
         "Meta data IPTC: \r\r\"Bildtext\"\r( Caption, # 120 )\r\rMax char: 2000\r"},
        {"Keywords", rowOf("Keywords"), QStringLiteral("Keywords"),
         "Meta data IPTC: \r\r\"Keywords\"\r( Keywords, # 25 )\r\r" + repeated + separator + "Max char: 64\r"},
        {"By-Line", rowOf("By-Line"), QStringLiteral("By-Line"),
         "Meta data IPTC: \r\r\"By-Line\"\r( By-line, # 80 )\r\r" + repeated + warning + separator + "Max char: 32\r"},
        {"Urgency", rowOf("Urgency"), QStringLiteral("Urgency"),
         "Meta data IPTC: \r\r\"Urgency\"\r( Urgency, # 10 )\r\rNumbers from 1 to 8, 5 means \"normal\".\r"},
        {"QuickTime name", 130, QStringLiteral("Name"),
         "Meta data QT user data: \r\r\"Name\"\rUser data type: \u00a9nam\r\r" + repeated + separator + "Max char: 255\r"},
        {"QuickTime without a name", 131, QString(),
         "Meta data QT user data: \r\rUser data type: \u00a9des\r\r" + repeated + separator + "Max char: 255\r"},
        {"before IPTC", 79, QStringLiteral("x"), kInstruction},
        {"between the kinds", 100, QStringLiteral("x"), kInstruction},
        {"far beyond", 250, QStringLiteral("x"), kInstruction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MetaInfoStatic::description(c.shown, c.row).toStdString(), c.text.toStdString());
    }
    // An IPTC row whose standard name the table does not know.
    const QString saved = EEinfoBezeichnerStandard[80];
    EEinfoBezeichnerStandard[80] = QStringLiteral("Unknown");
    EXPECT_EQ(MetaInfoStatic::description(QStringLiteral("x"), 80), "-");
    // The array outlives this test, so the name is restored. The check above is an EXPECT, which
    // does not leave the function when it fails, so this line is still reached.
    EEinfoBezeichnerStandard[80] = saved;

    MetaInfoStatic label;
    label.SHowiptcinfo(QStringLiteral("Name"), 130);
    EXPECT_EQ(label.currfieldnum(), 130);
    EXPECT_EQ(label.currfieldname(), "Name");
    // description() ends its lines with character 13, while the label's text has line feeds in
    // those places.
    EXPECT_TRUE(label.text().startsWith(QStringLiteral("Meta data QT user data: \n\n")));
}
