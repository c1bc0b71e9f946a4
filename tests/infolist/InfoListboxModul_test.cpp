/*
 * Checks the tables and rules an info list is built from: label, area, cell type and range
 * predicates by field id, the repair of a stored area order, and the header order that follows
 * from it. All of this is module-wide state of InfoListboxModul, so the fixture puts the arrays,
 * the order and the area flags back to a fresh start before a test body runs. One test walks a
 * table of field ids, one feeds stored orders through MInfoLIstboxOpen, and one sorts the headers
 * in a bare ListboxModel, without a list widget.
 */
#include "infolist/InfoListboxModul.h"
#include "infolist/MetaStd.h"

#include "controls/ListboxModel.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

using namespace InfoListboxModul;

class InfoFieldsTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MinfoArrayRedimmer();
        // A zeroed order makes MInfoLIstboxOpen fall back to kStandardSorting, so an order that an
        // earlier test left in the global array cannot leak into this one.
        EEsorting.fill(0);
        MInfoLIstboxOpen();
    }
};

// One row per field id worth telling apart: its label, area and cell type, and which
// predicates hold (s standard, 1 special, 2 includes, p path, i IPTC, q QuickTime user data,
// x EXIF, e editable attribute).
TEST_F(InfoFieldsTest, EveryFieldHasItsLabelAreaCellTypeAndRanges)
{
    // The ids sit mostly at the ends of the ranges and just past them, such as 27 and 28 or 99 and
    // 100, where a range that is off by one would show.
    const struct {
        int id;
        const char* label;
        int area;
        int cellType;
        const char* ranges;
        int identifier;
    } fields[] = {
        {0, "", kAreaVolume, kCellPlain, "", 0},
        {1, "", kAreaInfo, kCellPlain, "", 0},
        {2, "Type/Creator", kAreaInfo, kCellTypeCreator, "se", 0},
        {3, "Label", kAreaInfo, kCellAttribute, "se", 0},
        {8, "Backup", kAreaInfo, kCellAttribute, "se", 0},
        {9, "Size", kAreaInfo, kCellSize, "s", 0},
        {10, "Version", kAreaInfo, kCellPlain, "s", 0},
        {19, "Pages", kAreaInfo, kCellPlain, "s", 0},
        {20, "Title", kAreaSpecial, kCellPlain, "1", 0},
        {22, "Creator", kAreaSpecial, kCellPlain, "1", 0},
        {27, "Target Printer", kAreaSpecial, kCellPlain, "1", 0},
        {28, "", -1, kCellPlain, "", 0},
        {30, "Emb. Images", kAreaIncludes, kCellPlain, "2", 0},
        {39, "Supplied R.", kAreaIncludes, kCellPlain, "2", 0},
        {40, "", -1, kCellPlain, "", 0},
        {43, "", kAreaPermissions, kCellPlain, "", 0},
        {45, "Access", kAreaPermissions, kCellPlain, "", 0},
        {47, "Access", kAreaPermissions, kCellPlain, "", 0},
        {48, "Others", kAreaPermissions, kCellPlain, "", 0},
        {69, "", -1, kCellPlain, "", 0},
        {70, "", kAreaPath, kCellPlain, "p", 0},
        {79, "", kAreaPath, kCellPlain, "p", 0},
        {80, "Headline", kAreaUserData, kCellUserData, "i", 105},
        {87, "O .Trans. Ref.", kAreaUserData, kCellUserData, "i", 103},
        {88, "Object Name", kAreaUserData, kCellUserData, "i", 5},
        {99, "Source", kAreaUserData, kCellUserData, "i", 115},
        {100, "", -1, kCellPlain, "", 0},
        {130, "Name", kAreaUserData, kCellUserData, "q", 0},
        {144, "Requirem.", kAreaUserData, kCellUserData, "q", 0},
        {155, "Edit date 1", kAreaUserData, kCellUserData, "q", 0},
        {162, "Edit date 8", kAreaUserData, kCellUserData, "q", 0},
        {163, "", -1, kCellPlain, "", 0},              // the ninth edit date has no field
        {169, "", kAreaUserData, kCellPlain, "", 0},
        {171, "Creation", kAreaVolume, kCellPlain, "", 0},
        {173, "Signature", kAreaVolume, kCellPlain, "", 0},
        {186, "Files > 2 GB", kAreaVolume, kCellPlain, "", 0},
        {187, "Cat search", kAreaVolume, kCellPlain, "", 0},
        {188, "", -1, kCellPlain, "", 0},
        {190, "", kAreaSpecial, kCellPlain, "", 0},
        {191, "", kAreaIncludes, kCellPlain, "", 0},
        {192, "", kAreaExif, kCellPlain, "", 0},
        {193, "", kAreaUserData, kCellPlain, "", 0},
        {200, "Creator", kAreaExif, kCellPlain, "x", 0},
        {209, "Focal Length", kAreaExif, kCellPlain, "x", 0},
        {221, "Focal Length", kAreaExif, kCellPlain, "x", 0},
        {227, "Distance Range", kAreaExif, kCellPlain, "x", 0},
        {228, "", -1, kCellPlain, "", 0},
        {240, "", -1, kCellPlain, "", 0},
        {2001, nullptr, kAreaInfo, kCellPlain, "e", 0},
        {2002, nullptr, kAreaInfo, kCellPlain, "e", 0},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        // A null label skips the arrays indexed by field id, because 2001 and 2002 lie far beyond
        // EEinfolen (240). An empty label is not skipped: it states that the field has no text.
        if (f.label) {
            EXPECT_EQ(EEinfoBezeichner[f.id], QString::fromUtf8(f.label));
            EXPECT_EQ(EEinfoBezeichnerStandard[f.id], QString::fromUtf8(f.label));
            EXPECT_EQ(EEinfoIdentifier[f.id], f.identifier);
        }
        // An id in a gap between the ranges, such as 28 or 163, belongs to no area and gives -1.
        EXPECT_EQ(areaOfField(f.id), f.area);
        EXPECT_EQ(standardCellType(f.id), f.cellType);
        const QString ranges = QString::fromLatin1(f.ranges);
        // Each predicate is compared in both directions: a letter missing from the string requires
        // false. Id 2 with "se" must be standard and editable, and must fail the other six.
        EXPECT_EQ(isNstandardinfo(f.id), ranges.contains(QLatin1Char('s')));
        EXPECT_EQ(isNSpecial1(f.id), ranges.contains(QLatin1Char('1')));
        EXPECT_EQ(isNspecial2(f.id), ranges.contains(QLatin1Char('2')));
        EXPECT_EQ(isNPath(f.id), ranges.contains(QLatin1Char('p')));
        EXPECT_EQ(isNiptc(f.id), ranges.contains(QLatin1Char('i')));
        EXPECT_EQ(isNQTUD(f.id), ranges.contains(QLatin1Char('q')));
        EXPECT_EQ(isNExif(f.id), ranges.contains(QLatin1Char('x')));
        EXPECT_EQ(iseditalbeattributefield(f.id), ranges.contains(QLatin1Char('e')));
    }
    // These limits have to agree with the rows above: 187 is still a volume field and 188 has no
    // area, and likewise 99 and 100 for IPTC and 162 and 163 for the user data.
    EXPECT_EQ(EEinfolen, 240);
    EXPECT_EQ(klastvol, 187);
    EXPECT_EQ(klastIPTC, 99);
    EXPECT_EQ(klastqtud, 162);
}

