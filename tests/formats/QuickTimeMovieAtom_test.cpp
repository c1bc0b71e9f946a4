#include "formats/QuickTimeMovieAtom.h"

#include "formats/QuickTimeUserData.h"
#include "formats/ResultCodes.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Packs a 'moov' atom (mvhd, a video track with 'stco', a second track with 'co64', then udta
// unless left out) from JSON, or reads one back, with python3's struct.
const char* const kMovieAtomScript = R"(
import json, struct, sys
def atom(kind, body):
    return struct.pack('>I', 8 + len(body)) + kind + body
def atoms(buf, start, end):
    p = start
    while p + 8 <= end:
        size, kind = struct.unpack('>I4s', buf[p:p + 8])
        yield kind, p + 8, p + size
        p += size
if sys.argv[1] == 'pack':
    d = json.loads(sys.argv[2])
    def build(end):
        # An offset given as [n] lies n bytes past the end of the movie in the file.
        at = lambda o: end + o[0] if isinstance(o, list) else o
        count = d.get('count', len(d['stco']))
        stco = atom(b'stco', struct.pack('>II', 0, count) + b''.join(struct.pack('>I', at(o)) for o in d['stco']))
        co64 = atom(b'co64', struct.pack('>II', 0, len(d['co64'])) + b''.join(struct.pack('>Q', at(o)) for o in d['co64']))
        def track(table):
            return atom(b'trak', atom(b'tkhd', bytes(84)) + atom(b'mdia', atom(b'minf', atom(b'stbl', atom(b'stsd', bytes(8)) + table))))
        body = atom(b'mvhd', bytes(100)) + track(stco) + track(co64)
        if 'udta' in d:
            body += atom(b'udta', bytes.fromhex(d['udta']))
        body += atom(b'free', b'keep')
        return atom(b'moov', body)
    movie = build(d.get('at', 0))
    sys.stdout.write(build(d.get('at', 0) + len(movie)).hex())
else:
    data = bytes.fromhex(sys.stdin.read())
    out = {'children': [], 'stco': [], 'co64': [], 'udta': None, 'size': struct.unpack('>I', data[:4])[0]}
    def walk(s, e, depth):
        for kind, cs, ce in atoms(data, s, e):
            if depth == 0:
                out['children'].append(kind.decode())
            if kind in (b'trak', b'mdia', b'minf', b'stbl'):
                walk(cs, ce, depth + 1)
            elif kind == b'stco' or kind == b'co64':
                n, = struct.unpack('>I', data[cs + 4:cs + 8])
                w = 4 if kind == b'stco' else 8
                out[kind.decode()] += [struct.unpack('>I' if w == 4 else '>Q', data[cs + 8 + i * w:cs + 8 + (i + 1) * w])[0] for i in range(n)]
            elif kind == b'udta' and depth == 0:
                out['udta'] = data[cs:ce].hex()
    walk(8, len(data), 0)
    print(json.dumps(out))
)";

QByteArray packMovieAtom(const QJsonObject& description)
{
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QString::fromLatin1(kMovieAtomScript), QStringLiteral("pack"),
         QString::fromUtf8(QJsonDocument(description).toJson(QJsonDocument::Compact))});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return QByteArray::fromHex(r.out);
}

QJsonObject readMovieAtom(const QByteArray& movie)
{
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kMovieAtomScript), QStringLiteral("read")},
        movie.toHex());
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return QJsonDocument::fromJson(r.out).object();
}

QJsonArray numbers(std::initializer_list<qint64> values)
{
    QJsonArray array;
    for (const qint64 value : values)
        array.append(value);
    return array;
}

}

