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

// What exiv2 prints of record 2's values of key, as bytes, one value a line in file order.
QList<QByteArray> exiv2Bytes(const QString& path, const QString& key)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("exiv2"), {"-q", "-Pkv", "-g", key, path});
    QList<QByteArray> out;
    const QByteArray wanted = key.toLatin1() + ' ';
    for (const QByteArray& line : r.out.split('\n')) {
        if (line.startsWith(wanted))
            out << line.mid(wanted.size()).trimmed();
    }
    return out;
}

// The texts as python3's codec encodes them, in order.
QList<QByteArray> pythonEncoded(const char* codec, const QStringList& texts)
{
    QStringList arguments{"-c", "import sys\nfor t in sys.argv[2:]: print(t.encode(sys.argv[1]).hex())",
                          QString::fromLatin1(codec)};
    arguments << texts;
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("python3"), arguments);
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    QList<QByteArray> out;
    for (const QByteArray& line : r.out.split('\n')) {
        if (!line.isEmpty())
            out << QByteArray::fromHex(line);
    }
    return out;
}

// The APP13 segments that are not Photoshop's, as python3 lists them.
QStringList foreignApp13(const QString& path)
{
    QStringList foreign;
    for (const QString& line : JpegWitness::markerSegments({path}).value(0).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("ED ")) && !line.contains(QLatin1String("Photo")))
            foreign << line;
    }
    return foreign;
}

