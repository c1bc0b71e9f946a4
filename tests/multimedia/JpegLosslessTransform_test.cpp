/*
 * Compares JpegLosslessTransform with the jpegtran program by running both on the same input and
 * matching decoded pixels, comments, metadata and marker segments rather than file bytes. Tables
 * of cases pair a function that configures the transformer with the jpegtran arguments that should
 * give the same picture. One helper runs the transformer; a second adds the jpegtran run and the
 * decoding, and leaves both files in the work directory for further checks. Other tests cover what
 * surrounds the picture: damaged input, a taken output name, the journal, file mode and
 * attributes, and a jpegtran that fails or is absent.
 */
#include "multimedia/JpegLosslessTransform.h"

#include "formats/ResultCodes.h"
#include "items/TemporaryFileJournal.h"
#include "platform/support/AttributeWitness.h"
#include "platform/support/JpegWitness.h"
#include "platform/support/VolumeTrouble.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Setter = std::function<void(JpegLosslessTransform&)>;

// One turn or flip stated twice, as jpegtran options and as a call on the transformer, so that a
// mix-up of direction shows as differing pixels.
struct Operation {
    const char* name;
    QStringList jpegtranArguments;
    Setter set;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QList<Operation>& operations()
{
    static const QList<Operation> all = {
        {"rotate 90", {"-rotate", "90"}, [](JpegLosslessTransform& t) { t.Rotate90(true); }},
        {"rotate 180", {"-rotate", "180"}, [](JpegLosslessTransform& t) { t.Rotate180(true); }},
        {"rotate 270", {"-rotate", "270"}, [](JpegLosslessTransform& t) { t.Rotate270(true); }},
        {"mirror horizontal", {"-flip", "horizontal"}, [](JpegLosslessTransform& t) { t.MirrorHorizonal(true); }},
        {"mirror vertical", {"-flip", "vertical"}, [](JpegLosslessTransform& t) { t.MirrorVertical(true); }},
        {"transpose", {"-transpose"}, [](JpegLosslessTransform& t) { t.Transpose(true); }},
        {"transverse", {"-transverse"}, [](JpegLosslessTransform& t) { t.Transverse(true); }},
    };
    return all;
}

// Every case runs twice: with jpegtran doing the work, and in this process, as where jpegtran
// is not installed. The parameter is the program handed to the transformer.
class JpegLosslessTransformTest : public TempHomeTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The tools are needed for the in-process runs too, because their results are also judged
    // against jpegtran and the other programs. A skip in SetUp() keeps the test body from running.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        for (const char* tool : {"cjpeg", "djpeg", "jpegtran", "rdjpgcom", "wrjpgcom", "exiftool"}) {
            if (!Fixtures::hasTool(QString::fromLatin1(tool)))
                GTEST_SKIP() << tool << " is missing";
        }
    }

    // Ours on in into a new file; the result code.
    int transform(const QString& in, const QString& out, const Setter& set)
    {
        // A new transformer for each call, so no setting carries over from one case to the next.
        JpegLosslessTransform t;
        t.setJpegtran(GetParam());
        t.setInputFile(QFile::encodeName(in));
        t.setOutputFile(QFile::encodeName(out));
        set(t);
        const bool done = t.Transform();
        // Transform() must return true exactly when the error number is 0. A mismatch is recorded,
        // but the number still goes back to the caller.
        EXPECT_EQ(done, t.errorNumber() == 0) << t.errorMessage().toStdString();
        return t.errorNumber();
    }

    // Ours and jpegtran with the same options decode to the same picture.
    void expectSamePixels(const QString& in, const QString& tag, const QStringList& jpegtranArguments,
                          const Setter& set)
    {
        // OptionsKeepWhatJpegtranKeeps builds these two names again from the tag, so the endings
        // must match there. A tag may be used once per test: the transformer refuses an output
        // name that already exists.
        const QString ours = workPath(tag + QStringLiteral("-ours.jpg"));
        const QString theirs = workPath(tag + QStringLiteral("-jpegtran.jpg"));
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // case.
        ASSERT_EQ(transform(in, ours, set), 0);
        ASSERT_TRUE(JpegWitness::jpegtran(jpegtranArguments, in, theirs));
        const QByteArray expected = JpegWitness::pixels(theirs);
        // Without this check, two failed decodes could pass as equal.
        ASSERT_FALSE(expected.isEmpty());
        const QByteArray got = JpegWitness::pixels(ours);
        EXPECT_EQ(JpegWitness::sizeOf(got), JpegWitness::sizeOf(expected));
        // Comparing inside EXPECT_TRUE keeps the raw pixel data out of the failure message; the
        // sizes above give the first hint instead.
        EXPECT_TRUE(got == expected) << "decoded pictures differ";
    }
};

