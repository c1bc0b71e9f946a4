/*
 * Checks that requests to show files reach a file manager over D-Bus, and that the launcher opens
 * folders when there is none. The fixture starts a private session bus and connects to it twice,
 * once for the fake service and once for the object under test. The fake service and the fake
 * launcher each keep a record, and the tests compare those records with the paths they passed in.
 * The service joins the bus in startFileManager(), so a test that leaves out that call runs
 * without a file manager.
 */
#include "desktop/BusFileManager.h"
#include "desktop/FakeLauncher.h"

#include "support/QtPrinting.h"
#include "support/Serving.h"
#include "support/TempHome.h"

#include <QDBusConnection>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Stands in for a file manager on the bus and keeps what it was asked.
class FakeFileManagerService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    struct Call {
        QString method;
        QStringList uris;
        QString startupId;
    };
    // In order of arrival. QtDBus runs the slots from the event loop of this object's thread, so a
    // test has to wait before it reads the list.
    QList<Call> calls;

public slots:
    // QtDBus matches a call by the slot's name and parameter types: a string list and a string.
    // Changing them here would leave the call without a slot.
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        calls.append({QStringLiteral("ShowItems"), uris, startupId});
    }
    void ShowFolders(const QStringList& uris, const QString& startupId)
    {
        calls.append({QStringLiteral("ShowFolders"), uris, startupId});
    }
    void ShowItemProperties(const QStringList& uris, const QString& startupId)
    {
        calls.append({QStringLiteral("ShowItemProperties"), uris, startupId});
    }
};

class BusFileManagerTest : public TempHomeTest {
protected:
    // A skip or a failed assertion leaves this method early, and TearDown() still runs then.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        if (!Fixtures::hasTool(QStringLiteral("dbus-run-session")))
            GTEST_SKIP() << "dbus-run-session is missing (Debian package dbus)";
        m_bus = std::make_unique<Serving::PrivateSessionBus>();
        ASSERT_FALSE(m_bus->address().isEmpty());
        // Connection names are shared by the whole process, and connecting under a name in use
        // returns the existing connection. TearDown() therefore has to release these same two
        // names.
        m_serviceBus = QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("fm-service"));
        m_clientBus = QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("fm-client"));
        ASSERT_TRUE(m_serviceBus.isConnected());
        ASSERT_TRUE(m_clientBus.isConnected());
        // The blank, the # and the % must be escaped in a URI; a bare # would start a fragment and
        // cut the path short.
        m_picture = workPath(QStringLiteral("Shoot 1/IMG #1 100%.jpg"));
        m_other = workPath(QStringLiteral("Shoot 2/notes.txt"));
        ASSERT_TRUE(Fixtures::writeFile(m_picture, "x"));
        ASSERT_TRUE(Fixtures::writeFile(m_other, "x"));
    }

    // Releases the names so that the next test connects to its own new bus. After a skipped
    // SetUp() m_bus is still null, and reset() does nothing.
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("fm-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fm-client"));
        m_bus.reset();
        TempHomeTest::TearDown();
    }

    void startFileManager()
    {
        // The object goes first, so that whoever sees the service name can already reach it.
        ASSERT_TRUE(m_serviceBus.registerObject(BusFileManager::kPath, &m_service,
                                                QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_serviceBus.registerService(BusFileManager::kService));
    }

    // Turns "IMG #1 100%.jpg" into "IMG%20%231%20100%25.jpg".
    static QString uri(const QString& path)
    {
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }

    std::unique_ptr<Serving::PrivateSessionBus> m_bus;
    // QDBusConnection has no default constructor, so both start unconnected until SetUp() assigns
    // them.
    QDBusConnection m_serviceBus{QString()};
    QDBusConnection m_clientBus{QString()};
    FakeFileManagerService m_service;
    FakeLauncher m_launcher;
    QString m_picture, m_other;
};

TEST_F(BusFileManagerTest, AsksTheFileManagerOnTheBus)
{
    startFileManager();
    BusFileManager fileManager(m_clientBus, &m_launcher);
    ASSERT_TRUE(fileManager.hasFileManager());

    const QString folder = workPath(QStringLiteral("Shoot 1"));
    const struct {
        const char* method;
        int (BusFileManager::*call)(const QStringList&);
        QStringList paths;
    } cases[] = {
        {"ShowItems", &BusFileManager::showItems, {m_picture, m_other}},
        {"ShowItemProperties", &BusFileManager::showItemProperties, {m_picture}},
        {"ShowFolders", &BusFileManager::showFolders, {folder}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // Clears the row before, so that the count below belongs to this call.
        m_service.calls.clear();
        EXPECT_EQ((fileManager.*c.call)(c.paths), 0);
        // The slot runs when this thread's event loop does, so the record may still be empty when
        // the call returns.
        ASSERT_TRUE(Serving::waitUntil([&] { return !m_service.calls.isEmpty(); }));
        // Two files in different folders still travel in one call, as the first row shows.
        ASSERT_EQ(m_service.calls.size(), 1);
        EXPECT_EQ(m_service.calls.first().method, QString::fromLatin1(c.method));
        QStringList expected;
        for (const QString& path : c.paths)
            expected.append(uri(path));
        EXPECT_EQ(m_service.calls.first().uris, expected);
        // Every URI names the file it came from, characters that URIs reserve included.
        for (qsizetype i = 0; i < c.paths.size(); ++i)
            EXPECT_EQ(QUrl(m_service.calls.first().uris.value(i)).toLocalFile(), c.paths.at(i));
    }
    EXPECT_TRUE(m_launcher.opened.isEmpty());
}

TEST_F(BusFileManagerTest, WithoutAFileManagerTheFolderOpens)
{
    BusFileManager fileManager(m_clientBus, &m_launcher);
    ASSERT_FALSE(fileManager.hasFileManager());

    const QString first = workPath(QStringLiteral("Shoot 1"));
    const QString second = workPath(QStringLiteral("Shoot 2"));
    EXPECT_EQ(fileManager.showItems({m_picture, m_other}), 0);
    // Each file opens the folder it lies in, in the order of the paths.
    EXPECT_EQ(m_launcher.opened, (QStringList{first, second}));

    m_launcher.opened.clear();
    EXPECT_EQ(fileManager.showItemProperties({m_picture}), 0);
    EXPECT_EQ(m_launcher.opened, QStringList{first});

    m_launcher.opened.clear();
    EXPECT_EQ(fileManager.showFolders({second}), 0);
    // A folder is opened itself, not the folder above it.
    EXPECT_EQ(m_launcher.opened, QStringList{second});

    // The launcher's failure has to reach the caller unchanged.
    m_launcher.openResult = Launcher::kNoTool;
    EXPECT_EQ(fileManager.showItems({m_picture}), Launcher::kNoTool);
    EXPECT_TRUE(m_service.calls.isEmpty());
}

TEST_F(BusFileManagerTest, NoBusAtAllFallsBackToo)
{
    // Nothing was ever connected under this name, so the connection is dead although the fixture's
    // bus is running.
    BusFileManager fileManager(QDBusConnection(QStringLiteral("never-connected")), &m_launcher);
    EXPECT_FALSE(fileManager.hasFileManager());
    EXPECT_EQ(fileManager.showItems({m_picture}), 0);
    EXPECT_EQ(m_launcher.opened, QStringList{workPath(QStringLiteral("Shoot 1"))});
}

}

#include "BusFileManager_test.moc"
