#pragma once

#include <QByteArray>
#include <QMimeType>
#include <QString>

#include <cstdint>

class FolderItem;

// Which items are applications and which folders are packages, and where a name's extension
// starts: the desktop's answers to what the program asks about items. An application is a
// `.desktop` launcher entry, an executable program file or a Mac application bundle; a
// package is a folder the user sees as one item (a Mac bundle).
namespace ItemKinds {

inline constexpr std::uint32_t kIsPackage = 2;
inline constexpr std::uint32_t kIsApplication = 4;

// kIsPackage and kIsApplication as they apply; 0 for a missing item.
std::uint32_t flagsOf(const FolderItem& item);
// The index (UTF-16 code units) of the extension's first character behind the last dot; -1
// when the name has none (no dot, or only a leading dot as in ".profile", or a final dot).
int extensionIndex(const QString& name);
// What the MIME database looks at of a file's content, at most: a reader that hands its first
// bytes on reads this many (or the whole file when it is shorter).
inline constexpr qint64 kSniffedBytes = 16384;

// An item's kind, the one rule of the program: the content type the desktop's MIME database
// gives the file at path, by its name where the name decides, else by its first bytes; folders,
// devices, FIFOs and sockets by their inode type; a link answers for its target. The same
// answer as QMimeDatabase::mimeTypeForFile, with a file opened only when its content is asked
// for, once and non-blocking. Any thread may ask.
QMimeType contentTypeOf(const QString& path);
QMimeType contentTypeOf(const FolderItem& item);                 // by the path's bytes
// The same with the file's first bytes as the caller read them: the file is not opened again.
QMimeType contentTypeOf(const QString& path, const QByteArray& head);
QMimeType contentTypeOf(const FolderItem& item, const QByteArray& head);
// The file's first bytes (at most kSniffedBytes; empty for what is no plain file or does not
// open), from the look the item carries when it has one: every reader of one look that judges
// the file by its content shares one read of them.
QByteArray firstBytes(const FolderItem& item);
// Called first thing in main, before any thread: asking the kind of a file, Qt builds a regular
// expression for each wildcard name pattern of the database, every time, and compiles each to
// machine code; plainly compiled they cost far less, and the program matches no expression of
// its own. An environment that sets QT_ENABLE_REGEXP_JIT itself is left to decide.
void setUpProcess();

}