// Every turn of a 100x100 4:2:0 picture, whose last row and column of 16-pixel blocks are
// partial: trimmed they go, untrimmed they stay where jpegtran leaves them.
TEST_P(JpegLosslessTransformTest, EveryTransformWithAndWithoutTrimDecodesAsJpegtrans)
{
    const QString in = workPath(QStringLiteral("square.jpg"));
    // 100 is 6 * 16 + 4, so an edge that a trimmed turn has to cut drops from 100 to 96 pixels.
    ASSERT_TRUE(JpegWitness::makeJpeg(in, 100, 100, {QStringLiteral("-sample"), QStringLiteral("2x2")}));
    // Seven operations, each with and without trimming, use the tags 0 to 13.
    int n = 0;
    for (const Operation& op : operations()) {
        for (const bool trim : {true, false}) {
            SCOPED_TRACE(std::string(op.name) + (trim ? ", trimmed" : ", untrimmed"));
            QStringList arguments = op.jpegtranArguments;
            if (trim)
                arguments.prepend(QStringLiteral("-trim"));
            expectSamePixels(in, QString::number(n++), arguments, [&](JpegLosslessTransform& t) {
                op.set(t);
                // Set in both runs, so the untrimmed one does not depend on the default.
                t.Trim(trim);
            });
        }
    }
}

