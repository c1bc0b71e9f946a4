#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// The build id a linker writes into an ELF program or library: a GNU note (name "GNU", type 3)
// in a PT_NOTE segment, or, where a file has no program headers, in a SHT_NOTE section.
//   header: "\x7fELF", class (1: 32-bit, 2: 64-bit), byte order (1: little, 2: big), then the
//   offsets and counts of the program and section header tables
//   note: name size, descriptor size, type (32 bits each), the name and the descriptor, each
//   padded to 4 bytes (8 in a segment or section aligned to 8)
// Only the bytes the tables point at are read, so a large program costs a few small reads.
namespace ElfBuildId {

// Up to length bytes of the file from offset; fewer (or none) past its end.
using ReadAt = std::function<QByteArray(qint64 offset, qint64 length)>;

inline constexpr qsizetype kMagicSize = 4;
bool isElf(QByteArrayView head);

// 0 with the id's bytes; kResourceNotFound for a whole ELF file without a build id;
// kDamagedFork when a table or note points outside the file or does not fit its own sizes.
// id is empty unless the answer is 0.
int decode(const ReadAt& readAt, qint64 fileSize, QByteArray& id);
// The same over a file's bytes in memory.
int decode(QByteArrayView file, QByteArray& id);

}
