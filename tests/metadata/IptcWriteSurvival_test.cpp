// What a write into a picture, a movie or a template must never lose: the file's owner, mode,
// attributes and access list; and, killed at any step, the old file or the whole new one.
#include "metadata/MetaData.h"

#include "formats/ResultCodes.h"
#include "foundation/vantryFolders.h"
#include "metadata/MetaDataTemplates.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/TembryUserData.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "metadata/support/KilledItemWrite.h"
#include "metadata/support/MovieFixtures.h"
#include "metadata/tembryMovie.h"
#include "items/TempFile.h"
#include "items/TemporaryFileJournal.h"
#include "platform/support/AttributeWitness.h"
#include "platform/support/StageKill.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What stat(1) tells of a file: owner, group and mode.
QByteArray statOf(const QString& path)
{
    return Fixtures::runTool(QStringLiteral("stat"), {"-c", "%U:%G %a %F", path}).out;
}

ino_t inodeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

}

class IptcWriteSurvivalTest : public TempHomeTest {
protected:
    void TearDown() override
    {
        TempFile::setJournal({});
        TempHomeTest::TearDown();
    }

    // ImageMagick's picture in the format the name's extension says; a TIFF in byte order order.
    QString picture(const QString& name, const QStringList& options = {})
    {
        const QString path = workPath(name);
        QStringList arguments{"-size", "16x8", "xc:#3366cc"};
        arguments << options << path;
        EXPECT_EQ(Fixtures::runTool("convert", arguments).exitCode, 0);
        return path;
    }
};

