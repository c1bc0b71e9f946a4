// The IPTC record and its URL through every holder the program writes: written by us or by
// exiftool, read back by our reader, exiftool and exiv2, in every write encoding.
#include "metadata/MetaData.h"

#include "formats/IptcRecord.h"
#include "formats/TembryPhotoshopClass.h"
#include "foundation/TextUtilitiesModul.h"
#include "foundation/Types.h"
#include "metadata/support/IptcEncodings.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "platform/support/AppleDoubleWitness.h"
#include "platform/support/JpegWitness.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "support/Fixtures.h"
#include "support/NativeNames.h"
#include "support/TempHome.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include <unistd.h>

namespace {

using IptcEncodings::Encoding;

enum class Holder { Jpeg, JpegForeignApp13, JpegExifFirst, TiffII, TiffMM, Photoshop, Sidecar };

struct HolderInfo {
    Holder holder;
    const char* name;
    const char* suffix;
};
constexpr HolderInfo kHolders[] = {
    {Holder::Jpeg, "JPEG by cjpeg", "jpg"},
    {Holder::JpegForeignApp13, "JPEG with foreign APP13 segments", "jpg"},
    {Holder::JpegExifFirst, "JPEG with its EXIF APP1 first", "jpg"},
    {Holder::TiffII, "TIFF II", "tif"},
    {Holder::TiffMM, "TIFF MM", "tif"},
    {Holder::Photoshop, "Photoshop", "psd"},
    {Holder::Sidecar, "sidecar of a PNG", "png"},
};

bool isJpeg(Holder h)
{
    return h == Holder::Jpeg || h == Holder::JpegForeignApp13 || h == Holder::JpegExifFirst;
}

// One round trip: who writes what into which holder.
struct Row {
    QString name;
    const HolderInfo* holder;
    bool exiftoolWrites;
    const Encoding* encoding;
    bool cut;
    QString caption;
    QStringList keywords;
    QByteArray url;
    int dataset;             // one more field (0: none), with what it is given and what it stores
    QString given;
    QString stored;
    bool byteName;           // the file's name holds the byte 0xFF
};

// The values of one dataset as exiftool's JSON holds them: one text, or an array of them.
QStringList exiftoolTexts(const QJsonValue& value)
{
    QStringList out;
    if (value.isArray()) {
        for (const QJsonValue& v : value.toArray())
            out << v.toVariant().toString();
    } else if (!value.isUndefined()) {
        out << value.toVariant().toString();
    }
    return out;
}

// What exiv2 prints of record 2, as bytes: each key's values, one a line in file order.
QMap<QByteArray, QList<QByteArray>> exiv2Bytes(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("exiv2"), {"-q", "-Pkv", path});
    QMap<QByteArray, QList<QByteArray>> out;
    for (const QByteArray& line : r.out.split('\n')) {
        if (!line.startsWith("Iptc.Application2."))
            continue;
        const qsizetype space = line.indexOf(' ');
        out[line.left(space)] << line.mid(space).trimmed();
    }
    return out;
}

// Each list of texts as python3's codec of its encoding encodes them, in order; one run for all.
QList<QList<QByteArray>> pythonEncoded(const QList<std::pair<const char*, QStringList>>& lists)
{
    QJsonArray input;
    for (const auto& [codec, texts] : lists)
        input.append(QJsonArray{QString::fromLatin1(codec), QJsonArray::fromStringList(texts)});
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("python3"),
        {"-c", "import json,sys\nfor codec,texts in json.load(sys.stdin): print(' '.join(t.encode(codec).hex() for t in texts))"},
        QJsonDocument(input).toJson(QJsonDocument::Compact));
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    QList<QList<QByteArray>> out;
    for (const QByteArray& line : r.out.split('\n')) {
        if (out.size() == lists.size())
            break;
        QList<QByteArray> encoded;
        for (const QByteArray& hex : line.split(' '))
            encoded << QByteArray::fromHex(hex);
        out << encoded;
    }
    return out;
}

