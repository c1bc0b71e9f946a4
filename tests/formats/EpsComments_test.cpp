#include "formats/EpsDocument.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using EpsDocument::Comments;

// The comments of head, the tail being the whole text as a small file's is.
Comments read(const QByteArray& text)
{
    qint64 at = 0;
    EXPECT_EQ(EpsDocument::commentStart(text, at), 0);
    Comments out;
    EpsDocument::readComments(QByteArrayView(text).sliced(at), [&] { return text; }, out);
    return out;
}

QByteArray lines(QStringList list, const char* end)
{
    return list.join(QLatin1String(end)).toLatin1() + end;
}

// An A4 document whose bounding box is deferred to its trailer.
const QStringList kA4 = {
    "%!PS-Adobe-3.0 EPSF-3.0",
    "%%BoundingBox: (atend)",
    "%%Title: Poster",
    "%%Creator: Drawer 5",
    "%%CreationDate: 2024-05-01",
    "%%For: Studio",
    "%%LanguageLevel: 2",
    "%%DocumentData: Clean7Bit",
    "%%Pages: 1",
    "%%DocumentFonts: Times-Roman Helvetica",
    "%%+ Courier",
    "%%DocumentProcessColors: Cyan Magenta Yellow Black",
    "%%EndComments",
    "0 0 moveto",
    "showpage",
    "%%Trailer",
    "%%BoundingBox: 0 0 595 842",
    "%%EOF",
};

// CR, LF and CR LF line ends read alike, the deferred box taken from the trailer.
TEST(EpsComments, LineEndsAndDeferredBoxReadAlike)
{
    for (const char* end : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(QByteArray(end).toHex().constData());
        const Comments c = read(lines(kA4, end));
        EXPECT_EQ(c.width, "210 x 297 mm");
        EXPECT_EQ(c.height, "");
        EXPECT_EQ(c.title, "Poster");
        EXPECT_EQ(c.creator, "Drawer 5");
        EXPECT_EQ(c.creationDate, "2024-05-01");
        EXPECT_EQ(c.forWhom, "Studio");
        EXPECT_EQ(c.pages, "1");
        EXPECT_EQ(c.fonts, "Times-Roman Helvetica, Courier");
        EXPECT_EQ(c.colourUsage, "CMYK");
        EXPECT_EQ(c.dataFormat, "Vector-EPS 3.0, Level 2/Ascii");
    }
}

// exiftool reads the same comments: the texts we show are its values, and the page we give in
// millimetres for the deferred box is the box it finds when the box stands in the head (it
// does not follow "(atend)" itself).
TEST_F(TempHomeTest, EpsCommentsAgreeWithExiftool)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is missing";
    QStringList inHead = kA4;
    inHead[1] = "%%BoundingBox: 0 0 595 842";
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(QByteArray(end).toHex().constData());
        const QString path = workPath("a4.eps");
        ASSERT_TRUE(Fixtures::writeFile(path, lines(inHead, end)));
        const Fixtures::ToolResult r = Fixtures::runTool("exiftool", {"-j", "-PostScript:all", path});
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        const QJsonObject tags = QJsonDocument::fromJson(r.out).array().at(0).toObject();
        const Comments c = read(lines(kA4, end));
        EXPECT_EQ(c.title, tags["Title"].toString());
        EXPECT_EQ(c.creator, tags["Creator"].toString());
        EXPECT_EQ(c.forWhom, tags["For"].toString());
        EXPECT_EQ(c.creationDate, tags["CreateDate"].toString());
        const QStringList box = tags["BoundingBox"].toString().split(' ');
        ASSERT_EQ(box.size(), 4);
        const auto mm = [&](int from, int to) {
            return QString::number(qRound((box[to].toDouble() - box[from].toDouble()) / 72 * 25.4));
        };
        EXPECT_EQ(c.width, mm(0, 2) + " x " + mm(1, 3) + " mm");
        EXPECT_EQ(read(lines(inHead, end)).width, c.width);
    }
}