// Several steps set on one transformer make the one transformation they add up to, applied in
// the order they were set.
TEST_P(JpegLosslessTransformTest, CombinedStepsActAsTheirProduct)
{
    const QString in = workPath(QStringLiteral("wide.jpg"));
    // Both sides are multiples of 16, so partial blocks play no part here, and they differ, so a
    // lost quarter turn changes the size.
    ASSERT_TRUE(JpegWitness::makeJpeg(in, 64, 48));
    // For the first case, rotating this 64x48 picture by 90 degrees takes pixel (10, 5) to (42,
    // 10), and the mirror then takes it to (5, 10), which is a transposition. In the opposite
    // order the pixel would end at (42, 53), which is a transverse, so the order of the steps
    // matters.
    const struct {
        const char* name;
        Setter set;
        QStringList jpegtranArguments;
    } cases[] = {
        {"rotate 90, then mirror horizontal", [](JpegLosslessTransform& t) { t.Rotate90(true); t.MirrorHorizonal(true); },
         {"-transpose"}},
        {"transpose, then rotate 90", [](JpegLosslessTransform& t) { t.Transpose(true); t.Rotate90(true); },
         {"-flip", "horizontal"}},
        {"transverse, then rotate 180", [](JpegLosslessTransform& t) { t.Transverse(true); t.Rotate180(true); },
         {"-transpose"}},
        {"rotate 270, then mirror vertical", [](JpegLosslessTransform& t) { t.Rotate270(true); t.MirrorVertical(true); },
         {"-transpose"}},
        {"mirror horizontal twice", [](JpegLosslessTransform& t) { t.MirrorHorizonal(true); t.MirrorHorizonal(true); },
         {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two mirrors cancel out, so the last case gives jpegtran no option at all and expects the
        // picture unturned.
        expectSamePixels(in, QStringLiteral("combined%1").arg(n++), c.jpegtranArguments, c.set);
    }
}

// Grey, progressive and optimised coding, and the three marker choices alone and together with
// a turn: ours keeps the pixels, comments, metadata and marker segments jpegtran keeps. One
// picture carries its JFIF header first, the other starts with its Exif block (a camera's
// picture), whose dimensions jpegtran adjusts and which stands in for the JFIF header.
TEST_P(JpegLosslessTransformTest, OptionsKeepWhatJpegtranKeeps)
{
    const QString plain = workPath(QStringLiteral("plain.jpg"));
    // 128 and 96 are multiples of 16, so the turns in the table below meet no partial blocks.
    ASSERT_TRUE(JpegWitness::makeJpeg(plain, 128, 96));
    const QString jfifFirst = workPath(QStringLiteral("jfif-first.jpg"));
    // wrjpgcom writes the commented picture to standard output, which is saved under a new name
    // below.
    const Fixtures::ToolResult commented = Fixtures::runTool(
        QStringLiteral("wrjpgcom"), {QStringLiteral("-comment"), QStringLiteral("first comment"), plain});
    ASSERT_EQ(commented.exitCode, 0);
    ASSERT_TRUE(Fixtures::writeFile(jfifFirst, commented.out));
    // Adds Exif, IPTC and XMP data in place, so that each kind can be lost or kept. The Exif
    // dimensions match the picture, which gives a quarter turn something to adjust.
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("exiftool"),
                                {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-Artist=Someone"),
                                 QStringLiteral("-ExifImageWidth=128"), QStringLiteral("-ExifImageHeight=96"),
                                 QStringLiteral("-IPTC:Keywords=kept"), QStringLiteral("-XMP:Title=title"), jfifFirst})
                  .exitCode,
              0);
    const QString exifFirst = workPath(QStringLiteral("exif-first.jpg"));
    // Removes the JFIF header while writing to a new file, so the first picture keeps its own.
    ASSERT_EQ(Fixtures::runTool(QStringLiteral("exiftool"),
                                {QStringLiteral("-q"), QStringLiteral("-JFIF:all="), QStringLiteral("-o"), exifFirst, jfifFirst})
                  .exitCode,
              0);
    const QStringList firstSegments = JpegWitness::markerSegments({exifFirst});
    ASSERT_EQ(firstSegments.size(), 1);
    // E1 is the APP1 marker, which carries Exif. If another segment came first, the second picture
    // would not test the case it is there for.
    ASSERT_TRUE(firstSegments[0].startsWith(QLatin1String("E1")));

    // CopyOption() takes 0, 1 and 2 for what jpegtran calls none, comments and all.
    const struct {
        const char* name;
        QStringList jpegtranArguments;
        Setter set;
    } options[] = {
        {"copy none", {"-copy", "none"}, [](JpegLosslessTransform& t) { t.CopyOption(0); }},
        {"copy comments", {"-copy", "comments"}, [](JpegLosslessTransform& t) { t.CopyOption(1); }},
        {"copy all", {"-copy", "all"}, [](JpegLosslessTransform& t) { t.CopyOption(2); }},
        {"copy all, optimised", {"-copy", "all", "-optimize"},
         [](JpegLosslessTransform& t) { t.CopyOption(2); t.OptimizeCoding(true); }},
        {"copy comments, progressive", {"-copy", "comments", "-progressive"},
         [](JpegLosslessTransform& t) { t.CopyOption(1); t.Progressive(true); }},
        {"copy all, progressive", {"-copy", "all", "-progressive"},
         [](JpegLosslessTransform& t) { t.CopyOption(2); t.Progressive(true); }},
        {"copy none, optimised, grey", {"-copy", "none", "-optimize", "-grayscale"},
         [](JpegLosslessTransform& t) { t.CopyOption(0); t.OptimizeCoding(true); t.Grayscale(true); }},
        {"copy all, grey, rotate 90", {"-copy", "all", "-grayscale", "-rotate", "90"},
         [](JpegLosslessTransform& t) { t.CopyOption(2); t.Grayscale(true); t.Rotate90(true); }},
        {"copy comments, transpose, optimised", {"-copy", "comments", "-transpose", "-optimize"},
         [](JpegLosslessTransform& t) { t.CopyOption(1); t.Transpose(true); t.OptimizeCoding(true); }},
        {"copy all, transverse, optimised, progressive", {"-copy", "all", "-transverse", "-optimize", "-progressive"},
         [](JpegLosslessTransform& t) { t.CopyOption(2); t.Transverse(true); t.OptimizeCoding(true); t.Progressive(true); }},
    };
    // Counts on across both pictures, so the twenty runs get different tags and no output name is
    // used twice.
    int n = 0;
    QStringList written;
    for (const QString& in : {jfifFirst, exifFirst}) {
        for (const auto& option : options) {
            SCOPED_TRACE(QFileInfo(in).fileName().toStdString() + ": " + option.name);
            const QString tag = QStringLiteral("options%1").arg(n++);
            expectSamePixels(in, tag, option.jpegtranArguments, option.set);
            const QString ours = workPath(tag + QStringLiteral("-ours.jpg"));
            const QString theirs = workPath(tag + QStringLiteral("-jpegtran.jpg"));
            EXPECT_EQ(JpegWitness::comments(ours), JpegWitness::comments(theirs));
            // Our file goes in at an even index and jpegtran's right after it; the comparison
            // below steps through the list in these pairs.
            written << ours << theirs;
        }
    }
    // exiftool and python3 start slowly: one run of each reads every file.
    const QStringList listings = JpegWitness::metadata(written);
    const QStringList segments = JpegWitness::markerSegments(written);
    // The listings are matched to files by index alone, so a missing entry would pair the wrong
    // files or run past the end.
    ASSERT_EQ(listings.size(), written.size());
    ASSERT_EQ(segments.size(), written.size());
    for (qsizetype i = 0; i + 1 < written.size(); i += 2) {
        SCOPED_TRACE(QFileInfo(written[i]).fileName().toStdString());
        // Two empty listings would compare equal, so a reading that found nothing must fail by
        // itself.
        EXPECT_FALSE(listings[i].isEmpty());
        EXPECT_EQ(listings[i], listings[i + 1]);
        EXPECT_FALSE(segments[i + 1].isEmpty());
        EXPECT_EQ(segments[i], segments[i + 1]);
    }
}

