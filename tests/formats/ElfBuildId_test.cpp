/*
 * Checks ElfBuildId::decode on ELF images made in memory and on programs linked by gcc.
 * elfWithNotes lays out a header, one table entry and the notes, so a case can vary word size,
 * byte order, alignment and whether a segment or a section leads to the notes. The in-memory cases
 * hand decode all the bytes at once. The compiled programs go through its callback form, which
 * asks for ranges, and the id printed by readelf is the expected answer.
 */
#include "formats/ElfBuildId.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The size fields of a note are taken from name.size() and desc.size(), so a name given without
// its NUL would produce a wrong name size.
struct ElfNote {
    QByteArray name;                 // with its NUL
    quint32 type;
    QByteArray desc;
};

// An ELF file of one note area: a PT_NOTE segment, or (for a relocatable file, which has no
// program headers) a SHT_NOTE section; notes padded to align.
QByteArray elfWithNotes(bool is64, bool bigEndian, bool asSection, int align, const QList<ElfNote>& notes)
{
    // Both the put helper and the final header write to out. The note loop borrows it as scratch
    // space for the three size and type words, so the notes must be finished before the header is
    // begun.
    QByteArray out;
    const auto put = [&](quint64 v, int width) {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (bigEndian ? width - 1 - i : i);
            out += char((v >> shift) & 0xFF);
        }
    };
    const int word = is64 ? 8 : 4;
    const int headerSize = is64 ? 64 : 52;
    const int entrySize = asSection ? (is64 ? 64 : 40) : (is64 ? 56 : 32);
    // The single table entry follows the header and the notes follow the entry: 64 + 56 = 120 for
    // a 64-bit segment, 52 + 40 = 92 for a 32-bit section.
    const int notesAt = headerSize + entrySize;
    QByteArray body;
    for (const ElfNote& n : notes) {
        QByteArray one;
        // Padding counts from the start of the note, its 12 header bytes included. A 7-byte name
        // ends at 19 and is filled to 20 for align 4, but to 24 for align 8. The outer modulo
        // makes the fill 0 when the size already fits.
        const auto pad = [align](QByteArray& b) { b += QByteArray((align - b.size() % align) % align, '\0'); };
        out.clear();
        put(quint64(n.name.size()), 4);
        put(quint64(n.desc.size()), 4);
        put(n.type, 4);
        one = out + n.name;
        pad(one);
        one += n.desc;
        pad(one);
        body += one;
    }
    // The literal is split after \x7f because the E of ELF is a hex digit and would be read as
    // part of the escape. The identification comes to 4 + 3 + 9 = 16 bytes.
    out = QByteArray("\x7f" "ELF") + char(is64 ? 2 : 1) + char(bigEndian ? 2 : 1) + char(1) + QByteArray(9, '\0');
    put(asSection ? 1 : 2, 2);                                  // relocatable or executable
    put(asSection ? 0 : 62, 2);
    put(1, 4);
    put(0, word);                                               // entry
    // Just one of the two table offsets is set, and the entry sizes and counts below follow the
    // same choice, so a section file offers no segment to find the notes by.
    put(asSection ? 0 : quint64(headerSize), word);             // program headers
    put(asSection ? quint64(headerSize) : 0, word);             // section headers
    put(0, 4);
    put(quint64(headerSize), 2);
    put(asSection ? 0 : quint64(entrySize), 2);
    put(asSection ? 0 : 1, 2);
    put(asSection ? quint64(entrySize) : 0, 2);
    put(asSection ? 1 : 0, 2);
    put(0, 2);
    if (asSection) {
        put(0, 4);                                              // name
        put(7, 4);                                              // SHT_NOTE
        put(0, word);
        put(0, word);
        put(quint64(notesAt), word);
        put(quint64(body.size()), word);
        put(0, 4);
        put(0, 4);
        put(quint64(align), word);
        put(0, word);
    } else if (is64) {
        put(4, 4);                                              // PT_NOTE
        // The 64-bit program header holds its flags here, right after the type; the 32-bit form
        // below has them after the two sizes. Swapping the order would shift the offset field.
        put(4, 4);
        put(quint64(notesAt), 8);
        put(0, 8);
        put(0, 8);
        put(quint64(body.size()), 8);
        put(quint64(body.size()), 8);
        put(quint64(align), 8);
    } else {
        put(4, 4);
        put(quint64(notesAt), 4);
        put(0, 4);
        put(0, 4);
        put(quint64(body.size()), 4);
        put(quint64(body.size()), 4);
        put(4, 4);
        put(quint64(align), 4);
    }
    return out + body;
}

