#pragma once

#include <QByteArray>

#include <sys/types.h>

// Moving an item to another name on its file system with its bookkeeping: its sidecar and its
// folder's .hidden line go along, or nothing moves, and nothing is ever replaced. A move that
// carries bookkeeping is journalled while under way (in the shared journal, when there is
// one), so a start after a kill finishes it or takes it back.
namespace ItemMoves {

// What one look at an item saw, handed to the move that follows it.
struct Look {
    dev_t device = 0;
    ino_t inode = 0;
    bool folder = false;
};
// 0, or the result code (-43 for nothing there); links are not followed.
int look(const QByteArray& path, Look& found);

// 0, -48 when to is taken, -37 when "._" + the new name would be too long for the sidecar, or
// the result code of what failed. item: a look at from just taken, when the caller has one.
int move(const QByteArray& from, const QByteArray& to);
int move(const QByteArray& from, const QByteArray& to, const Look& item);

// The same through a fresh temporary name beside from, for a new name the file system takes
// for the old one (a case-only change on a case-folding file system). The whole road is one
// record: a start after a kill at any moment finds the item under its old name or its new one,
// never under the temporary one.
int moveThroughTemporary(const QByteArray& from, const QByteArray& to);

// Both paths name one directory entry's file, aliases not followed: on a case-folding file
// system a name differing only in letter case is the item itself.
bool sameEntry(const QByteArray& a, const QByteArray& b);

}
