#pragma once

#include <QByteArray>

#include <functional>

// A small file of the program's own (settings, lists) written whole through the one way a file's
// data are replaced (FileReplacement): one that is there keeps everything it has besides its
// data, a symbolic link stays and its target is written; one that is not there is made, also at
// the far end of a link that leads nowhere yet.
namespace FileUpdate {

// Larger files are not read; their update is refused.
inline constexpr qint64 kLargestFile = qint64(16) << 20;

// The file's data become bytes. 0 or the result code of what failed; the old file stays then.
int write(const QByteArray& path, const QByteArray& bytes);

// A read, change and write that copies of the program running at once make one after the other,
// under a lock on a file beside it that no replacement takes away: what one adds the other reads.
// change gets the file's data (empty and exists false when there is none) and gives the new
// data; it answers 0, or a result code that leaves the file as it is and is answered.
using Change = std::function<int(const QByteArray& old, bool exists, QByteArray& next)>;
int update(const QByteArray& path, const Change& change);

}
