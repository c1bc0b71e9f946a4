/*
 * Checks how settings travel to and from a list of typed, numbered records. collect() turns the
 * static settings into records and apply() reads records back into the same statics, so a test
 * sets up one side, calls one or both, and looks at the other side. Folder records also depend on
 * the resolver given to apply(), which decides whether a path survives. Because the statics are
 * shared, resetStoredSettings() has to come between writing and reading back, and between table
 * cases.
 */
#include "prefs/PrefsResources.h"

#include "infolist/InfoListboxModul.h"
#include "metadata/MetaDataManager.h"
#include "items/FolderItem.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "windows/Win.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Resource = PrefsResources::Resource;
using PrefsResourcesTest = SettingsTest;

// Condenses a fork to its sequence of types: a single record gives the bare type, a run of two or
// more gives the type with a star. startsWith also matches an entry that already has its star. A
// type that returned after another one would appear as a second entry, so split runs are caught.
QString typesInOrder(const QList<Resource>& fork)
{
    QStringList out;
    for (const Resource& r : fork)
        if (out.isEmpty() || !out.last().startsWith(QString::fromLatin1(r.type)))
            out << QString::fromLatin1(r.type);
        else
            out.last() = QString::fromLatin1(r.type) + QStringLiteral("*");
    return out.join(QLatin1Char(' '));
}

QList<Resource> fork(std::initializer_list<Resource> resources) { return QList<Resource>(resources); }

}

TEST_F(PrefsResourcesTest, WritesEveryListInItsOrderWithIdsFromZero)
{
    MetaDataManager::IptcStandardfile = QStringLiteral("Agency");
    InfoListboxModul::QTLcode = 14;
    Masse::Esearchcreators = {QStringLiteral("8BIM"), QStringLiteral("ttxt")};
    Win::WinFloatingWindowsNames = {QStringLiteral("Info")};
    // An index this high checks that ids follow the array index far into the list. The colour is
    // stored as a decimal number, 0x123456 being 1193046.
    InfoListboxModul::EEinfocellColor[240] = QColor(0x12, 0x34, 0x56);
    InfoListboxModul::EEInfovisible[7] = 1;
    Masse::EglobalRenamerString = QStringLiteral("Grüße");

    const QList<Resource> written = PrefsResources::collect();

    EXPECT_EQ(typesInOrder(written), QStringLiteral("IPTC QTUD* SKEY SEAC* FWIN INCO* INVI* GRNS"));
    // A missing record comes back as an empty Resource, which fails the data checks. The last
    // check, for an empty IPTC name, would accept that too, but the data check on the same record
    // has already shown that it exists.
    const auto find = [&](const char* type, int id) {
        for (const Resource& r : written)
            if (r.type == type && r.id == id)
                return r;
        return Resource{};
    };
    EXPECT_EQ(find("IPTC", 0).data, QByteArray("Agency"));
    EXPECT_EQ(find("QTUD", 1).data, QByteArray("14"));
    EXPECT_EQ(find("SEAC", 1).data, QByteArray("ttxt"));
    EXPECT_EQ(find("SEAC", 1).name, QByteArray("searchcreators"));
    EXPECT_EQ(find("FWIN", 0).name, QByteArray("Floatingwindows"));
    EXPECT_EQ(find("INCO", 240).data, QByteArray::number(0x123456));
    EXPECT_EQ(find("INVI", 7).data, QByteArray("1"));
    EXPECT_EQ(find("GRNS", 0).data, QStringLiteral("Grüße").toUtf8());
    EXPECT_EQ(find("IPTC", 0).name, QByteArray());
}

TEST_F(PrefsResourcesTest, ReadsBackWhatItWrote)
{
    Masse::EZoomHotkeystring = QStringLiteral("F5");
    // The empty last entry must survive the round trip, so reading cannot stop at an empty text.
    Masse::Esearchtypes = {QStringLiteral("JPEG"), QStringLiteral("TIFF"), QString()};
    Win::WinFloatingWindowsNames = {QStringLiteral("Info"), QStringLiteral("Comment")};
    // Each index gets a colour of its own, for example (240, 15, 120) at 240, so a shifted id or a
    // swapped channel shows up.
    for (int i = 0; i < InfoListboxModul::kInfoFieldCount; ++i) {
        InfoListboxModul::EEinfocellColor[i] = QColor(i, 255 - i, i / 2);
        InfoListboxModul::EEInfovisible[i] = i % 3;
    }
    const QList<Resource> written = PrefsResources::collect();
    const auto colours = InfoListboxModul::EEinfocellColor;
    const auto visible = InfoListboxModul::EEInfovisible;
    const QStringList types = Masse::Esearchtypes;
    const QStringList titles = Win::WinFloatingWindowsNames;

    // Wipes the statics after the copies were taken, so that the values compared below have to
    // come from apply().
    resetStoredSettings();
    PrefsResources::apply(written, PrefsResources::resolveFolderRecord);

    EXPECT_EQ(Masse::EZoomHotkeystring, QStringLiteral("F5"));
    EXPECT_EQ(Masse::Esearchtypes, types);
    EXPECT_EQ(Win::WinFloatingWindowsNames, titles);
    EXPECT_EQ(InfoListboxModul::EEinfocellColor, colours);
    EXPECT_EQ(InfoListboxModul::EEInfovisible, visible);
}

