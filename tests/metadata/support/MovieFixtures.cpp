/*
 * Makes movies for tests with ffmpeg or a python3 script and reads them back through outside
 * programs, so what a test expects does not rest on the code it tests. Makers report success as a
 * bool taken from exit codes and, for templates, from the resource fork's results. Readers turn a
 * tool's output into JSON objects, string lists or raw bytes. The three atom readers share one
 * python walk of the file, run afresh on each call, so they see the file as it is at that moment.
 */
#include "metadata/support/MovieFixtures.h"

#include "items/ItemResourceFork.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QJsonDocument>

namespace {

// Walks the top level and the movie's user data; prints one JSON object.
const char* const kReadMovie = R"(
import json, struct, sys
data = open(sys.argv[1], 'rb').read()
def atoms(buf, start, end):
    p = start
    while p + 8 <= end:
        size, kind = struct.unpack('>I4s', buf[p:p + 8])
        head = 8
        if size == 1:
            size, = struct.unpack('>Q', buf[p + 8:p + 16]); head = 16
        elif size == 0:
            size = end - p
        yield kind, p + head, p + size, p
        p += size
top, items, raw = [], [], []
for kind, s, e, _ in atoms(data, 0, len(data)):
    top.append(kind.decode('latin-1'))
    if kind == b'moov' and not items:
        for k2, s2, e2, _ in atoms(data, s, e):
            if k2 != b'udta':
                continue
            for k3, s3, e3, p3 in atoms(data, s2, e2):
                raw.append(data[p3:e3].hex())
                texts, p = [], s3
                if k3[0] == 0xA9:
                    while p + 4 <= e3:
                        n, region = struct.unpack('>HH', data[p:p + 4])
                        texts.append('%d:%s' % (region, data[p + 4:p + 4 + n].decode('mac_roman' if region < 0x400 else 'utf-8', 'replace')))
                        p += 4 + n
                    items.append(k3[1:].decode('latin-1') + ' ' + '|'.join(texts))
                else:
                    items.append(k3.decode('latin-1') + ' ' + data[s3:e3].hex())
print(json.dumps({'top': top, 'items': items, 'raw': raw}))
)";

// The script prints only at its very end, so a run that fails part-way leaves no JSON and this
// gives an empty object; the lists taken from it are then empty too.
QJsonObject readMovie(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kReadMovie), path});
    return QJsonDocument::fromJson(r.out).object();
}

QStringList strings(const QJsonArray& array)
{
    QStringList out;
    for (const QJsonValue& value : array)
        out << value.toString();
    return out;
}

}

namespace MovieFixtures {

bool hasMovieTools()
{
    return Fixtures::hasTool(QStringLiteral("ffmpeg")) && Fixtures::hasTool(QStringLiteral("ffprobe"))
           && Fixtures::hasTool(QStringLiteral("exiftool"));
}

bool ffmpegMovie(const QString& path, bool movieFirst)
{
    QStringList arguments{"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=d=1:s=32x24:r=5",
                          "-c:v", "mpeg4", "-metadata", "title=Original", "-metadata", "comment=Kept"};
    // Without this flag ffmpeg writes the movie atom after the media; faststart moves it to the
    // front in a second pass.
    if (movieFirst)
        arguments << "-movflags" << "faststart";
    // The path comes last because ffmpeg applies output options to the file named after them.
    arguments << path;
    return Fixtures::runTool(QStringLiteral("ffmpeg"), arguments).exitCode == 0;
}

bool ffmpegFragmentedMovie(const QString& path, const QString& movflags)
{
    // With a group of 2, frames 0, 2 and 4 of the five are key frames, which gives frag_keyframe
    // several places to start a fragment.
    const QStringList arguments{"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                "testsrc=d=1:s=32x24:r=5", "-c:v", "mpeg4", "-g", "2", "-metadata", "title=Original",
                                "-movflags", movflags, path};
    return Fixtures::runTool(QStringLiteral("ffmpeg"), arguments).exitCode == 0;
}

bool packMovie(const QString& path, const QJsonObject& description)
{
    // The description passes through a file beside the movie, "a.mov.json" for "a.mov"; one
    // already there is overwritten.
    const QString json = path + QStringLiteral(".json");
    if (!Fixtures::writeFile(json, QJsonDocument(description).toJson()))
        return false;
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("python3"), {Fixtures::sourceDir() + QStringLiteral("/tests/formats/support/quicktime.py"), path, json});
    // Removed before the exit code is looked at, so a failed run leaves no description behind
    // either.
    QFile::remove(json);
    return r.exitCode == 0;
}

bool makeTemplate(const QString& path, const QJsonArray& items, const QByteArray& rules)
{
    if (!packMovie(path, {{"no_media", true}, {"items", items}}))
        return false;
    // Null and empty differ here: empty rules that are not null still go on to be added as a
    // resource.
    if (rules.isNull())
        return true;
    std::unique_ptr<ItemResourceFork> fork = ItemResourceFork::create(QFile::encodeName(path));
    if (!fork || fork->AddResource(rules, QStringLiteral("PROP"), 0, QString()) != 0)
        return false;
    // The result of closing counts as well, so true means the fork was also closed without an
    // error.
    return fork->Close() == 0;
}

QJsonObject ffprobeTags(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("ffprobe"), {"-v", "error", "-show_format", "-of", "json", path});
    return QJsonDocument::fromJson(r.out).object().value(QStringLiteral("format")).toObject().value(QStringLiteral("tags")).toObject();
}

QJsonObject exiftoolUserData(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("exiftool"), {"-j", "-UserData:all", path});
    // exiftool prints an array with one object per file; without output, at(0) is undefined and
    // the result an empty object.
    return QJsonDocument::fromJson(r.out).array().at(0).toObject();
}

QByteArray frameDigests(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-i", path, "-f", "framemd5", "-"});
    // Output of a failed decode is dropped whole, so partial digests never pass for a full set;
    // check for empty before comparing two movies.
    return r.exitCode == 0 ? r.out : QByteArray();
}

QStringList topAtoms(const QString& path)
{
    return strings(readMovie(path).value(QStringLiteral("top")).toArray());
}

QStringList userDataItems(const QString& path)
{
    // An item "nam" with "Zwei" in region 2 and "B" in region 0 reads "nam 2:Zwei|0:B".
    return strings(readMovie(path).value(QStringLiteral("items")).toArray());
}

QStringList userDataItemBytes(const QString& path)
{
    // The script adds to both lists once per item, so an index here names the same item as in
    // userDataItems.
    return strings(readMovie(path).value(QStringLiteral("raw")).toArray());
}

}