QStringList warningLines(const QString& path)
{
    return IptcWitness::exiftoolWarnings(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}

class IptcRoundTripMatrixTest : public TempHomeTest {
protected:
    IptcSettings m_iptc;
    QString m_imageTypes;
    QMap<QString, QStringList> m_baseWarnings;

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
            EXPECT_EQ(foreignApp13(path).size(), 2);
            break;
        }
        case Holder::JpegExifFirst: {
            EXPECT_TRUE(JpegWitness::makeJpeg(path, 32, 16));
            EXPECT_EQ(Fixtures::runTool("exiftool", {"-q", "-overwrite_original", "-JFIF:all=", "-EXIF:Artist=Matrix", path})
                          .exitCode,
                      0);
            EXPECT_TRUE(JpegWitness::markerSegments({path}).value(0).startsWith(QLatin1String("E1 ")));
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
    void exiftoolWrite(const Row& row, const QString& path)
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
            const QList<QByteArray> encoded = pythonEncoded(row.encoding->pythonCodec, values);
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
    int n = 0;
    for (const Row& row : rows()) {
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
        if (row.byteName && holder == Holder::Sidecar)
            ASSERT_EQ(::symlink((nativePath.left(nativePath.lastIndexOf('/') + 1) + "._" + nativePath.mid(nativePath.lastIndexOf('/') + 1)).constData(),
                                QFile::encodeName(read).constData()),
                      0);
        MetaData::iptctextencodingIntTo = MetaData::iptctextencodingIntFrom = row.encoding->selector;

        const QByteArray before = Fixtures::readFile(path);
        if (holder != Holder::Sidecar && !m_baseWarnings.contains(original))
            m_baseWarnings[original] = warningLines(original);
        const QStringList warnedBefore = m_baseWarnings.value(original);
        QByteArray record;
        if (row.exiftoolWrites) {
            exiftoolWrite(row, path);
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
        if (row.dataset != 0)
            EXPECT_EQ(fields[std::size_t(row.dataset)], row.stored);
        EXPECT_EQ(fields[MetaData::kURLDataSet].toLatin1(), row.url);

        // exiftool, where it knows the encoding; it reads a sidecar's fork too.
        const QString field = row.dataset == 90 ? QStringLiteral("City") : QStringLiteral("Headline");
        if (row.encoding->exiftoolCharset) {
            const Fixtures::ToolResult r = Fixtures::runTool(
                "exiftool", {"-j", "-IPTC:all", "-Photoshop:URL", "-charset",
                             QStringLiteral("iptc=%1").arg(QLatin1String(row.encoding->exiftoolCharset)), read});
            ASSERT_EQ(r.exitCode, 0) << r.err.constData();
            const QJsonObject json = QJsonDocument::fromJson(r.out).array().at(0).toObject();
            EXPECT_EQ(json["Caption-Abstract"].toVariant().toString(), row.caption);
            EXPECT_EQ(exiftoolTexts(json["Keywords"]), row.keywords);
            if (row.dataset != 0)
                EXPECT_EQ(json[field].toVariant().toString(), row.stored);
            EXPECT_EQ(json["URL"].toString().toLatin1(), row.url);
        }

        QStringList texts{row.caption};
        texts << row.keywords;
        if (row.dataset != 0)
            texts << row.stored;
        const QList<QByteArray> encoded = pythonEncoded(row.encoding->pythonCodec, texts);
        ASSERT_EQ(encoded.size(), texts.size());
        if (holder == Holder::Sidecar) {
            // The fork's resources as an outside reader decodes them: the record twice and the URL.
            const QList<QJsonObject> sidecars = AppleDoubleWitness::read({read});
            ASSERT_EQ(sidecars.size(), 1);
            QMap<QString, QByteArray> resources;
            for (const QJsonValue& r : sidecars[0]["resources"].toArray()) {
                const QJsonObject o = r.toObject();
                resources[o["type"].toString() + QString::number(o["id"].toInt())] = QByteArray::fromBase64(o["data"].toString().toLatin1());
            }
            EXPECT_EQ(resources.value("ANPA10000"), record);
            EXPECT_EQ(resources.value("8BIM1028"), record);
            EXPECT_EQ(resources.value("8BIM1035"), row.url);
            EXPECT_EQ(Fixtures::readFile(path), before) << "the data fork stays";
        } else {
            // exiv2: the stored bytes of each value.
            EXPECT_EQ(exiv2Bytes(path, "Iptc.Application2.Caption"), QList<QByteArray>{encoded[0]});
            EXPECT_EQ(exiv2Bytes(path, "Iptc.Application2.Keywords"), encoded.mid(1, row.keywords.size()));
            if (row.dataset != 0)
                EXPECT_EQ(exiv2Bytes(path, "Iptc.Application2." + field), QList<QByteArray>{encoded.last()});
        }
        if (row.exiftoolWrites || holder == Holder::Sidecar)
            continue;

        QStringList warned = warningLines(path);
        warned.removeIf([&](const QString& w) {
            return warnedBefore.contains(w)
                   || ((holder == Holder::TiffII || holder == Holder::TiffMM) && w.contains(QLatin1String("IPTC")));
        });
        EXPECT_EQ(warned, QStringList());
        const QByteArray after = Fixtures::readFile(path);
        if (isJpeg(holder)) {
            EXPECT_EQ(JpegWitness::pixels(path), JpegWitness::pixels(original));
            EXPECT_EQ(foreignApp13(path), foreignApp13(original));
            if (holder == Holder::JpegExifFirst)
                EXPECT_TRUE(JpegWitness::markerSegments({path}).value(0).startsWith(QLatin1String("E1 ")));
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
}

// A Photoshop section that carries the MD5 digest of the record (0x0425, which readers compare
// with the record to tell whether it changed behind the digest's back) gets the digest of the
// new record, as python3's hashlib makes it; an empty record takes the digest away, and a
// section without one gets none.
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
        return Fixtures::runTool("exiftool", {"-s3", "-Photoshop:IPTCDigest", path}).out.trimmed();
    };
    for (const HolderInfo& h : kHolders) {
        if (h.holder != Holder::TiffII && h.holder != Holder::TiffMM && h.holder != Holder::Photoshop)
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
                ASSERT_FALSE(digest(path).isEmpty());
            }
            const FolderItem item = FolderItem::fromPath(path);
            ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, "http://example.org/"), 0);
            EXPECT_EQ(digest(path), withDigest ? wanted : QByteArray());
            if (h.holder == Holder::Photoshop)
                EXPECT_FALSE(IptcWitness::exiftoolWarnings(path).contains(QLatin1String("IPTCDigest")));
            ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, {}, "http://example.org/"), 0);
            EXPECT_EQ(digest(path), QByteArray());
            EXPECT_EQ(IptcWitness::exiftoolRead(path)["URL"].toString(), "http://example.org/");
        }
    }
}
