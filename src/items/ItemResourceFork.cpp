/*
 * Lets callers read and change the resources in one item's sidecar through an in-memory codec,
 * converting type codes and names between QString and Mac Roman bytes at the boundary. The fork is
 * decoded once on opening, edited in memory, and encoded into a freshly read sidecar on closing. A
 * process-wide set of paths, guarded by one mutex, records which items have a writable fork open.
 * The closed flag gates changes and the changed flag decides whether Close() writes.
 */
#include "items/ItemResourceFork.h"

#include "formats/MacRoman.h"
#include "formats/ResultCodes.h"
#include "items/Sidecar.h"

#include <QMutex>
#include <QSet>

#include <limits>

namespace {

// Held for every access to openPaths(), since forks may be opened, closed and asked about from
// different threads.
QMutex& openLock()
{
    static QMutex lock;
    return lock;
}

QSet<QByteArray>& openPaths()
{
    static QSet<QByteArray> paths;
    return paths;
}

// Codes and names are Mac Roman bytes on the Mac, and every byte has its character.
QByteArray bytesOf(const QString& text)
{
    return MacRoman::encode(text);
}

// Guards the casts to 16 bits: unchecked, ID 40000 would wrap to -25536 and reach a different
// resource.
bool fitsId(int id)
{
    return id >= std::numeric_limits<std::int16_t>::min() && id <= std::numeric_limits<std::int16_t>::max();
}

}

ItemResourceFork::ItemResourceFork(const QByteArray& itemPath, bool readOnly)
    : m_itemPath(itemPath)
{
    // A fork read only is closed from the start: nothing to write, nothing to announce.
    m_closed = readOnly;
    if (readOnly)
        return;
    QMutexLocker locker(&openLock());
    openPaths().insert(m_itemPath);
}

// A result code from this Close() is lost, so a caller that must know whether the write worked
// calls Close() itself first.
ItemResourceFork::~ItemResourceFork()
{
    Close();
}

std::unique_ptr<ItemResourceFork> ItemResourceFork::open(const QByteArray& itemPath, int* error)
{
    return decoded(itemPath, false, error);
}

std::unique_ptr<ItemResourceFork> ItemResourceFork::read(const QByteArray& itemPath, int* error)
{
    return decoded(itemPath, true, error);
}

// The fork object is built only after the sidecar has been read and decoded, so a failed open
// never marks the path as open. The error, when asked for, is set on success too, to 0.
std::unique_ptr<ItemResourceFork> ItemResourceFork::decoded(const QByteArray& itemPath, bool readOnly, int* error)
{
    MacMetadata metadata;
    int code = Sidecar::read(itemPath, metadata);
    ResourceForkCodec codec;
    if (code == 0 && metadata.sidecar().resourceFork().isEmpty())
        code = ResultCodes::kDamagedFork;          // no fork: nothing to open
    if (code == 0)
        code = ResourceForkCodec::decode(metadata.sidecar().resourceFork(), codec);
    if (error)
        *error = code;
    if (code != 0)
        return nullptr;
    std::unique_ptr<ItemResourceFork> fork(new ItemResourceFork(itemPath, readOnly));
    fork->m_codec = codec;
    return fork;
}

std::unique_ptr<ItemResourceFork> ItemResourceFork::create(const QByteArray& itemPath, int* error)
{
    // Refuse now rather than at Close(): a "._name" that is no sidecar must not be replaced.
    MacMetadata metadata;
    const int code = Sidecar::read(itemPath, metadata);
    if (error)
        *error = code;
    if (code != 0)
        return nullptr;
    std::unique_ptr<ItemResourceFork> fork(new ItemResourceFork(itemPath, false));
    // Marked changed at once, so Close() writes the fork even if no resource is ever added.
    fork->m_changed = true;
    return fork;
}

bool ItemResourceFork::isOpen(const QByteArray& itemPath)
{
    QMutexLocker locker(&openLock());
    return openPaths().contains(itemPath);
}

int ItemResourceFork::TypeCount() const
{
    return static_cast<int>(m_codec.types().size());
}

// The index runs over the same type list that TypeCount() measures.
QString ItemResourceFork::ResourceType(int index) const
{
    const QList<QByteArray> types = m_codec.types();
    return index >= 0 && index < types.size() ? MacRoman::decode(types[index]) : QString();
}

int ItemResourceFork::ResourceCount(const QString& type) const
{
    return m_codec.count(bytesOf(type));
}