// A camera's picture that says "turn me 90 degrees" (Orientation 6): once its pixels are turned,
// flipped or transposed with its EXIF block kept, the block says it is upright, so a viewer that
// honours the tag does not turn it again; in either byte order the block is written in. A
// change of the coding alone keeps the tag, and a transformation that drops the block drops it.
TEST_P(JpegLosslessTransformTest, ATurnThatKeepsTheExifBlockLeavesItSayingUpright)
{
    const QString plain = workPath(QStringLiteral("plain.jpg"));
    ASSERT_TRUE(JpegWitness::makeJpeg(plain, 64, 48));
    const QString motorola = workPath(QStringLiteral("camera-mm.jpg"));
    const QString intel = workPath(QStringLiteral("camera-ii.jpg"));
    // The same picture twice, differing in the byte order of the Exif block: MM is big-endian, II
    // little-endian.
    for (const auto& [path, order] : {std::pair{motorola, "MM"}, std::pair{intel, "II"}}) {
        // With -n exiftool takes the orientation as the number 6 instead of a description. Make is
        // a second tag, used later to tell whether the block survived.
        ASSERT_EQ(Fixtures::runTool(QStringLiteral("exiftool"),
                                    {QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-ExifByteOrder=") + order,
                                     QStringLiteral("-Orientation=6"), QStringLiteral("-Make=Camera"),
                                     QStringLiteral("-o"), path, plain})
                      .exitCode,
                  0);
    }
    // What counts is the sum of the steps: two half turns leave the picture where it was, so the
    // tag stays 6, just as when only the colour is dropped.
    const struct {
        const char* name;
        QString in;
        Setter set;
        const char* orientation;   // as exiftool -n reads it back; empty: no tag
    } cases[] = {
        {"rotate 90, big-endian block", motorola, [](JpegLosslessTransform& t) { t.Rotate90(true); }, "1"},
        {"rotate 90, little-endian block", intel, [](JpegLosslessTransform& t) { t.Rotate90(true); }, "1"},
        {"mirror horizontal", intel, [](JpegLosslessTransform& t) { t.MirrorHorizonal(true); }, "1"},
        {"transpose, optimised", motorola, [](JpegLosslessTransform& t) { t.Transpose(true); t.OptimizeCoding(true); },
         "1"},
        {"grey alone keeps the tag", motorola, [](JpegLosslessTransform& t) { t.Grayscale(true); }, "6"},
        {"turned twice to where it was keeps the tag", intel,
         [](JpegLosslessTransform& t) { t.Rotate180(true); t.Rotate180(true); }, "6"},
        {"rotate 90 without the block", motorola, [](JpegLosslessTransform& t) { t.Rotate90(true); t.CopyOption(0); },
         ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = workPath(QStringLiteral("upright%1.jpg").arg(n++));
        ASSERT_EQ(transform(c.in, out, c.set), 0);
        // With -s3 exiftool prints bare values, one to a line, so a kept block reads as the
        // orientation followed by Camera.
        const Fixtures::ToolResult read = Fixtures::runTool(
            QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-n"), QStringLiteral("-EXIF:Orientation"),
                                         QStringLiteral("-EXIF:Make"), out});
        ASSERT_EQ(read.exitCode, 0);
        // If the block was dropped, neither tag is printed and the whole output must be empty;
        // otherwise a corrected tag gives "1\nCamera\n".
        const QString expected = QString::fromLatin1(c.orientation).isEmpty()
            ? QString() : QString::fromLatin1(c.orientation) + QStringLiteral("\nCamera\n");
        EXPECT_EQ(QString::fromUtf8(read.out), expected);
    }
}

