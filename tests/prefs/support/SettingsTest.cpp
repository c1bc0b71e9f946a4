/*
 * Starts each test in a temporary home with the stored settings zeroed, and has a Python script
 * decode settings streams as a second opinion. The settings are static, so they outlive a test and
 * have to be reset in between. decodeWithScript() writes each stream to a work file, hands the
 * paths to runStreamScript() and parses one JSON array per output line.
 */
#include "SettingsTest.h"

#include "foundation/globalrunning.h"
#include "infolist/InfoListboxModul.h"
#include "metadata/MetaDataManager.h"
#include "prefs/PrefsAutosave.h"
#include "prefs/PrefsDataFork.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "windows/Win.h"

#include <QJsonDocument>

void resetStoredSettings()
{
    PrefsDataFork::decode({});                              // no bytes: every value gets its zero
    MetaDataManager::IptcStandardfile.clear();
    MetaDataManager::QTUDstandardfile.clear();
    InfoListboxModul::QTLcode = 0;
    // fill() keeps the number of entries and resets each one, where clear() leaves none.
    InfoListboxModul::EEinfocellColor.fill(QColor(0, 0, 0));
    InfoListboxModul::EEInfovisible.fill(0);
    Masse::EZoomHotkeystring.clear();
    Masse::EsearchfolderlistAlias.clear();
    Masse::EsearchfolderlistActivated.clear();
    Masse::Esearchfolderlist.clear();
    Masse::Esearchtypes.clear();
    Masse::Esearchcreators.clear();
    Masse::Esearchcreatorsnames.clear();
    Masse::EglobalRenamerString.clear();
    Win::WinFloatingWindowsNames.clear();
    Masse::EMakemoviepreviews = false;
    Masse::EMakepdfpreviews = false;
    Masse::Epdfpreviewpage = 0;
    Masse::LH.fill(0);
    Masse::EAppTabName.fill(QString());
    globalrunning::ISfirststartup = false;
}

void SettingsTest::SetUp()
{
    TempHomeTest::SetUp();
    resetStoredSettings();
}

void SettingsTest::TearDown()
{
    // A start the test ran writes no later test's settings into that test's home.
    PrefsAutosave::shared().stop();
    TempHomeTest::TearDown();
}

QByteArray SettingsTest::runStreamScript(const QStringList& arguments)
{
    const QString script = Fixtures::sourceDir() + QStringLiteral("/tests/prefs/support/prefs_stream.py");
    const Fixtures::ToolResult result =
        Fixtures::runTool(QStringLiteral("python3"), QStringList{script} + arguments);
    // A failed run is recorded but does not stop the test; the caller still gets the output.
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    return result.out;
}

QList<QJsonArray> SettingsTest::decodeWithScript(const QList<QByteArray>& streams)
{
    QStringList arguments{QStringLiteral("decode")};
    for (qsizetype i = 0; i < streams.size(); ++i) {
        // File names restart at stream0.bin on every call within a test.
        arguments << workPath(QStringLiteral("stream%1.bin").arg(i));
        EXPECT_TRUE(Fixtures::writeFile(arguments.last(), streams[i]));
    }
    QList<QJsonArray> out;
    // A closing newline leaves an empty last piece, which must not count as a stream.
    for (const QByteArray& line : runStreamScript(arguments).split('\n'))
        if (!line.isEmpty())
            out << QJsonDocument::fromJson(line).array();
    // Callers index the result by stream, so the counts have to agree.
    EXPECT_EQ(out.size(), streams.size());
    return out;
}
