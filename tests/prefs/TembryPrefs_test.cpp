/*
 * Exercises writing and reading the preferences file inside the test's own home folder. The
 * settings are static variables, so a round trip writes them, resets them and reads them back;
 * without the reset, a read that did nothing would pass. The main settings lie in the file itself,
 * while type, creator and resource fork lie in a sidecar beside it whose name starts with "._".
 * Tests damage, block or remove one of these and check what survives. A failed write must report
 * an error, keep the old contents and leave no temporary file.
 */
#include "prefs/TembryPrefs.h"

#include "foundation/globalrunning.h"
#include "formats/ResultCodes.h"
#include "infolist/InfoListboxModul.h"
#include "items/TempFile.h"
#include "platform/support/LinkedFileWitness.h"
#include "platform/support/VolumeTrouble.h"
#include "prefs/PrefsDataFork.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "support/FileSizeLimit.h"
#include "support/Fixtures.h"
#include "windows/Win.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <algorithm>
#include <csignal>
#include <optional>
#include <functional>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

class TembryPrefsTest : public SettingsTest {
protected:
    QString zelmoPath() const { return m_home->configHome() + QStringLiteral("/Ostrel Preferences/Zelmo"); }
    QString filePath() const { return zelmoPath() + QStringLiteral("/PendrimoryPrefs2"); }
    QStringList zelmoEntries() const
    {
        // The sidecar's name starts with a dot, so it is listed only with QDir::Hidden. The same
        // flag brings out a hidden temporary file that a write left behind.
        return QDir(zelmoPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The four values cover a whole number, a text, a fraction and a setting kept in another
    // class. Later tests expect 812 and 3 by number, so a change here has to be made there as
    // well.
    void setSomeSettings()
    {
        Masse::eW1W = 812;
        Masse::ESH1 = QStringLiteral("122, 55");
        Masse::Emoviepreviewframe = 4.0;
        InfoListboxModul::EEinforowcount = 3;
    }
    // A support folder made anew by make, with some settings in the program.
    void remakeSupportFolder(const std::function<void(const QString& zelmo, const QString& file)>& make)
    {
        // The whole folder goes, sidecar included, so nothing from the case before can be read.
        QDir(m_home->configHome() + QStringLiteral("/Ostrel Preferences")).removeRecursively();
        resetStoredSettings();
        setSomeSettings();
        // Runs last, with the settings already in place, so a make that writes the preferences
        // stores 812 and not the reset value.
        make(zelmoPath(), filePath());
    }
};

}

TEST_F(TembryPrefsTest, WritesTheFileInTheSupportFolderAndReadsItBack)
{
    setSomeSettings();
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    EXPECT_EQ(TembryPrefs::prefsFile(false).path(), filePath());
    // encode() works from the present settings, so this comparison has to come before the reset
    // below.
    EXPECT_EQ(Fixtures::readFile(filePath()), PrefsDataFork::encode());
    // Both names and nothing else: the write must clean up whatever it used on the way.
    EXPECT_EQ(zelmoEntries(), QStringList({QStringLiteral("._PendrimoryPrefs2"), QStringLiteral("PendrimoryPrefs2")}));
    EXPECT_EQ(TembryPrefs::prefsFile(false).MacType(), QStringLiteral("PREF"));
    EXPECT_EQ(TembryPrefs::prefsFile(false).MacCreator(), QStringLiteral("Pnd+"));

    resetStoredSettings();
    TembryPrefs().AMreadPrefsFile();
    EXPECT_FALSE(globalrunning::ISfirststartup);
    EXPECT_EQ(Masse::eW1W, 812);
    EXPECT_EQ(Masse::ESH1, QStringLiteral("122, 55"));
    EXPECT_EQ(Masse::Emoviepreviewframe, 4.0);
    EXPECT_EQ(InfoListboxModul::EEinforowcount, 3);
}

TEST_F(TembryPrefsTest, AHomeWithoutAConfigurationFolderStillKeepsTheSettings)
{
    // With the configuration folder itself gone, the write has to create the whole path down to
    // the file.
    ASSERT_TRUE(QDir(m_home->configHome()).removeRecursively());
    setSomeSettings();
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    EXPECT_EQ(Fixtures::readFile(filePath()), PrefsDataFork::encode());
    resetStoredSettings();
    TembryPrefs().AMreadPrefsFile();
    EXPECT_FALSE(globalrunning::ISfirststartup);
    EXPECT_EQ(Masse::eW1W, 812);
}

// A missing, empty or unusable file counts as a first start, but a file with any bytes at all is
// read, even when it is far too short. That is why ten bytes do not count as a first start.
TEST_F(TembryPrefsTest, NothingToReadIsAFirstStart)
{
    const struct {
        const char* name;
        std::function<void(const QString& zelmo, const QString& file)> make;
        bool firstStart;
    } cases[] = {
        {"no support folder", [](const QString&, const QString&) {}, true},
        {"no file", [](const QString& zelmo, const QString&) { QDir().mkpath(zelmo); }, true},
        {"empty file", [](const QString&, const QString& file) { Fixtures::writeFile(file, {}); }, true},
        {"folder in the file's place", [](const QString&, const QString& file) { QDir().mkpath(file); }, true},
        {"ten bytes", [](const QString&, const QString& file) { Fixtures::writeFile(file, QByteArray(10, '\x01')); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves 812 and 3 in the settings, so a first start that touched them can be told from
        // one that did not.
        remakeSupportFolder(c.make);
        // Created after the folder and settings are prepared, so it counts only signals sent
        // during the read.
        QSignalSpy allChanged(&SettingsModel::shared(), &SettingsModel::allChanged);
        TembryPrefs().AMreadPrefsFile();
        EXPECT_EQ(globalrunning::ISfirststartup, c.firstStart);
        // What shows a setting learns that a read replaced them all.
        EXPECT_EQ(allChanged.size(), c.firstStart ? 0 : 1);
        // A first start leaves the settings alone; a short file gives zeros for what is missing.
        EXPECT_EQ(InfoListboxModul::EEinforowcount, c.firstStart ? 3 : 0);
        // In the ten-byte file each byte is 0x01, so the two-byte width reads 0x0101, which is
        // 257, whatever the byte order.
        EXPECT_EQ(Masse::eW1W, c.firstStart ? 812 : 0x0101);
    }
}

TEST_F(TembryPrefsTest, FailedWriteReportsItAndKeepsTheOldFile)
{
    const struct {
        const char* name;
        std::function<void(const QString& file)> make;
        // The inner folder keeps the place occupied: a folder with something in it cannot be
        // removed by a plain rmdir to make way for the file.
        bool oldFile;
    } cases[] = {
        {"file name taken by a folder", [](const QString& file) { QDir().mkpath(file + "/inside"); }, false},
        {"support folder is a file",
         [this](const QString&) {
             // A plain file now has the name of the support folder, so no folder can be made below
             // it.
             Fixtures::writeFile(m_home->configHome() + QStringLiteral("/Ostrel Preferences"), "x");
         },
         false},
        {"disk full while writing", [](const QString&) {}, true},
        {"sidecar name taken by a folder",
         [](const QString& file) { QDir().mkpath(QFileInfo(file).path() + "/._PendrimoryPrefs2/inside"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_home->configHome()).removeRecursively();
        QDir().mkpath(m_home->configHome());
        resetStoredSettings();
        QByteArray before;
        if (c.oldFile) {
            ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
            before = Fixtures::readFile(filePath());
            // Changes the settings after the old file was written. Without this the new contents
            // would equal the old, and an overwritten file would go unnoticed.
            setSomeSettings();
        }
        c.make(filePath());

        // The file size limit stands in for a full disk: the write fails part-way.
        const FileSizeLimit limit(c.oldFile ? 100 : RLIM_INFINITY);
        EXPECT_FALSE(TembryPrefs().AMwritePrefsFile());
        // This is a second attempt under the same conditions, made to check that the
        // number-returning call reports the failure as well.
        EXPECT_NE(TembryPrefs().writePrefsFile(), 0);

        if (c.oldFile) {
            EXPECT_EQ(Fixtures::readFile(filePath()), before);
        }
        // Either name may be present or missing, depending on how far the write got; any third
        // name is a leftover. Where the support folder is a plain file the list is empty and
        // nothing is checked.
        const QStringList expected = {QStringLiteral("._PendrimoryPrefs2"), QStringLiteral("PendrimoryPrefs2")};
        for (const QString& entry : zelmoEntries())
            EXPECT_TRUE(expected.contains(entry)) << entry.toStdString();   // no temporary left
    }
}

// Preferences kept elsewhere behind a link: the link stays, and the file keeps its owner, mode,
// user attributes and access list, as stat, getfattr and getfacl read them.
TEST_F(TembryPrefsTest, WrittenThroughALinkTheFileKeepsItsOwnerModeAttributesAndAccessList)
{
    setSomeSettings();
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    // The settings do not change between the two writes, so the write through the link must
    // produce these same bytes again.
    const QByteArray written = Fixtures::readFile(filePath());
    // The plain file has to go first, as a link cannot be made under a name that is taken.
    ASSERT_TRUE(QFile::remove(filePath()));
    const QString target = m_home->configHome() + QStringLiteral("/dotfiles/PendrimoryPrefs2");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    const LinkedFileWitness prefs(filePath(), target, "old settings");
    QString why;
    // Not every system allows the owner, attributes or access list to be prepared. Such a system
    // skips the test with the reason instead of failing it.
    if (!prefs.ready(why))
        GTEST_SKIP() << qPrintable(why);
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    prefs.expectKeptWith(written);
}

// A volume without room for the journal of temporary files, though a file may still be made,
// says so: the disk is full, and the old settings stay.
TEST_F(TembryPrefsTest, NoRoomForTheJournalSaysTheDiskIsFull)
{
    setSomeSettings();
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    const QByteArray before = Fixtures::readFile(filePath());
    const QString journal = m_home->configHome() + QStringLiteral("/journal folder");
    ASSERT_TRUE(QDir().mkpath(journal));
    // Makes the settings differ from the file, so a write that got through in spite of the trouble
    // would change its contents.
    Masse::eW1W = 640;
    const VolumeTrouble::Outcome outcome = VolumeTrouble::run(
        journal, VolumeTrouble::Trouble::full, [] {},
        [&] {
            // Only the journal is moved to the folder with the trouble. The preferences stay
            // outside it, so the error must come from the journal and not from writing the file.
            TempFile::setJournal(QFile::encodeName(journal + QStringLiteral("/JPEG temporary files")));
            // The code travels as decimal text, so the expectation below turns kDiskFull into text
            // in the same way.
            return QByteArray::number(TembryPrefs().writePrefsFile());
        });
    if (!outcome.ran)
        GTEST_SKIP() << qPrintable(outcome.why);
    EXPECT_EQ(outcome.answer, QByteArray::number(ResultCodes::kDiskFull));
    EXPECT_EQ(Fixtures::readFile(filePath()), before);
}

// The start hands what its read found to the autosave instead of reading the file again: it
// must be what a read of its own would find, or the autosave would judge the file wrongly.
TEST_F(TembryPrefsTest, TheStartsReadHandsOnTheFileAsASecondReadWouldFindIt)
{
    const QString sidecarName = QStringLiteral("/._PendrimoryPrefs2");
    const struct {
        const char* name;
        std::function<void(const QString& zelmo, const QString& file)> make;
        // Tells whether the read must bring back 812, or leave the 0 that the reset gave.
        bool holdsSettings;
    } cases[] = {
        {"no file", [](const QString&, const QString&) {}, false},
        {"empty file", [](const QString&, const QString& file) { Fixtures::writeFile(file, {}); }, false},
        {"our file", [](const QString&, const QString&) { TembryPrefs().AMwritePrefsFile(); }, true},
        {"longer than any we write",
         [](const QString&, const QString& file) {
             TembryPrefs().AMwritePrefsFile();
             // The 20000 extra bytes must be handed on as part of the file, yet must not disturb
             // the settings in front of them.
             Fixtures::writeFile(file, Fixtures::readFile(file) + QByteArray(20000, '\x07'));
         },
         true},
        {"a damaged sidecar",
         [&](const QString& zelmo, const QString&) {
             TembryPrefs().AMwritePrefsFile();
             Fixtures::writeFile(zelmo + sidecarName, QByteArray::fromHex("0005160700020000") + QByteArray(30, '\xff'));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        remakeSupportFolder(c.make);
        // remakeSupportFolder leaves 812 in the program. This second reset makes sure that an 812
        // seen below came from the file.
        resetStoredSettings();

        std::optional<QByteArray> asRead;
        TembryPrefs().AMreadPrefsFile(&asRead);

        // Even without a file a value must be handed on. An optional left unset would mean that
        // the read reported nothing, which is not the same as finding an empty file.
        ASSERT_TRUE(asRead.has_value());
        EXPECT_EQ(*asRead, TembryPrefs::readFile());
        // What lies past the settings is not read as settings.
        EXPECT_EQ(Masse::eW1W, c.holdsSettings ? 812 : 0);
    }
}

TEST_F(TembryPrefsTest, DamagedSidecarNeitherStopsTheReadNorTheWrite)
{
    setSomeSettings();
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    const QString sidecar = zelmoPath() + QStringLiteral("/._PendrimoryPrefs2");
    // Only the sidecar is overwritten. The settings in the main file are intact, so 812 must still
    // come back.
    ASSERT_TRUE(Fixtures::writeFile(sidecar, QByteArray::fromHex("0005160700020000") + QByteArray(30, '\xff')));

    resetStoredSettings();
    TembryPrefs().AMreadPrefsFile();
    EXPECT_FALSE(globalrunning::ISfirststartup);
    EXPECT_EQ(Masse::eW1W, 812);

    // Type and creator live in the sidecar, so finding both again shows that the write replaced
    // the damaged one with a usable one.
    EXPECT_TRUE(TembryPrefs().AMwritePrefsFile());
    EXPECT_EQ(TembryPrefs::prefsFile(false).MacType(), QStringLiteral("PREF"));
    EXPECT_EQ(TembryPrefs::prefsFile(false).MacCreator(), QStringLiteral("Pnd+"));
}

namespace {

// Settings of variable length go out as resources. An outside script checks what was written, then
// the program's own read checks the way back, so an error made alike in writing and reading would
// still be noticed.
TEST_F(TembryPrefsTest, TheResourceForkCarriesTheSettingsOfAnyLength)
{
    setSomeSettings();
    Win::WinFloatingWindowsNames = {QStringLiteral("Info"), QStringLiteral("Path")};
    InfoListboxModul::EEinfocellColor.fill(QColor(1, 2, 3));
    // Index 240 is the last of 241 entries. Giving it a colour of its own shows that the list is
    // carried to its end and in order.
    InfoListboxModul::EEinfocellColor[240] = QColor(200, 100, 7);
    InfoListboxModul::EEInfovisible[17] = 1;
    InfoListboxModul::QTLcode = 12;
    Masse::EglobalRenamerString = QStringLiteral("IMG_<n>");
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());

    // An outside reader finds every resource in the sidecar's fork, in the order written.
    const QString script = Fixtures::sourceDir() + QStringLiteral("/tests/platform/support/appledouble.py");
    const Fixtures::ToolResult read = Fixtures::runTool(
        QStringLiteral("python3"), {script, QStringLiteral("read"), zelmoPath() + QStringLiteral("/._PendrimoryPrefs2")});
    ASSERT_EQ(read.exitCode, 0) << read.err.constData();
    const QJsonObject sidecar = QJsonDocument::fromJson(read.out).object();
    EXPECT_EQ(sidecar.value(QStringLiteral("type")).toString(), QStringLiteral("PREF"));
    const QJsonArray resources = sidecar.value(QStringLiteral("resources")).toArray();
    QStringList types;
    QStringList floating;
    for (const QJsonValue& value : resources) {
        const QJsonObject r = value.toObject();
        const QString type = r.value(QStringLiteral("type")).toString();
        // Adds a type only when it differs from the one before, so a run of equal types gives one
        // entry. A type that came back later would be listed twice and fail the comparison.
        if (types.isEmpty() || types.last() != type)
            types << type;
        if (type == QLatin1String("FWIN")) {
            EXPECT_EQ(r.value(QStringLiteral("name")).toString(), QStringLiteral("Floatingwindows"));
            // The script gives the resource data as Base64 in JSON; decoded, the bytes are the
            // window's name in UTF-8.
            floating << QString::fromUtf8(QByteArray::fromBase64(r.value(QStringLiteral("data")).toString().toLatin1()));
        }
    }
    EXPECT_EQ(types, QStringList({"IPTC", "QTUD", "SKEY", "FWIN", "INCO", "INVI", "GRNS"}));
    EXPECT_EQ(floating, Win::WinFloatingWindowsNames);
    // The terms follow the order of the types above, for instance two FWIN for the two window
    // names and 241 INCO for the cell colours, which makes 489 in all.
    EXPECT_EQ(resources.size(), 1 + 2 + 1 + 2 + 241 + 241 + 1);

    resetStoredSettings();
    TembryPrefs().AMreadPrefsFile();
    EXPECT_EQ(Win::WinFloatingWindowsNames, QStringList({"Info", "Path"}));
    EXPECT_EQ(InfoListboxModul::EEinfocellColor[0], QColor(1, 2, 3));
    EXPECT_EQ(InfoListboxModul::EEinfocellColor[240], QColor(200, 100, 7));
    EXPECT_EQ(InfoListboxModul::EEInfovisible[17], 1);
    EXPECT_EQ(InfoListboxModul::QTLcode, 12);
    EXPECT_EQ(Masse::EglobalRenamerString, QStringLiteral("IMG_<n>"));
    EXPECT_EQ(Masse::eW1W, 812);
}

// Damage to the resource fork must cost only what is stored there. The data fork is still read,
// and the start does not count as a first one.
TEST_F(TembryPrefsTest, ADamagedResourceForkStartsWithTheDataForkAlone)
{
    setSomeSettings();
    Win::WinFloatingWindowsNames = {QStringLiteral("Info")};
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    const FolderItem file = TembryPrefs::prefsFile(false);
    QByteArray fork = file.resourceForkBytes();
    ASSERT_FALSE(fork.isEmpty());
    fork.truncate(fork.size() / 2);                 // the map is gone
    fork[4] = '\x7f';
    // Goes through the file item, so the sidecar around the fork stays well formed and only the
    // fork's own contents are damaged.
    ASSERT_EQ(file.setResourceForkBytes(fork), 0);

    resetStoredSettings();
    TembryPrefs().AMreadPrefsFile();
    EXPECT_FALSE(globalrunning::ISfirststartup);
    EXPECT_EQ(Masse::eW1W, 812);
    EXPECT_TRUE(Win::WinFloatingWindowsNames.isEmpty());

    // The next write replaces the damaged fork whole.
    Win::WinFloatingWindowsNames = {QStringLiteral("Path")};
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    resetStoredSettings();
    TembryPrefs().AMreadPrefsFile();
    EXPECT_EQ(Win::WinFloatingWindowsNames, QStringList{QStringLiteral("Path")});
}

}

TEST_F(TembryPrefsTest, TheInfoListsAreaOrderIsStandardForFreshOrBrokenPreferences)
{
    // Works out the order a user would see: it copies the header table and sorts it by the number
    // EEsorting holds for each header's area. The stable sort keeps headers with equal numbers in
    // table order, so the result is the same on each run.
    const auto headerOrder = [] {
        auto headers = InfoListboxModul::kInfoHeaders;
        std::stable_sort(headers.begin(), headers.end(), [](const auto& a, const auto& b) {
            return InfoListboxModul::EEsorting[a.area] < InfoListboxModul::EEsorting[b.area];
        });
        QStringList order;
        for (const auto& header : headers)
            order << QString::fromUtf8(header.text);
        return order;
    };
    const QStringList standard{"Standard", "EXIF Data", "IPTC Data", "Special", "Includes", "Path", "Volume", "Permissions"};
    std::array<int, 16> custom = InfoListboxModul::kStandardSorting;
    // Swapping the numbers of these two areas swaps their headers: "Volume" moves to the front and
    // "Standard" to seventh place.
    std::swap(custom[InfoListboxModul::kAreaVolume], custom[InfoListboxModul::kAreaInfo]);
    std::array<int, 16> shared = custom;
    // EXIF takes the number that Path has, so two areas claim one place. Since this starts from
    // the custom order, the case also shows that the user's swap is dropped and the full standard
    // order returns, not just the clash mended.
    shared[InfoListboxModul::kAreaExif] = shared[InfoListboxModul::kAreaPath];
    const struct {
        const char* name;
        std::optional<std::array<int, 16>> stored;     // none: no preferences file
        QStringList order;
    } cases[] = {
        {"first start", std::nullopt, standard},
        {"a user's order", custom, {"Volume", "EXIF Data", "IPTC Data", "Special", "Includes", "Path", "Standard", "Permissions"}},
        {"two areas on one base", shared, standard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_home->configHome() + QStringLiteral("/Ostrel Preferences")).removeRecursively();
        resetStoredSettings();
        if (c.stored) {
            InfoListboxModul::EEsorting = *c.stored;
            ASSERT_EQ(TembryPrefs().writePrefsFile(), 0);
            // Clears the order from the program, so what the read brings back can only come from
            // the file.
            resetStoredSettings();
        }
        TembryPrefs().AMreadPrefsFile();
        // The order is judged after both the read and the opening of the list, in the sequence
        // used here; the test does not tell which of the two restores the standard.
        InfoListboxModul::MInfoLIstboxOpen();
        EXPECT_EQ(headerOrder(), c.order);
    }
}