// The APP13 segments that are not Photoshop's, as python3 lists them, and whether the first
// segment is an APP1; one run for all the files.
struct JpegSegments {
    QStringList foreignApp13;
    bool app1First = false;
};
QList<JpegSegments> jpegSegments(const QStringList& paths)
{
    QList<JpegSegments> out;
    for (const QString& list : JpegWitness::markerSegments(paths)) {
        JpegSegments segments;
        const QStringList lines = list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        segments.app1First = !lines.isEmpty() && lines[0].startsWith(QLatin1String("E1 "));
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("ED ")) && !line.contains(QLatin1String("Photo")))
                segments.foreignApp13 << line;
        }
        out << segments;
    }
    return out;
}

// exiftool's warnings one by one, without the line that counts them.
QStringList warningLines(const QString& path)
{
    const Fixtures::ToolResult r =
        Fixtures::runTool(QStringLiteral("exiftool"), {"-validate", "-warning", "-a", "-s", path});
    QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Validate")); });
    return lines;
}

}

class IptcRoundTripMatrixTest : public TempHomeTest {
protected:
    IptcSettings m_iptc;
    QString m_imageTypes;
    QMap<QString, QStringList> m_baseWarnings;
    QMap<QString, QByteArray> m_basePixels;

    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_imageTypes = std::exchange(Types::Eimagetypes, QString::fromLatin1(Types::kDefaultImage));
        for (const char* tool : {"exiftool", "exiv2", "convert", "cjpeg", "djpeg", "python3"}) {
            if (!Fixtures::hasTool(QString::fromLatin1(tool)))
                GTEST_SKIP() << tool << " is not installed";
        }
    }
    void TearDown() override
    {
        Types::Eimagetypes = m_imageTypes;
        TempHomeTest::TearDown();
    }

    // The holder's file as the outside tools make it, once; every row writes into a copy.
    QString base(const HolderInfo& h)
    {
        const QString path = workPath(QStringLiteral("base-%1.%2").arg(int(h.holder)).arg(QLatin1String(h.suffix)));
        if (QFile::exists(path))
            return path;
        switch (h.holder) {
        case Holder::Jpeg:
            EXPECT_TRUE(JpegWitness::makeJpeg(path, 32, 16));
            break;
        case Holder::JpegForeignApp13: {
            EXPECT_TRUE(JpegWitness::makeJpeg(path, 32, 16));
            // Two APP13 segments of other writers after the JFIF segment: Adobe's colour
            // management one and one nobody knows.
            QByteArray bytes = Fixtures::readFile(path);
            const int jfifEnd = 4 + ((quint8(bytes[4]) << 8) | quint8(bytes[5]));
            const auto segment = [](const QByteArray& payload) {
                return QByteArray("\xFF\xED", 2) + char((payload.size() + 2) >> 8) + char((payload.size() + 2) & 0xFF)
                       + payload;
            };
            bytes.insert(jfifEnd, segment(QByteArray("Adobe_CM\0\x00\x01", 10)) + segment(QByteArray("Foreign notes\0", 14)));
            EXPECT_TRUE(Fixtures::writeFile(path, bytes));
            EXPECT_EQ(jpegSegments({path}).value(0).foreignApp13.size(), 2);
            break;
        }
        case Holder::JpegExifFirst: {
            EXPECT_TRUE(JpegWitness::makeJpeg(path, 32, 16));
            EXPECT_EQ(Fixtures::runTool("exiftool", {"-q", "-overwrite_original", "-JFIF:all=", "-EXIF:Artist=Matrix", path})
                          .exitCode,
                      0);
            EXPECT_TRUE(jpegSegments({path}).value(0).app1First);
            break;
        }
        case Holder::TiffII:
        case Holder::TiffMM: {
            const bool big = h.holder == Holder::TiffMM;
            EXPECT_EQ(Fixtures::runTool("convert", {"-size", "16x8", "xc:#3366cc", "-define",
                                                    big ? "tiff:endian=msb" : "tiff:endian=lsb", path})
                          .exitCode,
                      0);
            EXPECT_EQ(Fixtures::readFile(path).left(2), big ? "MM" : "II");
            break;
        }
        case Holder::Photoshop:
            // ImageMagick's own resources come before ours.
            EXPECT_EQ(Fixtures::runTool("convert", {"-size", "16x8", "xc:#cc6633", path}).exitCode, 0);
            EXPECT_EQ(Fixtures::readFile(path).left(4), "8BPS");
            break;
        case Holder::Sidecar: {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::white);
            EXPECT_TRUE(image.save(path, "PNG"));
            break;
        }
        }
        return path;
    }

    static QList<Row> rows()
    {
        const Encoding& utf8 = IptcEncodings::kAll[IptcEncodings::kCount - 1];
        const QByteArray url300 = "http://example.org/" + QByteArray(300 - 19, 'u');
        const QString longCity = QString(30, QLatin1Char('c')) + QString::fromUtf8("éé");        // 34 bytes in UTF-8
        const QString longHeadline = QString(255, QLatin1Char('h')) + QString::fromUtf8("ü");     // 257 bytes
        QList<Row> all;
        for (const HolderInfo& h : kHolders) {
            const QString where = QString::fromLatin1(h.name);
            for (const bool exiftool : {false, true}) {
                // exiftool writes no resource fork.
                if (exiftool && h.holder == Holder::Sidecar)
                    continue;
                const QString who = exiftool ? QStringLiteral("exiftool, ") : QStringLiteral("ours, ");
                all << Row{who + "one keyword, " + where, &h, exiftool, &utf8, false, "Harbour at dawn", {"sea"},
                           "http://example.org/", 90, "Kiel", "Kiel", false};
                all << Row{who + "three keywords and a 300-byte URL, " + where, &h, exiftool, &utf8, false,
                           QString::fromUtf8("Hafen über Nacht"), {"sea", "sky", QString::fromUtf8("Möwe")}, url300, 90,
                           "Kiel", "Kiel", false};
                if (exiftool)
                    continue;
                // What a value over its field's limit becomes: whole characters of the write
                // encoding, at most the limit's bytes.
                all << Row{who + "City cut on a character, " + where, &h, false, &utf8, true, "Caption", {"one"},
                           "http://x/", 90, longCity, QString(30, QLatin1Char('c')) + QString::fromUtf8("é"), false};
                all << Row{who + "Headline cut before a two-byte character, " + where, &h, false, &utf8, true, "Caption",
                           {"one"}, {}, 105, longHeadline, QString(255, QLatin1Char('h')), false};
            }
        }
        // Every write encoding, each in another holder, written by both.
        for (int i = 0; i < IptcEncodings::kCount; ++i) {
            const Encoding& e = IptcEncodings::kAll[i];
            const HolderInfo& h = kHolders[i % std::size(kHolders)];
            for (const bool exiftool : {false, true}) {
                if (exiftool && h.holder == Holder::Sidecar)
                    continue;
                all << Row{QStringLiteral("%1, %2, %3").arg(exiftool ? "exiftool" : "ours", e.name, h.name), &h, exiftool, &e,
                           false, QString::fromUtf8(e.caption),
                           {QString::fromUtf8(e.keyword1), QString::fromUtf8(e.keyword2)}, "http://example.org/e", 0, {},
                           {}, false};
            }
        }
        // A name that is no UTF-8: file names are bytes.
        all << Row{"ours, a name holding the byte 0xFF", &kHolders[0], false, &utf8, false, "Harbour", {"sea"},
                   "http://example.org/", 90, "Kiel", "Kiel", true};
        all << Row{"ours, a name holding the byte 0xFF, sidecar", &kHolders[6], false, &utf8, false, "Harbour", {"sea"},
                   "http://example.org/", 90, "Kiel", "Kiel", true};
        return all;
    }

    // exiftool writes the row's values in its encoding: by its charset, or as the python3
    // codec's bytes passed through an argument file that exiftool stores byte for byte.
    void exiftoolWrite(const Row& row, const QList<QByteArray>& encoded, const QString& path)
    {
        QStringList arguments{"-q", "-overwrite_original", "-Photoshop:URL=" + QString::fromLatin1(row.url)};
        QStringList values{row.caption};
        values << row.keywords;
        if (row.dataset != 0)
            values << row.given;
        const QString field = row.dataset == 90 ? QStringLiteral("City") : QStringLiteral("Headline");
        if (row.encoding->exiftoolCharset) {
            arguments << "-charset" << QStringLiteral("iptc=%1").arg(QLatin1String(row.encoding->exiftoolCharset));
            arguments << "-IPTC:Caption-Abstract=" + row.caption;
            for (const QString& keyword : row.keywords)
                arguments << "-IPTC:Keywords=" + keyword;
            if (row.dataset != 0)
                arguments << QStringLiteral("-IPTC:%1=%2").arg(field, row.given);
        } else {
            ASSERT_EQ(encoded.size(), values.size());
            QByteArray lines = "-IPTC:Caption-Abstract=" + encoded[0] + '\n';
            for (qsizetype i = 1; i <= row.keywords.size(); ++i)
                lines += "-IPTC:Keywords=" + encoded[i] + '\n';
            if (row.dataset != 0)
                lines += "-IPTC:" + field.toLatin1() + '=' + encoded.last() + '\n';
            const QString args = workPath(QStringLiteral("values.args"));
            ASSERT_TRUE(Fixtures::writeFile(args, lines));
            arguments << "-charset" << "Latin" << "-charset" << "iptc=Latin" << "-@" << args;
        }
        arguments << path;
        const Fixtures::ToolResult r = Fixtures::runTool("exiftool", arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        ASSERT_FALSE(r.err.contains("could not be encoded")) << r.err.constData();
    }

    // Our record of the row's values in its encoding, each value cut as the edit cuts it.
    static QByteArray ourRecord(const Row& row)
    {
        Masse::Eiptccuttaglen = row.cut;
        IptcRecord record;
        const auto add = [&record](int dataset, const QString& text) {
            record.append({IptcRecord::kApplicationRecord, std::uint8_t(dataset),
                           TextUtilitiesModul::ConvertToIPTC(MetaData::ZwriteIPTCcutTaglen(dataset, text))});
        };
        add(120, row.caption);
        for (const QString& keyword : row.keywords)
            add(25, keyword);
        if (row.dataset != 0)
            add(row.dataset, row.given);
        Masse::Eiptccuttaglen = false;
        return record.encode();
    }
};