const QByteArray kGnuOwner("GNU", 4);
const QByteArray kBuildId = QByteArray::fromHex("00112233445566778899aabbccddeeff01234567");

TEST(ElfBuildId, FindsTheGnuNoteInEveryLayout)
{
    const ElfNote abiTag{kGnuOwner, 1, QByteArray::fromHex("00000000030000000200000000000000")};
    const ElfNote property{kGnuOwner, 5, QByteArray(16, '\x01')};
    // Same type number as a build id but another owner, so a reader that matches on type alone
    // would return these 20 bytes.
    const ElfNote otherOwner{QByteArray("Ostrel", 7), 3, QByteArray(20, '\x02')};
    const ElfNote buildId{kGnuOwner, 3, kBuildId};
    const struct {
        const char* name;
        QByteArray file;
        int code;
        QByteArray id;
    } cases[] = {
        {"64-bit little-endian segment", elfWithNotes(true, false, false, 4, {buildId}), 0, kBuildId},
        {"32-bit big-endian after the ABI tag", elfWithNotes(false, true, false, 4, {abiTag, buildId}), 0, kBuildId},
        {"segment aligned to 8", elfWithNotes(true, false, false, 8, {otherOwner, property, buildId}), 0, kBuildId},
        {"another owner's type 3 is no build id", elfWithNotes(true, false, false, 4, {otherOwner}),
         ResultCodes::kResourceNotFound, {}},
        {"only a section, 32-bit", elfWithNotes(false, false, true, 4, {abiTag, buildId}), 0, kBuildId},
        {"only a section, 64-bit big-endian", elfWithNotes(true, true, true, 4, {buildId}), 0, kBuildId},
        {"no notes at all", elfWithNotes(true, false, false, 4, {}), ResultCodes::kResourceNotFound, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases without a build id expect an empty id, so decode has to clear what the caller
        // passed in and not just return the code.
        QByteArray id = "stale";
        EXPECT_EQ(ElfBuildId::decode(QByteArrayView(c.file), id), c.code);
        EXPECT_EQ(id.toHex(), c.id.toHex());
    }
}

// gtest names the suite after the fixture class, so the empty subclass gives this test a suite
// name of its own.
class ElfBuildIdOfCompiledPrograms : public TempHomeTest {};

// gcc links programs with an id we choose and with none; readelf says what it wrote, and the
// reader is given only the byte ranges it asks for.
TEST_F(ElfBuildIdOfCompiledPrograms, ReadsTheIdTheLinkerWrote)
{
    if (!Fixtures::hasTool("gcc") || !Fixtures::hasTool("readelf"))
        GTEST_SKIP() << "gcc or readelf is not installed";
    const QString source = workPath("main.c");
    ASSERT_TRUE(Fixtures::writeFile(source, "int main(void) { return 0; }\n"));
    const struct {
        const char* name;
        const char* option;
        int code;
    } cases[] = {
        {"chosen id", "-Wl,--build-id=0x0123456789abcdef0123456789abcdef01234567", 0},
        {"sha1 id", "-Wl,--build-id=sha1", 0},
        {"no id", "-Wl,--build-id=none", ResultCodes::kResourceNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = workPath(QString::fromLatin1(c.name).replace(' ', '-'));
        const Fixtures::ToolResult built = Fixtures::runTool("gcc", {source, "-o", program, c.option});
        ASSERT_EQ(built.exitCode, 0) << built.err.constData();
        const Fixtures::ToolResult notes = Fixtures::runTool("readelf", {"-n", program});
        ASSERT_EQ(notes.exitCode, 0);
        const QRegularExpressionMatch seen =
            QRegularExpression("Build ID: ([0-9a-f]+)").match(QString::fromLatin1(notes.out));
        const QByteArray file = Fixtures::readFile(program);
        qint64 largestRead = 0;
        // Behaves like a file read: a range that crosses the end comes back shorter, and one that
        // starts past it comes back empty. The length recorded is the one asked for, not the one
        // delivered.
        const ElfBuildId::ReadAt readAt = [&](qint64 offset, qint64 length) {
            largestRead = std::max(largestRead, length);
            return offset < file.size() ? file.mid(offset, length) : QByteArray();
        };
        QByteArray id;
        EXPECT_EQ(ElfBuildId::decode(readAt, file.size(), id), c.code);
        // With --build-id=none the pattern finds nothing in readelf's output, and the id must then
        // be empty too.
        EXPECT_EQ(QString::fromLatin1(id.toHex()), seen.hasMatch() ? seen.captured(1) : QString());
        EXPECT_LT(largestRead, file.size() / 2);       // never the whole program at once
    }
}

}