// Damaged data is refused and leaves no output: a file rewritten from it would lose the rest.
TEST_P(JpegLosslessTransformTest, DamagedInputLeavesNoOutput)
{
    const QString good = workPath(QStringLiteral("good.jpg"));
    ASSERT_TRUE(JpegWitness::makeJpeg(good, 64, 64));
    const QByteArray bytes = Fixtures::readFile(good);
    // The first two cases are cut from a good picture, so the missing bytes are all that is wrong
    // with them.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut in the scan", bytes.left(bytes.size() * 2 / 3)},
        {"cut in the header", bytes.left(40)},
        {"no JPEG at all", QByteArray("GIF89a and some more bytes of another format")},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = workPath(QStringLiteral("damaged.jpg"));
        // The cases share this name, so an output left by one would also block the next.
        const QString out = workPath(QStringLiteral("damaged-out.jpg"));
        ASSERT_TRUE(Fixtures::writeFile(in, c.bytes));
        // Set up by hand because transform() returns only the number, and the message is checked
        // here as well.
        JpegLosslessTransform t;
        t.setJpegtran(GetParam());
        t.setInputFile(QFile::encodeName(in));
        t.setOutputFile(QFile::encodeName(out));
        t.Rotate90(true);
        EXPECT_FALSE(t.Transform());
        // Each kind of damage gives the same number, whichever engine is at work.
        EXPECT_EQ(t.errorNumber(), JpegLosslessTransform::kNotTransformed);
        EXPECT_FALSE(t.errorMessage().isEmpty());
        EXPECT_FALSE(QFile::exists(out));
    }
}