// Each row writes caption, keywords, one more field and the URL into a fresh copy of its
// holder, then every reader reads the same back. exiftool names the texts of an encoding it
// has; exiv2 hands out the stored bytes, which must be python3's for the encoding. Our writes
// change nothing else: the Photoshop file only its section, a JPEG neither its pixels nor the
// segments of other writers, and exiftool's validation finds nothing new (for a TIFF, nothing
// but its note on the record's copy inside the Photoshop resources).
TEST_F(IptcRoundTripMatrixTest, EveryWriterAndReaderAgreeInEveryHolder)
{
    NativeNames byteNames;
    const QList<Row> all = rows();
    // The bytes of each row's texts (caption, keywords, the stored field) in its encoding.
    QList<std::pair<const char*, QStringList>> texts;
    for (const Row& row : all) {
        QStringList t{row.caption};
        t << row.keywords;
        if (row.dataset != 0)
            t << row.stored;
        texts.append({row.encoding->pythonCodec, t});
    }
    const QList<QList<QByteArray>> encodedTexts = pythonEncoded(texts);
    ASSERT_EQ(encodedTexts.size(), all.size());
    struct Deferred {
        const Row* row;
        QString path;
        QString original;
        QByteArray record;
    };
    QList<Deferred> jpegs;       // our JPEGs, for their segments
    QList<Deferred> sidecars;    // our sidecars, for their resources
    QMap<QString, QList<std::pair<const Row*, QString>>> byCharset;   // the rows exiftool reads, with their files
    int n = 0;
    for (const Row& row : all) {
        SCOPED_TRACE(row.name.toStdString());
        const Holder holder = row.holder->holder;
        const QString original = base(*row.holder);
        ASSERT_FALSE(HasFatalFailure());
        const QString suffix = QLatin1String(row.holder->suffix);
        // The outside tools take names as text: they reach a byte name through a link.
        const QString path = workPath(QStringLiteral("r%1.%2").arg(n++).arg(suffix));
        QByteArray nativePath = QFile::encodeName(path);
        if (row.byteName) {
            nativePath = QFile::encodeName(workPath(QString())) + "/caf\xFF" + QByteArray::number(n) + '.' + suffix.toLatin1();
            ASSERT_TRUE(byteNames.file(nativePath, Fixtures::readFile(original)));
            ASSERT_EQ(::symlink(nativePath.constData(), QFile::encodeName(path).constData()), 0);
            byteNames.adopt(QFile::encodeName(path));
            byteNames.adopt(nativePath.left(nativePath.lastIndexOf('/') + 1) + "._" + nativePath.mid(nativePath.lastIndexOf('/') + 1));
        } else {
            ASSERT_TRUE(QFile::copy(original, path));
        }
        const FolderItem item = FolderItem::fromNativePath(nativePath);
        const QString read = holder == Holder::Sidecar ? workPath(QStringLiteral("._r%1.%2").arg(n - 1).arg(suffix)) : path;
        if (row.byteName && holder == Holder::Sidecar) {
            ASSERT_EQ(::symlink((nativePath.left(nativePath.lastIndexOf('/') + 1) + "._" + nativePath.mid(nativePath.lastIndexOf('/') + 1)).constData(),
                                QFile::encodeName(read).constData()),
                      0);
        }
        MetaData::iptctextencodingIntTo = MetaData::iptctextencodingIntFrom = row.encoding->selector;

        const QByteArray before = Fixtures::readFile(path);
        QByteArray record;
        if (row.exiftoolWrites) {
            exiftoolWrite(row, encodedTexts[n - 1], path);
            ASSERT_FALSE(HasFatalFailure());
        } else {
            record = ourRecord(row);
            if (holder == Holder::Sidecar)
                ASSERT_EQ(MetaData::XwriteIPTCandURLResources(item, record, row.url), 0);
            else
                ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, row.url), 0);
        }

        // Our reader, in the row's encoding.
        std::array<QString, MetaData::kIPTCDataSets> fields;
        ASSERT_EQ(MetaData::MgetIPTC(item.withoutSnapshot(), fields), 0);
        EXPECT_EQ(fields[120], row.caption);
        EXPECT_EQ(fields[25], row.keywords.join(QStringLiteral(", ")));
        if (row.dataset != 0) {
            EXPECT_EQ(fields[std::size_t(row.dataset)], row.stored);
        }
        EXPECT_EQ(fields[MetaData::kURLDataSet].toLatin1(), row.url);

        // exiftool reads later, all files of one charset in one run; a sidecar's fork too.
        const QString field = row.dataset == 90 ? QStringLiteral("City") : QStringLiteral("Headline");
        if (row.encoding->exiftoolCharset)
            byCharset[QLatin1String(row.encoding->exiftoolCharset)].append({&row, read});

        const QList<QByteArray>& encoded = encodedTexts[n - 1];
        ASSERT_EQ(encoded.size(), 1 + row.keywords.size() + (row.dataset != 0 ? 1 : 0));
        if (holder == Holder::Sidecar) {
            sidecars.append({&row, read, original, record});
            EXPECT_EQ(Fixtures::readFile(path), before) << "the data fork stays";
        } else {
            // exiv2: the stored bytes of each value.
            const QMap<QByteArray, QList<QByteArray>> exiv2 = exiv2Bytes(path);
            EXPECT_EQ(exiv2.value("Iptc.Application2.Caption"), QList<QByteArray>{encoded[0]});
            EXPECT_EQ(exiv2.value("Iptc.Application2.Keywords"), encoded.mid(1, row.keywords.size()));
            if (row.dataset != 0) {
                EXPECT_EQ(exiv2.value("Iptc.Application2." + field.toLatin1()), QList<QByteArray>{encoded.last()});
            }
        }
        if (row.exiftoolWrites || holder == Holder::Sidecar)
            continue;

        // Validated where the record differs in kind: many values, a long URL, cut values.
        if (row.cut || row.keywords.size() == 3) {
            if (!m_baseWarnings.contains(original))
                m_baseWarnings[original] = warningLines(original);
            QStringList warned = warningLines(path);
            warned.removeIf([&](const QString& w) {
                return m_baseWarnings.value(original).contains(w)
                       || ((holder == Holder::TiffII || holder == Holder::TiffMM) && w.contains(QLatin1String("IPTC")));
            });
            EXPECT_TRUE(warned.isEmpty()) << warned.join(QLatin1Char('\n')).toStdString();
        }
        const QByteArray after = Fixtures::readFile(path);
        if (isJpeg(holder)) {
            if (!m_basePixels.contains(original))
                m_basePixels[original] = JpegWitness::pixels(original);
            EXPECT_EQ(JpegWitness::pixels(path), m_basePixels.value(original));
            jpegs.append({&row, path, original, record});
        }
        if (holder == Holder::Photoshop) {
            // Only the resource section and its length changed.
            QByteArrayView oldSection;
            QByteArrayView newSection;
            ASSERT_EQ(TembryPhotoshopClass::sectionOf(before, oldSection), 0);
            ASSERT_EQ(TembryPhotoshopClass::sectionOf(after, newSection), 0);
            const qsizetype start = oldSection.data() - before.data();
            EXPECT_EQ(newSection.data() - after.data(), start);
            EXPECT_EQ(after.left(start - 4), before.left(start - 4));
            EXPECT_EQ(after.sliced(start + newSection.size()), before.sliced(start + oldSection.size()));
        }
    }

    // The segments of other writers stay, and an APP1 first stays first.
    QStringList paths;
    for (const Deferred& d : jpegs)
        paths << d.path << d.original;
    const QList<JpegSegments> segments = jpegSegments(paths);
    ASSERT_EQ(segments.size(), paths.size());
    for (qsizetype i = 0; i < jpegs.size(); ++i) {
        SCOPED_TRACE(jpegs[i].row->name.toStdString());
        EXPECT_EQ(segments[2 * i].foreignApp13, segments[2 * i + 1].foreignApp13);
        EXPECT_EQ(segments[2 * i].app1First, segments[2 * i + 1].app1First);
    }

    // A fork's resources as an outside reader decodes them: the record twice and the URL.
    paths.clear();
    for (const Deferred& d : sidecars)
        paths << d.path;
    const QList<QJsonObject> decoded = AppleDoubleWitness::read(paths);
    ASSERT_EQ(decoded.size(), sidecars.size());
    for (qsizetype i = 0; i < sidecars.size(); ++i) {
        SCOPED_TRACE(sidecars[i].row->name.toStdString());
        QMap<QString, QByteArray> resources;
        for (const QJsonValue& r : decoded[i]["resources"].toArray()) {
            const QJsonObject o = r.toObject();
            resources[o["type"].toString() + QString::number(o["id"].toInt())] = QByteArray::fromBase64(o["data"].toString().toLatin1());
        }
        EXPECT_EQ(resources.value("ANPA10000"), sidecars[i].record);
        EXPECT_EQ(resources.value("8BIM1028"), sidecars[i].record);
        EXPECT_EQ(resources.value("8BIM1035"), sidecars[i].row->url);
    }

    for (auto group = byCharset.cbegin(); group != byCharset.cend(); ++group) {
        QStringList arguments{"-j", "-IPTC:all", "-Photoshop:URL", "-charset", "iptc=" + group.key()};
        for (const auto& [row, path] : group.value())
            arguments << path;
        const Fixtures::ToolResult r = Fixtures::runTool("exiftool", arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        QMap<QString, QJsonObject> read;
        for (const QJsonValue& file : QJsonDocument::fromJson(r.out).array())
            read[file["SourceFile"].toString()] = file.toObject();
        for (const auto& [row, path] : group.value()) {
            SCOPED_TRACE(row->name.toStdString());
            ASSERT_TRUE(read.contains(path));
            const QJsonObject& json = read[path];
            EXPECT_EQ(json["Caption-Abstract"].toVariant().toString(), row->caption);
            EXPECT_EQ(exiftoolTexts(json["Keywords"]), row->keywords);
            if (row->dataset != 0) {
                EXPECT_EQ(json[row->dataset == 90 ? "City" : "Headline"].toVariant().toString(), row->stored);
            }
            EXPECT_EQ(json["URL"].toString().toLatin1(), row->url);
        }
    }
}