TEST_F(PrefsResourcesTest, ReadsListsByIdAndMissingValuesAsEmpty)
{
    // Lists are read by id from 0 up to the number of records of that type, whatever their order.
    // With FWIN ids 0 and 5 the count is 2, so ids 0 and 1 are read: "A", then an empty text for
    // the missing 1. Text that is no number gives 0, hence black for "red", while -1 is kept as it
    // stands.
    const struct {
        const char* name;
        QList<Resource> fork;
        std::function<bool()> holds;
    } cases[] = {
        {"nothing", {}, [] {
             return InfoListboxModul::QTLcode == 0 && Win::WinFloatingWindowsNames.isEmpty() &&
                    MetaDataManager::IptcStandardfile.isEmpty();
         }},
        {"language code 0", fork({{"QTUD", 1, "", "0"}}), [] { return InfoListboxModul::QTLcode == 0; }},
        {"language code not a number", fork({{"QTUD", 1, "", "x9"}}), [] { return InfoListboxModul::QTLcode == 0; }},
        {"ids from 0 in any order", fork({{"FWIN", 1, "", "B"}, {"FWIN", 0, "", "A"}}),
         [] { return Win::WinFloatingWindowsNames == QStringList{"A", "B"}; }},
        {"an id past the count is not read", fork({{"FWIN", 0, "", "A"}, {"FWIN", 5, "", "F"}}),
         [] { return Win::WinFloatingWindowsNames == QStringList{"A", ""}; }},
        {"surplus row colours ignored",
         [] {
             // More records than there are row colours; the surplus must not disturb those that
             // fit. 0x010203 is QColor(1, 2, 3).
             QList<Resource> f;
             for (int i = 0; i < 300; ++i)
                 f.append({"INCO", i, "", QByteArray::number(0x010203)});
             return f;
         }(),
         [] { return InfoListboxModul::EEinfocellColor[240] == QColor(1, 2, 3); }},
        {"damaged colour text", fork({{"INCO", 0, "", "red"}}),
         [] { return InfoListboxModul::EEinfocellColor[0] == QColor(0, 0, 0); }},
        {"negative hidden flag", fork({{"INVI", 0, "", "-1"}}), [] { return InfoListboxModul::EEInfovisible[0] == -1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetStoredSettings();
        // Values unlike the defaults, so the case without records proves that apply() overwrites
        // them with 0 and an empty text instead of leaving them.
        InfoListboxModul::QTLcode = 99;
        MetaDataManager::IptcStandardfile = QStringLiteral("old");
        PrefsResources::apply(c.fork, PrefsResources::resolveFolderRecord);
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(PrefsResourcesTest, SearchFoldersThatNoLongerResolveAreDropped)
{
    const QString kept = workPath(QStringLiteral("Pictures"));
    const QString gone = workPath(QStringLiteral("Deleted"));
    const QString file = workPath(QStringLiteral("a file"));
    ASSERT_TRUE(QDir().mkpath(kept));
    ASSERT_TRUE(Fixtures::writeFile(file, "x"));

    // Only id 1 names an existing folder: 0 was not created, 2 is a file and 3 is not absolute.
    // The path list, the folder items and the activated list must each end with one entry.
    PrefsResources::apply(fork({{"TEXT", 0, "", gone.toUtf8()},
                                {"TEXT", 1, "", kept.toUtf8()},
                                {"TEXT", 2, "", file.toUtf8()},
                                {"TEXT", 3, "", "relative/path"}}),
                          PrefsResources::resolveFolderRecord);

    EXPECT_EQ(Masse::EsearchfolderlistAlias, QList<QByteArray>{kept.toUtf8()});
    ASSERT_EQ(Masse::Esearchfolderlist.size(), 1);
    EXPECT_EQ(Masse::Esearchfolderlist.first().path(), kept);
    EXPECT_EQ(Masse::EsearchfolderlistActivated, QList<int>{1});

    // Collecting again must write a single folder record, so dropped folders do not come back with
    // the next save.
    int folderRecords = 0;
    for (const Resource& r : PrefsResources::collect())
        folderRecords += r.type == "TEXT" ? 1 : 0;
    EXPECT_EQ(folderRecords, 1);
}