// The output name is taken exclusively: a file already there is somebody else's and stays as
// it was; the output gets the input's mode; the journal holds the output only while it exists.
TEST_P(JpegLosslessTransformTest, OutputIsMadeExclusivelyAndJournalled)
{
    const QString in = workPath(QStringLiteral("in.jpg"));
    ASSERT_TRUE(JpegWitness::makeJpeg(in, 48, 32));
    // A mode without any access for others, so that an output made with ordinary default
    // permissions would stand out.
    ASSERT_EQ(::chmod(QFile::encodeName(in).constData(), 0640), 0);
    const QString taken = workPath(QStringLiteral("taken"));
    ASSERT_TRUE(Fixtures::writeFile(taken, "not ours"));
    TemporaryFileJournal journal(QFile::encodeName(workPath(QStringLiteral("journal"))));

    // The refused run comes first and shares the journal with the second, so the single entry
    // found at the end can belong only to the output that was made.
    JpegLosslessTransform refused;
    refused.setJpegtran(GetParam());
    refused.setInputFile(QFile::encodeName(in));
    refused.setOutputFile(QFile::encodeName(taken));
    refused.setJournal(&journal);
    refused.Rotate180(true);
    EXPECT_FALSE(refused.Transform());
    // A taken name has its own number, so a caller can tell it from a picture that could not be
    // transformed.
    EXPECT_EQ(refused.errorNumber(), ResultCodes::kDuplicateName);
    EXPECT_EQ(Fixtures::readFile(taken), QByteArray("not ours"));
    EXPECT_TRUE(journal.entries().isEmpty());

    const QString out = workPath(QStringLiteral("out.jpg"));
    JpegLosslessTransform made;
    made.setJpegtran(GetParam());
    made.setInputFile(QFile::encodeName(in));
    made.setOutputFile(QFile::encodeName(out));
    made.setJournal(&journal);
    made.Rotate180(true);
    ASSERT_TRUE(made.Transform()) << made.errorMessage().toStdString();
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // After success the entry stays, since the output still exists. It holds the inode as well as
    // the path, which ties it to this very file and not just to its name.
    const QList<TemporaryFileJournal::Entry> entries = journal.entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].path, QFile::encodeName(out));
    EXPECT_EQ(entries[0].inode, status.st_ino);
}

// A journal with no room for the output's record: nothing is made, and the disk is full.
TEST_P(JpegLosslessTransformTest, AJournalWithoutRoomSaysTheDiskIsFull)
{
    const QString in = workPath(QStringLiteral("in.jpg"));
    ASSERT_TRUE(JpegWitness::makeJpeg(in, 48, 32));
    const QString support = workPath(QStringLiteral("support"));
    ASSERT_TRUE(QDir().mkpath(support));
    const QString out = workPath(QStringLiteral("out.jpg"));
    // Only the journal lies in the directory handed to VolumeTrouble. Input and output are outside
    // it, so the full disk reported below comes from the journal.
    const VolumeTrouble::Outcome outcome = VolumeTrouble::run(support, VolumeTrouble::Trouble::full, [] {}, [&] {
        TemporaryFileJournal journal(QFile::encodeName(support + QStringLiteral("/journal")));
        JpegLosslessTransform t;
        t.setJpegtran(GetParam());
        t.setInputFile(QFile::encodeName(in));
        t.setOutputFile(QFile::encodeName(out));
        t.setJournal(&journal);
        t.Rotate180(true);
        // The outcome travels back as text: "0 " followed by the error number when Transform()
        // returned false.
        return QByteArray::number(t.Transform()) + ' ' + QByteArray::number(t.errorNumber());
    });
    // Where the full volume could not be set up, the test is skipped with the reason.
    if (!outcome.ran)
        GTEST_SKIP() << qPrintable(outcome.why);
    EXPECT_EQ(outcome.answer, "0 " + QByteArray::number(ResultCodes::kDiskFull));
    EXPECT_FALSE(QFile::exists(out));
}

// Takes no engine parameter, since each case brings its own program.
class JpegtranFailureTest : public TempHomeTest {};