// A Photoshop section that carries the MD5 digest of the record (0x0425, which readers compare
// with the record to tell whether it changed behind the digest's back) gets the digest of the
// new record, as python3's hashlib makes it; an empty record takes the digest away, and a
// section without one gets none: in JPEG, TIFF and Photoshop files alike.
TEST_F(IptcRoundTripMatrixTest, TheRecordsDigestIsKeptTrue)
{
    const QByteArray record = IptcValues::record({{105, "Harbour"}, {25, "sea"}});
    ASSERT_FALSE(record.isEmpty());
    const Fixtures::ToolResult md5 = Fixtures::runTool(
        "python3", {"-c", "import hashlib,sys\nprint(hashlib.md5(bytes.fromhex(sys.argv[1])).hexdigest())",
                    QString::fromLatin1(record.toHex())});
    ASSERT_EQ(md5.exitCode, 0);
    const QByteArray wanted = md5.out.trimmed();
    const auto digest = [](const QString& path) {
        return Fixtures::runTool("exiftool", {"-s3", "-Photoshop:IPTCDigest", path}).out.trimmed().toStdString();
    };
    for (const HolderInfo& h : kHolders) {
        if (h.holder == Holder::Sidecar)
            continue;
        SCOPED_TRACE(h.name);
        for (const bool withDigest : {true, false}) {
            SCOPED_TRACE(withDigest ? "with a digest" : "without one");
            const QString path = workPath(QStringLiteral("digest-%1-%2.%3").arg(int(h.holder)).arg(withDigest).arg(h.suffix));
            ASSERT_TRUE(QFile::copy(base(h), path));
            if (withDigest) {
                ASSERT_EQ(Fixtures::runTool("exiftool", {"-q", "-overwrite_original", "-IPTC:Headline=Old", "-IPTCDigest=new", path})
                              .exitCode,
                          0);
                ASSERT_FALSE(digest(path).empty());
            }
            const FolderItem item = FolderItem::fromPath(path);
            ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, "http://example.org/"), 0);
            EXPECT_EQ(digest(path), withDigest ? wanted.toStdString() : std::string());
            if (h.holder == Holder::Photoshop || isJpeg(h.holder)) {
                EXPECT_FALSE(IptcWitness::exiftoolWarnings(path).contains(QLatin1String("IPTCDigest")));
            }
            ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, {}, "http://example.org/"), 0);
            EXPECT_EQ(digest(path), std::string());
            EXPECT_EQ(IptcWitness::exiftoolRead(path)["URL"].toString(), "http://example.org/");
        }
    }
}
