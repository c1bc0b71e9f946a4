/*
 * Finds the UDisks2 object behind a mount point and asks it to unmount. The manager lists the
 * block devices, each device's MountPoints property is read in turn until one matches, and that
 * device receives the Unmount call. D-Bus errors from the listing and from the unmount pass
 * through one table to become result codes.
 */
#include "desktop/UDisksUnmounter.h"

#include "formats/ResultCodes.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

namespace {

const QString kManagerPath = QStringLiteral("/org/freedesktop/UDisks2/Manager");
const QString kManager = QStringLiteral("org.freedesktop.UDisks2.Manager");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Applies to each single call; one unmount makes a call for the list, one for each device examined
// and one for the unmount itself.
constexpr int kTimeoutMs = 30000;

// An error matches by the end of its name, so a row covers the same error under different
// prefixes.
struct ErrorRow {
    const char* nameEnd;
    int code;
};

// ".NotAuthorized" is not the end of "Error.NotAuthorizedCanObtain", so the longer names need rows
// of their own.
constexpr ErrorRow kErrors[] = {
    {".DeviceBusy", ResultCodes::kFileBusy},
    {".NotAuthorized", ResultCodes::kAccessDenied},
    {".NotAuthorizedCanObtain", ResultCodes::kAccessDenied},
    {".NotAuthorizedDismissed", ResultCodes::kAccessDenied},
    {".NotMounted", ResultCodes::kFileNotFound},
    {".ServiceUnknown", ResultCodes::kUnimplemented},
    {".NameHasNoOwner", ResultCodes::kUnimplemented},
};

QList<QByteArray> byteArrays(const QVariant& value)
{
    QList<QByteArray> list;
    // Properties.Get answers with a variant around the value, so one wrapper is taken off first.
    const QVariant inner = value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
    // A value that is already a plain list is returned as it is; only a still marshalled one is
    // read element by element below.
    if (!inner.canConvert<QDBusArgument>())
        return inner.value<QList<QByteArray>>();
    const QDBusArgument argument = inner.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QByteArray bytes;
        argument >> bytes;
        list << bytes;
    }
    argument.endArray();
    return list;
}

}

UDisksUnmounter::UDisksUnmounter(const QDBusConnection& connection)
    : m_connection(connection)
{
}

int UDisksUnmounter::codeOf(const QDBusError& error)
{
    const QString name = error.name();
    for (const ErrorRow& row : kErrors) {
        if (name.endsWith(QLatin1String(row.nameEnd)))
            return row.code;
    }
    // Names not in the table, a timeout among them, count as an input/output error.
    return ResultCodes::kIOError;
}

// An empty result comes with error set; on success error is left alone.
QString UDisksUnmounter::objectOf(const QByteArray& mountPoint, int& error) const
{
    QDBusMessage ask = QDBusMessage::createMethodCall(kService, kManagerPath, kManager, QStringLiteral("GetBlockDevices"));
    ask << QVariantMap();
    // BlockWithGui runs an event loop during the wait, so other code of the program can run before
    // the call returns.
    const QDBusMessage reply = m_connection.call(ask, QDBus::BlockWithGui, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        error = codeOf(QDBusError(reply));
        return {};
    }
    QList<QDBusObjectPath> devices;
    const QVariant answer = reply.arguments().value(0);
    if (answer.canConvert<QDBusArgument>())
        answer.value<QDBusArgument>() >> devices;
    else
        devices = answer.value<QList<QDBusObjectPath>>();
    // UDisks writes mount points as byte strings with their closing NUL.
    const QByteArray wanted = mountPoint + '\0';
    for (const QDBusObjectPath& device : devices) {
        QDBusMessage get = QDBusMessage::createMethodCall(kService, device.path(), kProperties, QStringLiteral("Get"));
        get << kFilesystem << QStringLiteral("MountPoints");
        const QDBusMessage points = m_connection.call(get, QDBus::BlockWithGui, kTimeoutMs);
        if (points.type() != QDBusMessage::ReplyMessage)
            continue;   // no file system on this device
        for (const QByteArray& point : byteArrays(points.arguments().value(0))) {
            // The comparison is byte for byte: "/media/usb" matches with or without the closing
            // NUL, but "/media/usb/" does not match "/media/usb".
            if (point == wanted || point == mountPoint)
                return device.path();
        }
    }
    error = ResultCodes::kFileNotFound;
    return {};
}

int UDisksUnmounter::unmount(const QByteArray& mountPoint)
{
    // Without a bus connection no call is tried, and the answer equals that for an absent service.
    if (!m_connection.isConnected())
        return ResultCodes::kUnimplemented;
    int error = 0;
    const QString device = objectOf(mountPoint, error);
    if (device.isEmpty())
        return error;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, device, kFilesystem, QStringLiteral("Unmount"));
    call << QVariantMap();
    const QDBusMessage reply = m_connection.call(call, QDBus::BlockWithGui, kTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage ? 0 : codeOf(QDBusError(reply));
}
