/*
 * Points process-wide state at a temporary home for one test and resets it afterwards. SetUp runs
 * the base first because the application folder's path is built on its work path; TearDown runs
 * the base last, after the overrides are cleared.
 */
#include "foundation/support/LoggingFixture.h"

#include "foundation/ApplicationFolder.h"
#include "foundation/globalrunning.h"
#include "platform/DebugConsole.h"
#include "settings/AppVersion.h"
#include "settings/Masse.h"

#include <QDir>

void LoggingFixture::SetUp()
{
    TempHomeTest::SetUp();
    QDir().mkpath(appFolder());
    ApplicationFolder::setPathForTesting(appFolder());
    // Has to be read before the next line replaces the default.
    m_savedLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DebugConsole::setSinkForTesting([this](const QString& line) { m_console.append(line); });
    setDebugFolder(false);
    setVersion(QStringLiteral("Released"), QStringLiteral("0"));
}

void LoggingFixture::TearDown()
{
    // The sink captures this fixture, so it must go before the fixture is destroyed.
    DebugConsole::setSinkForTesting({});
    ApplicationFolder::setPathForTesting(QString());
    QLocale::setDefault(m_savedLocale);
    Masse::Debugversion = false;
    setVersion(QString(), QString());
    TempHomeTest::TearDown();
}

QString LoggingFixture::appFolder() const
{
    return workPath(QStringLiteral("Application"));
}

QString LoggingFixture::appFile(const QString& name) const
{
    return appFolder() + QLatin1Char('/') + name;
}

void LoggingFixture::setDebugFolder(bool on)
{
    // The folder a user makes beside the application; the start-time flag stays off.
    Masse::Debugversion = false;
    const QString folder = appFile(QStringLiteral("Debug"));
    if (on)
        QDir().mkpath(folder);
    else
        QDir(folder).removeRecursively();
    // Comes after the folder has been made or removed, so a later look sees the new state.
    globalrunning::forgetDebugItemLook();
}

void LoggingFixture::setVersion(const QString& stage, const QString& prereleaseLevel)
{
    AppVersion::DevStage = stage;
    AppVersion::PrereleaseVersionLevel = prereleaseLevel;
}