TEST(EpsComments, KeywordRules)
{
    const struct {
        const char* name;
        QStringList comments;
        QString Comments::* field;
        QString expected;
    } cases[] = {
        {"keyword lines append without joiner", {"%%DocumentFonts: A", "%%DocumentFonts: B"}, &Comments::fonts, "AB"},
        {"continuation sets again", {"%%Title: First", "%%+ Second"}, &Comments::title, "Second"},
        {"keyword case ignored", {"%%TITLE: Loud"}, &Comments::title, "Loud"},
        {"plate files elsewhere", {"%%PlateFile: (Cyan) EPS Local Disk:Plate.C"}, &Comments::dcs, "splitted DCS "},
        {"plates inside", {"%%PlateFile: (Cyan) EPS #1234 5678"}, &Comments::dcs, "Singel DCS"},
        {"document file names", {"%%Documentfiles: Disk:Folder:Photo.tif", "%%+ Disk:Folder:Logo.eps"},
         &Comments::documentFileNames, "Photo.tif, Logo.eps"},
        {"custom CMYK", {"%%CMYKCustomColor: 0 0.5 1 0 (Orange)"}, &Comments::cmykCustomColour, "0-50-100-0 (Orange)"},
        {"black alone", {"%%DocumentProcessColors: Black"}, &Comments::colourUsage, "---K"},
        {"no process colours", {"%%Title: x"}, &Comments::colourUsage, "----"},
        {"custom colours counted", {"%%DocumentProcessColors: Cyan", "%%DocumentCustomColors: (Gold)", "%%+ (Red)"},
         &Comments::colourUsage, "C--- + 2 custom color"},
        {"malformed box counts as 0", {"%%BoundingBox: x 0 72 y"}, &Comments::width, "25 x 0 mm"},
        {"trailer box", {"%%BoundingBox: (atend)", "%%EndComments", "%%Trailer", "%%BoundingBox: 0 0 100 50"},
         &Comments::width, "35 x 18 mm"},
        {"placed images", {"%%Title: x", "%%EndComments", "%AI3_IncludePlacedImages"}, &Comments::filesIncluded, "Yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList text = QStringList{"%!PS-Adobe-3.0 EPSF-3.0"} + c.comments;
        if (!text.contains("%%EndComments"))
            text.append("%%EndComments");
        EXPECT_EQ(read(lines(text, "\n")).*c.field, c.expected);
    }
}

// A box too large for any integer in millimetres shows its digits (the conversion to an integer
// was undefined there).
TEST(EpsComments, ABoxBeyondAnyIntegerShowsItsDigits)
{
    const Comments huge = read(lines({"%!PS-Adobe-3.0 EPSF-3.0", "%%BoundingBox: 0 0 1e30 -72", "%%EndComments"}, "\n"));
    EXPECT_EQ(huge.width, QString::number(std::round(1e30 / 72 * 25.4), 'f', 0) + " x -25 mm");
    EXPECT_TRUE(huge.width.startsWith("35277777777777")) << huge.width.toStdString();
}

// Photoshop's image line gives the pixel size and the encoding; a head without its end mark
// gives no keyword but still the image line and the format.
TEST(EpsComments, ImageLineAndMissingEnd)
{
    const Comments image = read(lines({"%!PS-Adobe-3.0 EPSF-3.0", "%%Title: Photo", "%%EndComments",
                                       "%ImageData: 800 600 8 3 1 800 1 \"beginimage\""}, "\n"));
    EXPECT_EQ(image.width, "800");
    EXPECT_EQ(image.height, "600");
    EXPECT_EQ(image.bitDepth, "8");
    EXPECT_EQ(image.dataFormat, "Image-EPS 3.0/Binary");

    const Comments open = read(lines({"%!PS-Adobe-3.0 EPSF-3.0", "%%Title: Lost", "%%Creator: Nobody"}, "\n"));
    EXPECT_EQ(open.title, "");
    EXPECT_EQ(open.creator, "");
    EXPECT_EQ(open.colourUsage, "----");
    EXPECT_EQ(open.dataFormat, "Vector-EPS");
}

// The DOS header says where the PostScript lies; other bytes are no EPS.
TEST(EpsComments, Start)
{
    QByteArray dos("\xC5\xD0\xD3\xC6", 4);
    dos += QByteArray("\x1E\x00\x00\x00", 4) + QByteArray(22, '\0') + "%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n";
    qint64 at = 0;
    EXPECT_EQ(EpsDocument::commentStart(dos, at), 0);
    EXPECT_EQ(at, 30);
    EXPECT_EQ(EpsDocument::commentStart("%!PS-Adobe-3.0", at), 0);
    EXPECT_EQ(at, 4);
    for (const QByteArray& other : {QByteArray("GIF89a"), QByteArray("\xC5\xD0\xD3", 3), QByteArray()}) {
        at = 77;
        EXPECT_EQ(EpsDocument::commentStart(other, at), EpsDocument::kNotEps);
        EXPECT_EQ(at, 77);
    }
}

}