// A file of another user, written by root: an IPTC write into a TIFF of either byte order and
// a Photoshop file, and the save of a movie's user data, each put a new file in place that has
// the old one's owner, group, mode, user attributes and access list, as stat, getfattr and
// getfacl read them.
TEST_F(IptcWriteSurvivalTest, OwnerModeAttributesAndAccessListSurviveAWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root writes a file another user owns";
    const struct passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
        GTEST_SKIP() << "no user nobody";
    QString why;
    if (!AttributeWitness::available(workPath(QString()), why))
        GTEST_SKIP() << qPrintable(why);
    if (!Fixtures::hasTool("convert") || !MovieFixtures::hasMovieTools())
        GTEST_SKIP() << "ImageMagick, ffmpeg or exiftool is not installed";

    const QByteArray record = IptcValues::record({{105, "Harbour"}});
    const auto iptc = [&record](const QString& path) {
        EXPECT_EQ(MetaData::ZwriteIPTCDataSub(FolderItem::fromPath(path), record, "http://example.org/"), 0);
        EXPECT_EQ(IptcWitness::exiftoolRead(path)["Headline"].toString(), "Harbour");
    };
    const auto userData = [](const QString& path) {
        const FolderItem movie = FolderItem::fromPath(path);
        const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(movie);
        ASSERT_TRUE(opened && opened->userdata());
        ASSERT_EQ(opened->userdata()->DeleteAllUserdata(movie, -1), 0);
        EXPECT_FALSE(MovieFixtures::exiftoolUserData(path).contains("Title"));
    };
    const struct {
        const char* name;
        std::function<QString()> make;
        std::function<void(const QString&)> write;
    } cases[] = {
        {"TIFF II", [&] { return picture("owned-ii.tif", {"-define", "tiff:endian=lsb"}); }, iptc},
        {"TIFF MM", [&] { return picture("owned-mm.tif", {"-define", "tiff:endian=msb"}); }, iptc},
        {"Photoshop", [&] { return picture("owned.psd"); }, iptc},
        {"a movie's user data", [&] {
             const QString path = workPath("owned.mov");
             EXPECT_TRUE(MovieFixtures::ffmpegMovie(path, true));
             EXPECT_EQ(MovieFixtures::exiftoolUserData(path)["Title"].toString(), "Original");
             return path;
         },
         userData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        ASSERT_TRUE(QFile::exists(path));
        const QByteArray native = QFile::encodeName(path);
        // The program's rights check reads the mode bits as the Finder does, root or not:
        // others may write here.
        ASSERT_EQ(::chmod(native.constData(), 0646), 0);
        ASSERT_EQ(::chown(native.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_TRUE(AttributeWitness::tag(path));
        const QByteArray attributes = AttributeWitness::attributes(path);
        ASSERT_FALSE(attributes.isEmpty());
        ASSERT_TRUE(attributes.contains("# owner: nobody")) << attributes.constData();
        const QByteArray status = statOf(path);
        ASSERT_TRUE(status.startsWith("nobody:")) << status.constData();
        const ino_t inode = inodeOf(path);

        c.write(path);

        EXPECT_NE(inodeOf(path), inode) << "a new file took the old one's place";
        EXPECT_EQ(statOf(path), status);
        EXPECT_EQ(AttributeWitness::attributes(path), attributes);
    }
}

// A write into a Photoshop file or a TIFF killed just before any of its changes to the folder
// leaves the original (same sha256) or the whole new file exiftool reads, and no temporary file
// once the journal is swept.
TEST_F(IptcWriteSurvivalTest, AKilledWriteLeavesTheOldFileOrTheNew)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")) || !Fixtures::hasTool(QStringLiteral("convert")))
        GTEST_SKIP() << "exiftool or ImageMagick is not installed";
    const QByteArray journal = QFile::encodeName(workPath(QStringLiteral("support/journal")));
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("support"))));
    TempFile::setJournal(journal);
    const QString folder = workPath(QStringLiteral("pictures"));
    ASSERT_TRUE(Fixtures::makeFolder(folder));
    const struct {
        const char* name;
        QString file;
        QStringList options;
    } cases[] = {
        {"Photoshop", "layers.psd", {}},
        {"TIFF MM", "scan.tif", {"-define", "tiff:endian=msb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = Fixtures::readFile(picture(QStringLiteral("original-") + c.file, c.options));
        ASSERT_FALSE(original.isEmpty());
        KilledItemWrite::expectOldOrNewAtEveryStage(
            folder, c.file, original, journal,
            [&] {
                MetaData::ZwriteIPTCDataSub(FolderItem::fromPath(folder + QLatin1Char('/') + c.file),
                                            IptcValues::record({{105, "Harbour"}}), "http://x");
            },
            [](const QString& path, bool written) {
                if (written) {
                    EXPECT_EQ(IptcWitness::exiftoolRead(path)["Headline"].toString(), "Harbour");
                }
            });
    }
}

// A template killed just before any of its changes to the folder: whenever its name is there
// the template reads whole, with all three resources (a reader polling the folder never finds
// the name without them); nothing else shows in the list; after the next start's sweep the
// template is whole or gone, with no sidecar or temporary file of it left, and one that was
// finished stays.
TEST_F(IptcWriteSurvivalTest, AKilledTemplateWriteShowsTheTemplateWholeOrNotAtAll)
{
    const QByteArray journal = QFile::encodeName(workPath(QStringLiteral("support/journal")));
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("support"))));
    TempFile::setJournal(journal);
    const QString folder = vantryFolders().IPTCMetadatafolder().path();
    ASSERT_FALSE(folder.isEmpty());
    const QByteArray iim = IptcValues::record({{105, "Harbour"}, {25, "sea"}});
    const QByteArray url = "http://example.org/";
    const QByteArray props = "rules";
    const auto entries = [&folder] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    const auto prepare = [&] {
        for (const QString& entry : entries())
            QFile::remove(folder + QLatin1Char('/') + entry);
        QFile::remove(QFile::decodeName(journal));
    };
    const auto write = [&] { MetaData::XwriteIPTCStore(QStringLiteral("Harbour"), iim, url, props); };
    // Once beforehand: the journal's own files are made by the first write only.
    prepare();
    write();
    prepare();
    const int stages = StageKill::countStages(write);
    ASSERT_GT(stages, 0) << "the write could not be traced";
    ASSERT_EQ(entries(), (QStringList{"._Harbour", "Harbour"}));
    // A whole template, or none: what a reader finds under the name.
    const auto wholeOrNone = [&] {
        QByteArray readIim;
        QByteArray readUrl;
        QByteArray readProps;
        const int result = MetaData::XreadIPTCStore(QStringLiteral("Harbour"), readIim, readUrl, readProps);
        if (result == ResultCodes::kFileNotFound)
            return;
        ASSERT_EQ(result, 0) << "the name is there without its resources";
        EXPECT_EQ(readIim, iim);
        EXPECT_EQ(readUrl, url);
        EXPECT_EQ(readProps, props);
        EXPECT_EQ(FolderItem::fromPath(folder + QStringLiteral("/Harbour")).MacType(), "XTip");
    };
    for (int stage = 1; stage <= stages; ++stage) {
        SCOPED_TRACE(stage);
        prepare();
        ASSERT_TRUE(StageKill::killAt(stage, write));
        wholeOrNone();
        QStringList names;
        ASSERT_EQ(MetaData::Xgetstoredstrings(QStringLiteral("iptc"), names), 0);
        EXPECT_TRUE(names.isEmpty() || names == QStringList{"Harbour"}) << qPrintable(names.join(','));
        const bool finished = !names.isEmpty();

        TemporaryFileJournal(journal).sweep();
        wholeOrNone();
        EXPECT_EQ(QFile::exists(folder + QStringLiteral("/Harbour")), finished) << "the sweep took a finished template";
        const QStringList left = entries();
        EXPECT_TRUE(left.isEmpty() || left == (QStringList{"._Harbour", "Harbour"})) << qPrintable(left.join(','));
        EXPECT_TRUE(TemporaryFileJournal(journal).entries().isEmpty());
    }
}