// The movie stood at 1000 in the file: chunks at or past its end follow it by exactly what it
// grew or shrank, chunks before it stay, in 32-bit and 64-bit tables alike; the new user data
// takes the old one's place, or comes last when there was none, and all else stays.
TEST(QuickTimeMovieAtomTest, TheMediaBehindTheMovieMovesWithIt)
{
    const qint64 at = 1000;
    const QByteArray small = QByteArray("\0\0\0\x0c\xa9nam\0\0\0\0", 12);
    const QByteArray large = small + QByteArray("\0\0\0\x10\xa9" "cmtAAAABBBB", 16);
    const struct {
        const char* name;
        const char* oldUserData;   // nullptr: the movie has none
        QByteArray newUserData;
        QStringList children;
    } cases[] = {
        {"grows", "0000000ca96e616d00000000", large, {"mvhd", "trak", "trak", "udta", "free"}},
        {"shrinks", "00000010a9636d7441414141424242420000000ca96e616d00000000", small,
         {"mvhd", "trak", "trak", "udta", "free"}},
        {"gets user data", nullptr, small, {"mvhd", "trak", "trak", "free", "udta"}},
        {"keeps its size", "0000000ca96e616d00000000", QByteArray("\0\0\0\x0c\xa9nam\0\0\0\x01", 12),
         {"mvhd", "trak", "trak", "udta", "free"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The media begins right behind the movie and once more further on.
        QJsonObject description{{"at", at},
                                {"stco", QJsonArray{8, QJsonArray{0}, QJsonArray{1}, QJsonArray{4000}}},
                                {"co64", QJsonArray{16, QJsonArray{0}, qint64(1) << 33}}};
        if (c.oldUserData)
            description["udta"] = QString::fromLatin1(c.oldUserData);
        const QByteArray movie = packMovieAtom(description);
        const qint64 end = at + movie.size();

        QByteArray rebuilt;
        ASSERT_EQ(QuickTimeMovieAtom::rebuild(movie, end, c.newUserData, rebuilt), 0);
        const qint64 growth = rebuilt.size() - movie.size();
        const QJsonObject back = readMovieAtom(rebuilt);
        EXPECT_EQ(back["size"].toInteger(), rebuilt.size());
        EXPECT_EQ(back["stco"].toArray(), numbers({8, end + growth, end + 1 + growth, 4000 + end + growth}));
        EXPECT_EQ(back["co64"].toArray(), numbers({16, end + growth, (qint64(1) << 33) + growth}));
        EXPECT_EQ(back["udta"].toString(), QString::fromLatin1(c.newUserData.toHex()));
        QStringList children;
        for (const QJsonValue& child : back["children"].toArray())
            children << child.toString();
        EXPECT_EQ(children, c.children);
    }
}

// What cannot be written right is not written at all: a 32-bit offset pushed past 4 GB, a
// table that claims more offsets than it holds, an atom whose size lies.
TEST(QuickTimeMovieAtomTest, RefusesWhatItCannotRebuildExactly)
{
    const QByteArray bigger(64, 'x');
    const QByteArray fine = packMovieAtom({{"stco", numbers({8})}, {"co64", numbers({16})}, {"udta", ""}});
    QByteArray lyingChild = fine;
    lyingChild[8 + 1] = char(0x7f);   // the 'mvhd' claims more than the movie holds
    const struct {
        const char* name;
        QByteArray movie;
        int result;
    } cases[] = {
        {"a 32-bit offset past 4 GB", packMovieAtom({{"stco", numbers({0xFFFFFFF0LL})}, {"co64", numbers({})}, {"udta", ""}}),
         QuickTimeMovieAtom::kChunkOffsetOverflow},
        {"more offsets claimed than held", packMovieAtom({{"stco", numbers({4000})}, {"count", 1000}, {"co64", numbers({})}}),
         ResultCodes::kDamagedFork},
        {"a child atom's size lies", lyingChild, ResultCodes::kDamagedFork},
        {"cut short", fine.left(fine.size() - 3), ResultCodes::kDamagedFork},
        {"no movie atom", QByteArray("\0\0\0\x08" "free", 8), ResultCodes::kDamagedFork},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray rebuilt("left over");
        EXPECT_EQ(QuickTimeMovieAtom::rebuild(c.movie, 0, bigger, rebuilt), c.result);
        EXPECT_TRUE(rebuilt.isEmpty());
    }
}

// A 64-bit offset moves up to the last byte a file can have and not one byte further: past
// it, it would wrap round to some other chunk.
TEST(QuickTimeMovieAtomTest, A64BitOffsetStopsAtTheLastByteAFileCanHave)
{
    const qint64 last = std::numeric_limits<qint64>::max();
    const QByteArray bigger(64, 'x');
    const struct {
        const char* name;
        qint64 offset;
        int result;
    } cases[] = {
        {"lands on the last byte", last - 64, 0},
        {"one byte further", last - 63, QuickTimeMovieAtom::kChunkOffsetOverflow},
        {"on the last byte already", last, QuickTimeMovieAtom::kChunkOffsetOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray movie = packMovieAtom({{"stco", numbers({})}, {"co64", numbers({c.offset})}, {"udta", ""}});
        QByteArray rebuilt;
        ASSERT_EQ(QuickTimeMovieAtom::rebuild(movie, 0, bigger, rebuilt), c.result);
        if (c.result == 0) {
            EXPECT_EQ(readMovieAtom(rebuilt)["co64"].toArray(), numbers({last}));
        }
    }
}

// The new user data stands where a reader of the rebuilt movie finds it, also when a child's
// size says it runs to the end of the movie: behind such a child the user data would be part of it.
TEST(QuickTimeMovieAtomTest, TheReaderFindsTheNewUserData)
{
    // size u32 (0: up to the end of the container), type, contents.
    const auto atom = [](const char* type, const QByteArray& contents, bool toTheEnd = false) {
        const qsizetype size = toTheEnd ? 0 : 8 + contents.size();
        QByteArray bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char((size >> shift) & 0xFF);
        return bytes + QByteArray(type, 4) + contents;
    };
    const QByteArray header = atom("mvhd", QByteArray(100, '\0'));
    const QByteArray oldUserData = atom("\xa9" "cmt", QByteArray("\0\x03\0\0old", 7));
    const struct {
        const char* name;
        QByteArray movie;
    } cases[] = {
        {"no user data", atom("moov", header + atom("free", "keep"))},
        {"no user data, the last child to the end", atom("moov", header + atom("free", "keep", true))},
        {"user data, then a child to the end", atom("moov", header + atom("udta", oldUserData) + atom("free", "keep", true))},
        {"user data to the end", atom("moov", header + atom("udta", oldUserData, true))},
        {"the movie to the end of its file", atom("moov", header, true)},
    };
    const QByteArray userData = atom("\xa9nam", QByteArray("\0\x07\0\0Harbour", 11));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray rebuilt;
        ASSERT_EQ(QuickTimeMovieAtom::rebuild(c.movie, c.movie.size(), userData, rebuilt), 0);
        QuickTimeUserData read;
        ASSERT_EQ(QuickTimeUserData::decode(rebuilt, read), 0);
        EXPECT_EQ(read.texts(), QList<QuickTimeUserData::Text>({{0xA96E616D, 0, "Harbour"}}));
    }
}

// A chunk offset that points into the movie atom itself (it stood at 1000) means media and
// tables overlap: found in either table, from the atom's first byte to its last.
TEST(QuickTimeMovieAtomTest, FindsMediaThatOverlapsTheMovie)
{
    const qint64 at = 1000;
    const struct {
        const char* name;
        QJsonArray stco;
        QJsonArray co64;
        int result;
    } cases[] = {
        {"media before and behind", QJsonArray{8, 999, QJsonArray{0}}, QJsonArray{QJsonArray{1}, qint64(1) << 33}, 0},
        {"the movie's first byte", QJsonArray{8, at}, QJsonArray{}, QuickTimeMovieAtom::kMediaInsideMovie},
        {"the movie's last byte, in 64 bits", QJsonArray{8}, QJsonArray{QJsonArray{0}, QJsonArray{-1}},
         QuickTimeMovieAtom::kMediaInsideMovie},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray movie = packMovieAtom({{"at", at}, {"stco", c.stco}, {"co64", c.co64}});
        EXPECT_EQ(QuickTimeMovieAtom::checkMediaOutside(movie, at), c.result);
    }
    EXPECT_EQ(QuickTimeMovieAtom::checkMediaOutside(packMovieAtom({{"stco", numbers({8})}, {"count", 1000}, {"co64", numbers({})}}), 0),
              ResultCodes::kDamagedFork);
}
