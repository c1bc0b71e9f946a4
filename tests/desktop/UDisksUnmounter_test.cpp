/*
 * Runs UDisksUnmounter against a fake disk service on a private D-Bus session bus, so no real
 * volume is involved. The fixture opens two connections to that bus, one for the service and one
 * for the unmounter under test. The unmounter's calls arrive in handleMessage(), which lists the
 * devices, gives the mount points of one and notes each unmount request before answering it. A
 * test calls startService() first if it wants answers; without that call the bus has no such
 * service.
 */
#include "desktop/UDisksUnmounter.h"

#include "formats/ResultCodes.h"

#include "support/Fixtures.h"
#include "support/Serving.h"
#include "support/TempHome.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

// A file system's mount points as the disk service sends them: "aay".
struct MountPoints {
    QList<QByteArray> points;
};
Q_DECLARE_METATYPE(MountPoints)

QDBusArgument& operator<<(QDBusArgument& argument, const MountPoints& value)
{
    // Naming the element type gives the array its signature even when there are no points to
    // write.
    argument.beginArray(QMetaType::fromType<QByteArray>());
    for (const QByteArray& point : value.points)
        argument << point;
    argument.endArray();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MountPoints& value)
{
    argument.beginArray();
    while (!argument.atEnd()) {
        QByteArray point;
        argument >> point;
        value.points << point;
    }
    argument.endArray();
    return argument;
}

namespace {

const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");

// Stands in for the disk service: two block devices, one of them with a file system mounted
// at /media/card, and the answer it gives to an unmount.
class FakeDiskService : public QDBusVirtualObject {
public:
    QStringList unmounted;
    QString unmountError;   // "" answers success

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        if (member == "GetBlockDevices") {
            const QList<QDBusObjectPath> devices{QDBusObjectPath(kRoot + "/block_devices/loop0"),
                                                 QDBusObjectPath(kRoot + "/block_devices/sdb1")};
            return connection.send(message.createReply(QVariant::fromValue(devices)));
        }
        if (member == "Get") {
            // loop0 comes first in the device list and answers with an error, so the unmounter has
            // to go on to the next device instead of giving up.
            if (!message.path().endsWith("sdb1"))
                return connection.send(message.createErrorReply("org.freedesktop.DBus.Error.InvalidArgs", "no such interface"));
            // With its closing NUL, as the service writes it.
            const MountPoints points{{QByteArray("/media/card", 12)}};
            // A property is returned inside a variant, hence the extra wrapping. The 12 bytes are
            // the 11 characters of /media/card and the NUL, which must not keep the path from
            // matching.
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(points)))));
        }
        if (member == "Unmount") {
            // Noted before the answer is chosen, so refused requests are counted too.
            unmounted << message.path();
            if (!unmountError.isEmpty())
                return connection.send(message.createErrorReply(unmountError, "refused"));
            return connection.send(message.createReply());
        }
        // Leaves any other call to Qt, which answers that it is unknown.
        return false;
    }
};

class UDisksUnmounterTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        if (!Fixtures::hasTool("dbus-run-session"))
            GTEST_SKIP() << "dbus-run-session is missing (Debian package dbus)";
        // Qt can only send these types over the bus once they are registered.
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        qDBusRegisterMetaType<MountPoints>();
        m_bus = std::make_unique<Serving::PrivateSessionBus>();
        ASSERT_FALSE(m_bus->address().isEmpty());
        m_serviceBus = QDBusConnection::connectToBus(m_bus->address(), "disks-service");
        m_clientBus = QDBusConnection::connectToBus(m_bus->address(), "disks-client");
        ASSERT_TRUE(m_serviceBus.isConnected());
        ASSERT_TRUE(m_clientBus.isConnected());
    }

    void TearDown() override
    {
        // Both connections are closed by name before the bus they use goes away.
        QDBusConnection::disconnectFromBus("disks-service");
        QDBusConnection::disconnectFromBus("disks-client");
        m_bus.reset();
        TempHomeTest::TearDown();
    }

    void startService()
    {
        // SubPath sends calls for every path below kRoot to this one object, so it plays the
        // manager and both devices. The name is claimed only afterwards, so whoever finds the
        // service also finds its objects.
        ASSERT_TRUE(m_serviceBus.registerVirtualObject(kRoot, &m_service, QDBusConnection::SubPath));
        ASSERT_TRUE(m_serviceBus.registerService(UDisksUnmounter::kService));
    }

    std::unique_ptr<Serving::PrivateSessionBus> m_bus;
    QDBusConnection m_serviceBus{QString()};
    QDBusConnection m_clientBus{QString()};
    FakeDiskService m_service;
};

}

TEST_F(UDisksUnmounterTest, TheDeviceHoldingTheMountPointIsAsked)
{
    startService();
    UDisksUnmounter unmounter(m_clientBus);
    EXPECT_EQ(unmounter.unmount("/media/card"), 0);
    EXPECT_EQ(m_service.unmounted, QStringList{kRoot + "/block_devices/sdb1"});

    const struct {
        const char* error;
        int code;
    } refusals[] = {
        {"org.freedesktop.UDisks2.Error.DeviceBusy", ResultCodes::kFileBusy},
        {"org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain", ResultCodes::kAccessDenied},
        {"org.freedesktop.UDisks2.Error.Failed", ResultCodes::kIOError},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.error);
        m_service.unmountError = refusal.error;
        EXPECT_EQ(unmounter.unmount("/media/card"), refusal.code);
    }
    EXPECT_EQ(unmounter.unmount("/media/other"), ResultCodes::kFileNotFound);
    // One success and three refusals make four. The request for /media/other adds none, because no
    // device holds that mount point.
    EXPECT_EQ(m_service.unmounted.size(), 4);
}

TEST_F(UDisksUnmounterTest, NoDiskServiceIsNeverSuccess)
{
    UDisksUnmounter unmounter(m_clientBus);
    // startService() is not called here, so the bus works but nobody owns the service's name.
    EXPECT_EQ(unmounter.unmount("/media/card"), ResultCodes::kUnimplemented);
    // No connection was ever opened under this name, so here even the bus is absent.
    UDisksUnmounter unconnected(QDBusConnection("never-connected"));
    EXPECT_EQ(unconnected.unmount("/media/card"), ResultCodes::kUnimplemented);
}