QString ItemResourceFork::ResourceName(const QString& type, int index) const
{
    const ResourceForkCodec::Resource* resource = m_codec.at(bytesOf(type), index);
    return resource ? MacRoman::decode(resource->name) : QString();
}

// 0 stands for no such resource but is also a valid ID, so the answer alone does not prove one
// exists.
int ItemResourceFork::ResourceID(const QString& type, int index) const
{
    const ResourceForkCodec::Resource* resource = m_codec.at(bytesOf(type), index);
    return resource ? resource->id : 0;
}

// An existing resource without data also gives an empty array; hasResource() tells the two apart.
QByteArray ItemResourceFork::GetResource(const QString& type, int id) const
{
    const ResourceForkCodec::Resource* resource = fitsId(id) ? m_codec.byId(bytesOf(type), static_cast<std::int16_t>(id)) : nullptr;
    return resource ? resource->data : QByteArray();
}

QByteArray ItemResourceFork::GetNamedResource(const QString& type, const QString& name) const
{
    const ResourceForkCodec::Resource* resource = m_codec.byName(bytesOf(type), bytesOf(name));
    return resource ? resource->data : QByteArray();
}

bool ItemResourceFork::hasResource(const QString& type, int id) const
{
    return fitsId(id) && m_codec.byId(bytesOf(type), static_cast<std::int16_t>(id));
}

int ItemResourceFork::AddResource(const QByteArray& data, const QString& type, int id, const QString& name)
{
    if (m_closed)
        return ResultCodes::kWrongPermission;
    if (!fitsId(id))
        return ResultCodes::kParamErr;
    const int code = m_codec.add({bytesOf(type), static_cast<std::int16_t>(id), bytesOf(name), !name.isEmpty(), 0, data});
    // Once set, the flag stays set: a refused change after a successful one must not make Close()
    // skip the write.
    m_changed = m_changed || code == 0;
    return code;
}

int ItemResourceFork::ReplaceResource(const QByteArray& data, const QString& type, int id, const QString& name)
{
    if (m_closed)
        return ResultCodes::kWrongPermission;
    if (!fitsId(id))
        return ResultCodes::kParamErr;
    const int code = m_codec.replace({bytesOf(type), static_cast<std::int16_t>(id), bytesOf(name), !name.isEmpty(), 0, data});
    m_changed = m_changed || code == 0;
    return code;
}

int ItemResourceFork::RemoveResource(const QString& type, int id)
{
    if (m_closed)
        return ResultCodes::kWrongPermission;
    // No resource can have an ID outside 16 bits, so this is answered as not found, where adding
    // and replacing report a bad parameter.
    if (!fitsId(id))
        return ResultCodes::kResourceNotFound;
    const int code = m_codec.remove(bytesOf(type), static_cast<std::int16_t>(id));
    m_changed = m_changed || code == 0;
    return code;
}

// Encodes the fork whether or not anything changed. On failure sidecarBytes stays empty, yet the
// fork is closed all the same, and the destructor's Close() then does nothing.
int ItemResourceFork::CloseInto(QByteArray& sidecarBytes)
{
    sidecarBytes.clear();
    if (m_closed)
        return ResultCodes::kParamErr;
    m_closed = true;
    MacMetadata metadata;
    int code = Sidecar::read(m_itemPath, metadata);
    QByteArray fork;
    if (code == 0)
        code = m_codec.encode(fork);
    if (code == 0) {
        metadata.sidecar().setResourceFork(fork);
        sidecarBytes = metadata.sidecar().encode();
    }
    QMutexLocker locker(&openLock());
    openPaths().remove(m_itemPath);
    return code;
}

// Closing again returns 0 without writing, whatever the first call returned; a failed write is not
// tried a second time.
int ItemResourceFork::Close()
{
    if (m_closed)
        return 0;
    m_closed = true;
    int code = 0;
    if (m_changed) {
        // Read again: the rest of the sidecar may have changed while the fork was open.
        MacMetadata metadata;
        code = Sidecar::read(m_itemPath, metadata);
        QByteArray fork;
        if (code == 0)
            code = m_codec.encode(fork);
        if (code == 0) {
            metadata.sidecar().setResourceFork(fork);
            code = Sidecar::write(m_itemPath, metadata);
        }
    }
    // Locked only after the write, so isOpen() answers true until the sidecar has been dealt with,
    // and other forks do not wait on this one's disk work.
    QMutexLocker locker(&openLock());
    openPaths().remove(m_itemPath);
    return code;
}
