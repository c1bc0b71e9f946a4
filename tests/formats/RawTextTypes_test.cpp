/*
 * Checks both directions of a text format that holds pairs of type and application, each written
 * as $type-application$ on a line of its own. Parsing is lenient about line ends and missing
 * dollars, while writing cleans the cells first. The writing test also parses its own output,
 * which ties the two directions together.
 */
#include "formats/RawTextTypes.h"

#include <gtest/gtest.h>

namespace {


TEST(RawTextTypes, ReadingTakesTheTypeUpToTheFirstDash)
{
    // Only the first dash separates, so "$.sh-Text-Edit$" gives ".sh" and "Text-Edit". Blanks
    // belong to the type, as in "PDF ", and a line without a type yields no entry.
    const struct {
        const char* name;
        const char* list;
        QList<RawTextTypes::Entry> entries;
    } cases[] = {
        {"empty", "", {}},
        {"empty fields and lone dollars", "\r\r$\r$$\r", {}},
        {"four-character type", "$TEXT-SimpleText$\r", {{"TEXT", "SimpleText"}}},
        {"type with blanks", "$PDF -Preview$\r", {{"PDF ", "Preview"}}},
        {"long suffix stays whole", "$.html-No App found$\r", {{".html", "No App found"}}},
        {"short suffix", "$.c-$\r", {{".c", ""}}},
        {"dash in the application", "$.sh-Text-Edit$\r", {{".sh", "Text-Edit"}}},
        {"no dash", "$TEXT$\r", {{"TEXT", ""}}},
        {"no closing dollar, no line end", "$.md-Ed", {{".md", "Ed"}}},
        {"line feeds end lines too", "$.a-A$\n$.b-B$\r\n", {{".a", "A"}, {".b", "B"}}},
        {"empty type", "$-Orphan$\r$.ok-Fine$\r", {{".ok", "Fine"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RawTextTypes::parse(QString::fromUtf8(c.list)), c.entries) << c.name;
}

TEST(RawTextTypes, WritingCleansCellsAndSkipsRowsWithoutType)
{
    // A dash inside a type would move the split on reading, so ".a-b" is written as ".ab", while
    // "x-y" keeps its dash in the application. The type "$-\r" has nothing left after cleaning,
    // and its row is dropped.
    const struct {
        const char* name;
        QList<RawTextTypes::Entry> entries;
        const char* list;
    } cases[] = {
        {"none", {}, ""},
        {"in order", {{"TEXT", "Ed"}, {".html", "No App found"}}, "$TEXT-Ed$\r$.html-No App found$\r"},
        {"new row never edited", {{"****", ""}}, "$****-$\r"},
        {"line ends and dollars go", {{"T\rE\nX$T", "A\r\nB$"}}, "$TEXT-AB$\r"},
        {"a dash leaves the type only", {{".a-b", "x-y"}}, "$.ab-x-y$\r"},
        {"empty type skipped", {{"", "lost"}, {"$-\r", "lost too"}, {".ok", ""}}, "$.ok-$\r"},
    };
    for (const auto& c : cases) {
        const QString written = RawTextTypes::serialise(c.entries);
        EXPECT_EQ(written, QString::fromUtf8(c.list)) << c.name;
        // What is written reads back as the cleaned rows.
        QList<RawTextTypes::Entry> cleaned;
        // Rows are filtered by the cleaned type, not the raw one, to match what the writer skips.
        for (const RawTextTypes::Entry& e : c.entries) {
            if (!RawTextTypes::cleanType(e.type).isEmpty())
                cleaned.append({RawTextTypes::cleanType(e.type), RawTextTypes::cleanApplication(e.application)});
        }
        EXPECT_EQ(RawTextTypes::parse(written), cleaned) << c.name;
    }
}

} // namespace