// A jpegtran that fails, warns or dies leaves no output and says why; one that cannot be
// started leaves the work to this process.
TEST_F(JpegtranFailureTest, AFailedRunLeavesNothingAndAMissingOneIsStoodInFor)
{
    if (!Fixtures::hasTool(QStringLiteral("cjpeg")))
        GTEST_SKIP() << "cjpeg is missing";
    const QString in = workPath(QStringLiteral("in.jpg"));
    ASSERT_TRUE(JpegWitness::makeJpeg(in, 32, 16));
    // In the scripts, cat copies standard input to standard output, so the program can have
    // written data before it goes wrong, and that must not survive as an output. The killed script
    // prints no error of its own, so a fixed message is expected in its place.
    const struct {
        const char* name;
        QByteArray script;   // empty: no program at all
        bool done;
        QString message;
    } cases[] = {
        {"fails", "echo 'Bogus marker length' >&2; exit 1", false, QStringLiteral("Bogus marker length")},
        {"warns after writing", "cat; echo 'Premature end of JPEG file' >&2; exit 2", false,
         QStringLiteral("Premature end of JPEG file")},
        {"is killed", "cat; kill -9 $$", false, QStringLiteral("jpegtran was stopped")},
        {"is missing", QByteArray(), true, QString()},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the missing program nothing is written under this name, so starting it fails.
        const QString program = workPath(QStringLiteral("jpegtran%1").arg(n));
        if (!c.script.isEmpty()) {
            ASSERT_TRUE(Fixtures::writeFile(program, "#!/bin/sh\n" + c.script + "\n"));
            // Without the execute bit the script could not be started, and the case would no
            // longer test a failing run.
            ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0755), 0);
        }
        const QString out = workPath(QStringLiteral("out%1.jpg").arg(n++));
        JpegLosslessTransform t;
        t.setJpegtran(QFile::encodeName(program));
        t.setInputFile(QFile::encodeName(in));
        t.setOutputFile(QFile::encodeName(out));
        t.Rotate90(true);
        EXPECT_EQ(t.Transform(), c.done);
        EXPECT_EQ(t.errorMessage(), c.message);
        if (c.done) {
            // A 32x16 picture turned by 90 degrees is 16x32, which shows that the turn really took
            // place without the program.
            EXPECT_EQ(JpegWitness::sizeOf(JpegWitness::pixels(out)), std::make_pair(16, 32));
        } else {
            EXPECT_EQ(t.errorNumber(), JpegLosslessTransform::kNotTransformed);
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

// The turned file takes the place of the original, so it keeps what the original has besides
// its picture: owner, mode, the desktop's tags, rating and comment, and the access list, as
// getfattr and getfacl read them.
TEST_P(JpegLosslessTransformTest, TheOutputKeepsTheInputsOwnerAttributesAndAccessList)
{
    QString why;
    // Attributes and access lists depend on the file system and the tools, so the test is skipped
    // with the reason where they cannot be used.
    if (!AttributeWitness::available(workPath(QString()), why))
        GTEST_SKIP() << qPrintable(why);
    const QString in = workPath(QStringLiteral("tagged.jpg"));
    const QString out = workPath(QStringLiteral("tagged-turned.jpg"));
    ASSERT_TRUE(JpegWitness::makeJpeg(in, 64, 48));
    ASSERT_EQ(::chmod(QFile::encodeName(in).constData(), 0640), 0);
    const struct passwd* nobody = ::getpwnam("nobody");
    // Only root may give a file away; for other users the input keeps the owner it was made with.
    if (::geteuid() == 0 && nobody != nullptr) {
        ASSERT_EQ(::chown(QFile::encodeName(in).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ASSERT_TRUE(AttributeWitness::tag(in));
    const QByteArray before = AttributeWitness::attributes(in);
    struct stat tagged {};
    ASSERT_EQ(::stat(QFile::encodeName(in).constData(), &tagged), 0);   // the access list sets the group bits
    // An empty reading here would let an output without any attributes pass.
    ASSERT_FALSE(before.isEmpty());

    ASSERT_EQ(transform(in, out, [](JpegLosslessTransform& t) { t.Rotate90(true); }), 0);

    EXPECT_EQ(AttributeWitness::attributes(out), before);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &status), 0);
    // Compares the whole mode with the one read after tagging, not with 0640, because the access
    // list has changed the group bits since.
    EXPECT_EQ(status.st_mode, tagged.st_mode);
}

// The empty string stands for no program and selects the work in this process.
INSTANTIATE_TEST_SUITE_P(Engines, JpegLosslessTransformTest,
                         ::testing::Values(JpegLosslessTransform::kJpegtran, ""),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // A test name cannot be empty, so each engine gets a readable one.
                             return std::string(info.param[0] != '\0' ? "jpegtran" : "inProcess");
                         });

}

