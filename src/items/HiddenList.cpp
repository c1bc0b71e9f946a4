#include "items/HiddenList.h"

#include "formats/ResultCodes.h"
#include "items/BinaryStream.h"
#include "items/ItemSnapshot.h"
#include "items/ItemStamp.h"
#include "items/TempFile.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HiddenList {

namespace {

// Lists of more folders than this are forgotten together; a listing needs one at a time.
constexpr qsizetype kCachedFolders = 64;

QByteArray listPath(const QByteArray& folderPath)
{
    return folderPath == "/" ? QByteArrayLiteral("/.hidden") : folderPath + "/.hidden";
}

int readLines(const QByteArray& folderPath, QList<QByteArray>& lines)
{
    lines.clear();
    QByteArray bytes;
    if (const int error = BinaryStream::readWhole(AT_FDCWD, listPath(folderPath), LLONG_MAX, bytes); error != 0)
        return error == ResultCodes::kFileNotFound ? 0 : error;
    lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return 0;
}

// The list is kept with the stamp of the file it was read from; any write to the file changes it.
struct CachedList {
    ItemStamp::Fields stamp;
    QSet<QByteArray> names;
};

QMutex cacheMutex;
QHash<QByteArray, CachedList> cache;

// A list changed in a batch: its lines in file order, those no longer listed left out when written.
struct PendingList {
    QList<QByteArray> lines;
    QSet<QByteArray> present;
    QSet<QByteArray> inLines;
    bool changed = false;
};

struct BatchState {
    int depth = 0;
    QHash<QByteArray, PendingList> lists;
};

thread_local BatchState batch;

// The folder's names, read again only when the file is no longer the one read; false when it
// cannot be read (no names then).
bool cachedNames(const QByteArray& folderPath, QSet<QByteArray>& names)
{
    names.clear();
    const ItemStamp::Fields stamp = ItemStamp::fieldsOf(listPath(folderPath), true);
    {
        QMutexLocker lock(&cacheMutex);
        const auto found = cache.constFind(folderPath);
        if (found != cache.cend() && found->stamp == stamp) {
            names = found->names;
            return true;
        }
    }
    if (!stamp.exists)
        return true;
    QList<QByteArray> lines;
    if (readLines(folderPath, lines) != 0)
        return false;
    CachedList entry;
    entry.names = QSet<QByteArray>(lines.cbegin(), lines.cend());
    // Stamped with what was seen before the read: a write in between makes the next look read again.
    entry.stamp = stamp;
    QMutexLocker lock(&cacheMutex);
    if (cache.size() >= kCachedFolders)
        cache.clear();
    cache.insert(folderPath, entry);
    names = entry.names;
    return true;
}

int writeLines(const QByteArray& folderPath, const QList<QByteArray>& lines)
{
    const ItemSnapshot::AfterWrite afterWrite;
    const QByteArray path = listPath(folderPath);
    if (lines.isEmpty())
        return ::unlink(path.constData()) == 0 || errno == ENOENT ? 0 : ResultCodes::fromErrno(errno);
    TempFile temp(path);
    if (const int error = temp.write(lines.join('\n') + '\n'); error != 0)
        return error;
    return temp.commit();
}

}

bool contains(const QByteArray& folderPath, const QByteArray& name)
{
    if (batch.depth > 0) {
        const auto pending = batch.lists.constFind(folderPath);
        if (pending != batch.lists.cend())
            return pending->present.contains(name);
    }
    QSet<QByteArray> listed;
    cachedNames(folderPath, listed);
    return listed.contains(name);
}

QSet<QByteArray> names(const QByteArray& folderPath)
{
    if (batch.depth > 0) {
        const auto pending = batch.lists.constFind(folderPath);
        if (pending != batch.lists.cend())
            return pending->present;
    }
    QSet<QByteArray> listed;
    cachedNames(folderPath, listed);
    return listed;
}

int set(const QByteArray& folderPath, const QByteArray& name, bool hidden)
{
    // A name with a line break cannot be listed; the Finder flag still hides it from us.
    if (name.contains('\n'))
        return 0;
    if (batch.depth > 0) {
        auto pending = batch.lists.find(folderPath);
        if (pending == batch.lists.end()) {
            // A list about to change is read from the disk, never from the cache.
            PendingList list;
            if (const int error = readLines(folderPath, list.lines); error != 0)
                return error;
            list.present = QSet<QByteArray>(list.lines.cbegin(), list.lines.cend());
            list.inLines = list.present;
            pending = batch.lists.insert(folderPath, list);
        }
        if (pending->present.contains(name) == hidden)
            return 0;
        if (hidden) {
            // Taken out earlier in the batch: its line is still there to be written.
            if (!pending->inLines.contains(name)) {
                pending->lines.append(name);
                pending->inLines.insert(name);
            }
            pending->present.insert(name);
        } else {
            pending->present.remove(name);
        }
        pending->changed = true;
        // The item is hidden or shown as far as the program is concerned.
        ItemSnapshot::invalidate(folderPath == "/" ? '/' + name : folderPath + '/' + name);
        return 0;
    }
    // The cache answers the usual case, a name that is already as asked, without a read; a
    // list that cannot be read is left to report why.
    if (QSet<QByteArray> listed; cachedNames(folderPath, listed) && listed.contains(name) == hidden)
        return 0;
    QList<QByteArray> lines;
    if (const int error = readLines(folderPath, lines); error != 0)
        return error;
    if (lines.contains(name) == hidden)
        return 0;
    if (hidden)
        lines.append(name);
    else
        lines.removeAll(name);
    return writeLines(folderPath, lines);
}

Batch::Batch() : m_outermost(batch.depth == 0)
{
    ++batch.depth;
}

Batch::~Batch()
{
    if (m_outermost)
        commit();
    --batch.depth;
}

int Batch::commit()
{
    if (!m_outermost)
        return 0;
    int result = 0;
    for (auto it = batch.lists.cbegin(); it != batch.lists.cend(); ++it) {
        if (!it->changed)
            continue;
        // A folder deleted in the batch took its list along.
        struct stat folder {};
        if (::stat(it.key().constData(), &folder) != 0 && errno == ENOENT)
            continue;
        QList<QByteArray> lines;
        for (const QByteArray& line : it->lines) {
            if (it->present.contains(line))
                lines.append(line);
        }
        if (const int error = writeLines(it.key(), lines); error != 0 && result == 0)
            result = error;
    }
    batch.lists.clear();
    return result;
}

}