TEST_F(InfoFieldsTest, AnAreaOrderWithAZeroOrASharedBaseIsResetWhole)
{
    // Info and Volume trade their bases, 100 and 700, which gives an order that differs from the
    // standard one but is still free of zeros and duplicates.
    std::array<int, 16> custom = kStandardSorting;
    std::swap(custom[kAreaInfo], custom[kAreaVolume]);
    // The order comes in by value, so each case damages its own copy and custom stays intact for
    // the last case.
    const auto with = [](std::array<int, 16> order, int area, int base) {
        order[area] = base;
        return order;
    };
    const struct {
        const char* name;
        std::array<int, 16> stored;
        std::array<int, 16> expected;
    } cases[] = {
        {"first start: all zero", {}, kStandardSorting},
        {"one zero left by an older version", with(custom, 15, 0), kStandardSorting},
        {"two areas on one base", with(custom, kAreaExif, custom[kAreaPath]), kStandardSorting},
        {"a user's order of distinct bases stays", custom, custom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EEsorting = c.stored;
        // Cleared so that the check below proves MInfoLIstboxOpen switches the area on again,
        // whether or not it had to reset the order.
        EEExif = false;
        MInfoLIstboxOpen();
        EXPECT_EQ(EEsorting, c.expected);
        EXPECT_TRUE(EEExif && EEiptc && EEiptc2 && EEspecial1 && EEspecial2 && EEpath && EEQTUD && EEQTinfo
                    && EEPSDinfo && EEperm);
        EXPECT_FALSE(EEPDFinfo);
        EXPECT_EQ(EEsortcount, 10);
    }
    // The last case left the custom order in place, so this call has something to put back.
    MinfosortTostandard();
    EXPECT_EQ(EEsorting, kStandardSorting);
}

TEST_F(InfoFieldsTest, FreshPreferencesPutTheHeadersInTheStandardOrder)
{
    // The headers as the list adds them, ordered by their keys as numbers.
    ListboxModel rows;
    rows.setColumnCount(4);
    // The key comes from the area's base and not from the header's place in kInfoHeaders, so the
    // sort below decides the order.
    for (const InfoHeader& header : kInfoHeaders)
        rows.AddRow(QStringList{QString::fromUtf8(header.text), QString(), QString::number(EEsorting[header.area]),
                                QString::number(header.fieldId)});
    // The keys are compared as numbers: as text "1300" would come before "200" and put Permissions
    // second.
    rows.Sort(2, [](const QStringList& a, const QStringList& b, int column) {
        return a[column].toInt() - b[column].toInt();
    });
    QStringList order;
    for (int row = 0; row < rows.ListCount(); ++row)
        order << rows.Cell(row, 0);
    EXPECT_EQ(order, (QStringList{"Standard", "EXIF Data", "IPTC Data", "Special", "Includes", "Path", "Volume",
                                  "Permissions"}));
    EXPECT_EQ(rows.Cell(0, 2), QStringLiteral("100"));
    EXPECT_EQ(rows.Cell(7, 2), QStringLiteral("1300"));
}

}
