#include "metadata/TembryUserData.h"

#include "formats/QuickTimeMovieAtom.h"
#include "formats/ResultCodes.h"
#include "metadata/QuickTimeMovieFile.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/tembryMovie.h"
#include "metadata/support/MovieFixtures.h"
#include "metadata/support/WriteRefusal.h"
#include "items/TempFile.h"
#include "items/TemporaryFileJournal.h"
#include "metadata/support/KilledItemWrite.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Rule strings: the digit for '©nam' (type 0), every other known type "Not Replaced".
QByteArray titleRule(char digit)
{
    return QByteArray(1, digit) + '1';
}

QJsonArray texts(std::initializer_list<std::pair<int, const char*>> regionTexts)
{
    QJsonArray array;
    for (const auto& [region, text] : regionTexts)
        array.append(QJsonArray{region, text});
    return array;
}

class TembryUserDataWriteTest : public TempHomeTest {
protected:
    // Applies a template (or removes user data with region) to the movie; the result code.
    // A movie refused as it is opened gives the code it was refused with.
    int apply(const FolderItem& movie, const FolderItem& templateFile)
    {
        const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(movie);
        TembryUserData* data = opened ? opened->userdata() : nullptr;
        return data ? data->CopyUserData(movie, templateFile) : refusal(opened.get());
    }
    int setTag(const FolderItem& movie, const QByteArray& value, std::uint32_t type, int region)
    {
        const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(movie);
        TembryUserData* data = opened ? opened->userdata() : nullptr;
        EXPECT_NE(data, nullptr);
        return data ? data->SetTag(movie, value, type, region) : 1;
    }
    int remove(const FolderItem& movie, int region)
    {
        const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(movie);
        TembryUserData* data = opened ? opened->userdata() : nullptr;
        return data ? data->DeleteAllUserdata(movie, region) : refusal(opened.get());
    }
    static int refusal(const tembryMovie* opened)
    {
        return opened && opened->status() != 0 ? opened->status() : 1;
    }
    QStringList folderEntries() const
    {
        return QDir(workPath("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The first 32-bit chunk offset table's count or first offset overwritten.
    static bool patchChunkTable(const QString& path, int field, std::uint32_t value)
    {
        QByteArray bytes = Fixtures::readFile(path);
        const qsizetype at = bytes.indexOf("stco");
        if (at < 0)
            return false;
        const qsizetype where = at + 4 + 4 + field * 4;
        for (int i = 0; i < 4; ++i)
            bytes[where + i] = char(value >> (24 - 8 * i));
        return Fixtures::writeFile(path, bytes);
    }
};

}

// Movies made by ffmpeg, with the movie atom first and last: the template's texts are read back
// by ffprobe and exiftool, the file-name variable is the movie's own, the frames decode the
// same, and the atoms keep their order. Removing all user data afterwards leaves no texts.
TEST_F(TembryUserDataWriteTest, OutsideMoviesTakeTheTemplateAndPlayTheSame)
{
    if (!MovieFixtures::hasMovieTools())
        GTEST_SKIP() << "ffmpeg, ffprobe or exiftool is not installed";
    // Name: replaced in every language; Description: deleted; Artist: replaced; the rest (the
    // string ends after Writer) not replaced, so the comment and the encoder stay.
    const QString templatePath = workPath("clip template");
    ASSERT_TRUE(MovieFixtures::makeTemplate(
        templatePath,
        QJsonArray{QJsonArray{"nam", texts({{0, "Harbour <$File Name With Suffix>"}})},
                   QJsonArray{"ART", texts({{0, "Ann"}})}, QJsonArray{"cmt", texts({{0, "Not wanted"}})}},
        "4511101"));
    const FolderItem templateFile = FolderItem::fromPath(templatePath);
    for (const bool movieFirst : {true, false}) {
        SCOPED_TRACE(movieFirst ? "movie first" : "movie last");
        const QString name = movieFirst ? QStringLiteral("first.mov") : QStringLiteral("last.mov");
        ASSERT_TRUE(MovieFixtures::ffmpegMovie(workPath(name), movieFirst));
        const FolderItem movie = FolderItem::fromPath(workPath(name));
        const QByteArray frames = MovieFixtures::frameDigests(movie.path());
        ASSERT_FALSE(frames.isEmpty());
        const QStringList atoms = MovieFixtures::topAtoms(movie.path());
        ASSERT_EQ(atoms.indexOf("moov") < atoms.indexOf("mdat"), movieFirst);

        ASSERT_EQ(apply(movie, templateFile), 0);
        const QJsonObject tags = MovieFixtures::ffprobeTags(movie.path());
        EXPECT_EQ(tags["title"].toString(), "Harbour " + name);
        EXPECT_EQ(tags["artist"].toString(), "Ann");
        EXPECT_EQ(tags["comment"].toString(), "Kept");
        EXPECT_TRUE(tags["encoder"].toString().startsWith("Lavf"));
        const QJsonObject exif = MovieFixtures::exiftoolUserData(movie.path());
        EXPECT_EQ(exif["Title"].toString(), "Harbour " + name);
        EXPECT_EQ(exif["Artist"].toString(), "Ann");
        EXPECT_FALSE(exif.contains("Description"));
        EXPECT_EQ(MovieFixtures::frameDigests(movie.path()), frames);
        EXPECT_EQ(MovieFixtures::topAtoms(movie.path()), atoms);

        ASSERT_EQ(remove(movie, -1), 0);
        const QJsonObject bare = MovieFixtures::ffprobeTags(movie.path());
        EXPECT_FALSE(bare.contains("title"));
        EXPECT_FALSE(bare.contains("comment"));
        EXPECT_FALSE(bare.contains("artist"));
        EXPECT_EQ(MovieFixtures::frameDigests(movie.path()), frames);
    }
}

// A movie item that is a symbolic link: the template is written into the movie it leads to,
// where it lies, and the link stays a link to it.
TEST_F(TembryUserDataWriteTest, AMovieBehindALinkIsWrittenWhereItLies)
{
    if (!MovieFixtures::hasMovieTools())
        GTEST_SKIP() << "ffmpeg, ffprobe or exiftool is not installed";
    const QString templatePath = workPath("clip template");
    const QJsonArray title{QJsonValue(QJsonArray{"nam", texts({{0, "Harbour"}})})};
    ASSERT_TRUE(MovieFixtures::makeTemplate(templatePath, title, titleRule('4')));
    const QString moviePath = workPath("clip.mov");
    const QString linkPath = workPath("link to clip.mov");
    ASSERT_TRUE(MovieFixtures::ffmpegMovie(moviePath, false));
    ASSERT_EQ(::chmod(QFile::encodeName(moviePath).constData(), 0604), 0);
    ASSERT_EQ(::symlink("clip.mov", QFile::encodeName(linkPath).constData()), 0);
    const QByteArray frames = MovieFixtures::frameDigests(moviePath);
    ASSERT_FALSE(frames.isEmpty());

    ASSERT_EQ(apply(FolderItem::fromPath(linkPath), FolderItem::fromPath(templatePath)), 0);

    EXPECT_TRUE(QFileInfo(linkPath).isSymLink());
    EXPECT_EQ(QFileInfo(linkPath).symLinkTarget(), moviePath);
    EXPECT_EQ(MovieFixtures::ffprobeTags(moviePath)["title"].toString(), "Harbour");
    EXPECT_EQ(MovieFixtures::frameDigests(moviePath), frames);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(moviePath).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
}

// Each rule digit on the names of a movie (region 0 "X", region 1 "Y"); the other items, of a
// known type and of none, stay where they were.
TEST_F(TembryUserDataWriteTest, EachRuleDigitMeetsTheMovieAsItSays)
{
    const QJsonArray xy{QJsonArray{"nam", texts({{0, "X"}})}, QJsonArray{"cpy", texts({{0, "C"}})},
                        QJsonArray{"nam", texts({{1, "Y"}})}, QJsonArray{"xyz", texts({{0, "other"}})}};
    const QJsonArray onlyY{QJsonArray{"cpy", texts({{0, "C"}})}, QJsonArray{"nam", texts({{1, "Y"}})},
                           QJsonArray{"xyz", texts({{0, "other"}})}};
    const struct {
        const char* name;
        QJsonArray movie;
        std::vector<QJsonArray> templateTitles;   // the template's '©nam' items, one region-text list each
        char digit;
        QStringList after;           // the movie's items, raw items last as packed
    } cases[] = {
        {"0 replaces the region it names", xy, {texts({{0, "A"}})}, '0',
         {"cpy 0:C", "nam 1:Y", "xyz 0:other", "nam 0:A"}},
        {"0 clears each region once: regions 0, 1, 0 keep A and C", xy,
         {texts({{0, "A"}}), texts({{1, "B"}}), texts({{0, "C"}})}, '0',
         {"cpy 0:C", "xyz 0:other", "nam 0:A", "nam 1:B", "nam 0:C"}},
        {"a character that is no digit is 0", xy, {texts({{0, "A"}})}, 'x',
         {"cpy 0:C", "nam 1:Y", "xyz 0:other", "nam 0:A"}},
        {"1 changes nothing", xy, {texts({{0, "A"}})}, '1',
         {"nam 0:X", "cpy 0:C", "nam 1:Y", "xyz 0:other"}},
        {"2 adds to a region without a text, once", onlyY, {texts({{0, "A"}}), texts({{0, "B"}})}, '2',
         {"cpy 0:C", "nam 1:Y", "xyz 0:other", "nam 0:A"}},
        {"2 adds nothing where the region has a text", xy, {texts({{0, "A"}})}, '2',
         {"nam 0:X", "cpy 0:C", "nam 1:Y", "xyz 0:other"}},
        {"3 adds after the movie's own", xy, {texts({{0, "A"}})}, '3',
         {"nam 0:X", "cpy 0:C", "nam 1:Y", "xyz 0:other", "nam 0:A"}},
        {"4 replaces every region", xy, {texts({{0, "A"}}), texts({{2, "B"}})}, '4',
         {"cpy 0:C", "xyz 0:other", "nam 0:A", "nam 2:B"}},
        {"4 without template items keeps the movie's", xy, {}, '4',
         {"nam 0:X", "cpy 0:C", "nam 1:Y", "xyz 0:other"}},
        {"5 deletes every region, the template's too", xy, {texts({{0, "A"}})}, '5',
         {"cpy 0:C", "xyz 0:other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString moviePath = workPath("rules.mov");
        ASSERT_TRUE(MovieFixtures::packMovie(moviePath, {{"movie_last", true}, {"items", c.movie},
                                                         {"raw", QJsonArray{QJsonValue(QJsonArray{"ptv ", "00010000"})}}}));
        QJsonArray templateItems;
        for (const QJsonArray& title : c.templateTitles)
            templateItems.append(QJsonArray{"nam", title});
        templateItems.append(QJsonArray{"cpy", texts({{0, "never"}})});
        ASSERT_TRUE(MovieFixtures::makeTemplate(workPath("rules template"), templateItems, titleRule(c.digit)));
        ASSERT_EQ(apply(FolderItem::fromPath(moviePath), FolderItem::fromPath(workPath("rules template"))), 0);
        // The item of no text type was packed first and stays first.
        QStringList got = MovieFixtures::userDataItems(moviePath);
        ASSERT_FALSE(got.isEmpty());
        EXPECT_EQ(got.takeFirst(), "ptv  00010000");
        EXPECT_EQ(got, c.after);
    }
}

// Removing one region takes its texts out of the items of the known types only, an item left
// without a text going with them; -1 takes every item of the known types.
TEST_F(TembryUserDataWriteTest, RemovesOneRegionOrAll)
{
    const QJsonObject description{
        {"movie_last", true},
        {"items", QJsonArray{QJsonArray{"nam", texts({{0, "X"}})}, QJsonArray{"nam", texts({{3, "Drei"}})},
                             QJsonArray{"cpy", texts({{3, "C3"}})}, QJsonArray{"xyz", texts({{3, "other"}})},
                             QJsonArray{"des", texts({{0, "D"}, {3, "D3"}})}}}};
    const struct {
        const char* name;
        int region;
        QStringList after;
    } cases[] = {
        {"region 3", 3, {"nam 0:X", "xyz 3:other", "des 0:D"}},
        {"region 0", 0, {"nam 3:Drei", "cpy 3:C3", "xyz 3:other", "des 3:D3"}},
        {"all regions", -1, {"xyz 3:other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MovieFixtures::packMovie(workPath("remove.mov"), description));
        ASSERT_EQ(remove(FolderItem::fromPath(workPath("remove.mov")), c.region), 0);
        EXPECT_EQ(MovieFixtures::userDataItems(workPath("remove.mov")), c.after);
    }
}

// A movie in fragments points at its media from each 'moof' (and indexes the fragments from
// 'mfra') by absolute offsets the movie atom does not hold: a template or a removal is refused
// and the movie stays byte for byte, every frame decoding as before.
TEST_F(TembryUserDataWriteTest, AFragmentedMovieIsRefusedAndPlaysTheSame)
{
    if (!Fixtures::hasTool(QStringLiteral("ffmpeg")))
        GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_TRUE(MovieFixtures::makeTemplate(workPath("good"),
                                            QJsonArray{QJsonValue(QJsonArray{"nam", texts({{0, "A much longer title"}})})}, "0"));
    const FolderItem templateFile = FolderItem::fromPath(workPath("good"));
    const QString moviePath = workPath("clip.mov");
    for (const char* flags : {"frag_keyframe+empty_moov", "frag_keyframe", "frag_keyframe+empty_moov+default_base_moof"}) {
        SCOPED_TRACE(flags);
        ASSERT_TRUE(MovieFixtures::ffmpegFragmentedMovie(moviePath, QString::fromLatin1(flags)));
        const QStringList atoms = MovieFixtures::topAtoms(moviePath);
        ASSERT_TRUE(atoms.contains("moof") && atoms.contains("mfra")) << atoms.join(' ').toStdString();
        const QByteArray frames = MovieFixtures::frameDigests(moviePath);
        ASSERT_FALSE(frames.isEmpty());
        const QString sha = Fixtures::sha256Of(moviePath);
        const QStringList entries = folderEntries();
        const FolderItem movie = FolderItem::fromPath(moviePath);

        EXPECT_EQ(apply(movie, templateFile), QuickTimeMovieFile::kFragmentedMovie);
        EXPECT_EQ(remove(movie, -1), QuickTimeMovieFile::kFragmentedMovie);
        EXPECT_EQ(Fixtures::sha256Of(moviePath), sha);
        EXPECT_EQ(MovieFixtures::frameDigests(moviePath), frames);
        EXPECT_EQ(folderEntries(), entries);
    }
}

// A write that cannot be made right leaves the movie byte for byte and nothing beside it: a
// folder or a file that may not be written, a template that is missing or has no rules, a
// chunk table that lies about its size, a 32-bit offset that would pass 4 GB.
TEST_F(TembryUserDataWriteTest, ARefusedWriteLeavesTheMovieAsItWas)
{
    if (!Fixtures::hasTool(QStringLiteral("ffmpeg")))
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString moviePath = workPath("clip.mov");
    ASSERT_TRUE(MovieFixtures::makeTemplate(workPath("good"), QJsonArray{QJsonValue(QJsonArray{"nam", texts({{0, "A"}})})}, "0"));
    ASSERT_TRUE(MovieFixtures::makeTemplate(workPath("no rules"), QJsonArray{QJsonValue(QJsonArray{"nam", texts({{0, "A"}})})}, ""));
    ASSERT_TRUE(MovieFixtures::makeTemplate(workPath("no fork"), QJsonArray{QJsonValue(QJsonArray{"nam", texts({{0, "A"}})})}, QByteArray()));
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* templateName;
        int result;
    } cases[] = {
        {"read-only folder", [] {}, "good", 0},
        {"read-only file", [&] { QFile::setPermissions(moviePath, QFile::ReadOwner | QFile::ReadGroup); }, "good",
         ResultCodes::kAccessDenied},
        {"template missing", [] {}, "gone", ResultCodes::kFileNotFound},
        {"template without rules", [] {}, "no rules", TembryUserData::kNoRules},
        {"template without a fork", [] {}, "no fork", TembryUserData::kNoRuleResource},
        {"a chunk table lies about its count", [&] { patchChunkTable(moviePath, 0, 0x40000000u); }, "good",
         ResultCodes::kDamagedFork},
        {"a 32-bit offset would pass 4 GB", [&] { patchChunkTable(moviePath, 1, 0xFFFFFFFFu); }, "good",
         QuickTimeMovieAtom::kChunkOffsetOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(moviePath);
        ASSERT_TRUE(MovieFixtures::ffmpegMovie(moviePath, true));
        c.spoil();
        const QString sha = Fixtures::sha256Of(moviePath);
        const QStringList entries = folderEntries();
        const FolderItem movie = FolderItem::fromPath(moviePath);
        const FolderItem templateFile = FolderItem::fromPath(workPath(QString::fromLatin1(c.templateName)));
        int result = 0;
        if (c.result == 0) {
            WriteRefusal refusal(workPath(""));
            result = apply(movie, templateFile);
            refusal.lift();
            EXPECT_NE(result, 0);
        } else {
            result = apply(movie, templateFile);
            EXPECT_EQ(result, c.result);
        }
        EXPECT_EQ(Fixtures::sha256Of(moviePath), sha);
        EXPECT_EQ(folderEntries(), entries);
        QFile::setPermissions(moviePath, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// Setting a field takes only the texts of its region out of the items of its type (an item goes
// when none is left) and adds one new item per part of the value; the new items are exactly the
// bytes they should be, and exiftool still reads the French title beside them.
TEST_F(TembryUserDataWriteTest, SettingAFieldReplacesOnlyItsRegionsTexts)
{
    constexpr std::uint32_t kTitle = TembryMovieManager::QTUDTags[0];
    constexpr std::uint32_t kArtist = TembryMovieManager::QTUDTags[5];
    const QJsonObject description{
        {"movie_last", true},
        {"raw", QJsonArray{QJsonValue(QJsonArray{"ptv ", "00010000"})}},
        {"items", QJsonArray{QJsonArray{"nam", texts({{0, "X"}, {1, "Titre"}})}, QJsonArray{"nam", texts({{0, "Y"}})},
                             QJsonArray{"ART", texts({{1, "A1"}})}}}};
    const struct {
        const char* name;
        QByteArray value;
        std::uint32_t type;
        int region;
        QStringList after;          // text items as python reads them, after the raw one
        QStringList newItems;       // the last items, whole, in hexadecimal
    } cases[] = {
        {"two values in region 0", "Caf\x8E, Bar", kTitle, 0,
         {"nam 1:Titre", "ART 1:A1", QString::fromUtf8("nam 0:Café"), "nam 0:Bar"},
         {"00000010a96e616d000400004361668e", "0000000fa96e616d00030000426172"}},
        {"region 1 keeps the texts of region 0", "Nom", kTitle, 1, {"nam 0:X", "nam 0:Y", "ART 1:A1", "nam 1:Nom"}, {}},
        {"a type without a text in the region keeps its items", "Ann", kArtist, 0,
         {"nam 0:X|1:Titre", "nam 0:Y", "ART 1:A1", "ART 0:Ann"}, {}},
        {"the empty value only takes out", "", kTitle, 0, {"nam 1:Titre", "ART 1:A1"}, {}},
        {"only a comma and a blank split", "a,b, , c ,, d", kTitle, 3,
         {"nam 0:X|1:Titre", "nam 0:Y", "ART 1:A1", "nam 3:a,b", "nam 3:c ,", "nam 3:d"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath("set.mov");
        ASSERT_TRUE(MovieFixtures::packMovie(path, description));
        ASSERT_EQ(setTag(FolderItem::fromPath(path), c.value, c.type, c.region), 0);
        QStringList got = MovieFixtures::userDataItems(path);
        ASSERT_FALSE(got.isEmpty());
        EXPECT_EQ(got.takeFirst(), "ptv  00010000");
        EXPECT_EQ(got, c.after);
        if (!c.newItems.isEmpty()) {
            EXPECT_EQ(MovieFixtures::userDataItemBytes(path).mid(got.size() + 1 - c.newItems.size()), c.newItems);
            if (Fixtures::hasTool(QStringLiteral("exiftool"))) {
                const QJsonObject exif = MovieFixtures::exiftoolUserData(path);
                EXPECT_EQ(exif["Title-fr"].toString(), "Titre");
                EXPECT_EQ(exif["Title"].toString(), "Bar");
            }
        }
    }
}

// A value that cannot be written whole writes nothing: the movie stays byte for byte, and the
// object's items are as before, so a later value is all that gets saved.
TEST_F(TembryUserDataWriteTest, ASetThatFailsSavesNothing)
{
    constexpr std::uint32_t kTitle = TembryMovieManager::QTUDTags[0];
    const QString path = workPath("fail.mov");
    const struct {
        const char* name;
        QByteArray value;
        bool readOnly;
        int result;
    } cases[] = {
        {"the second part is too long", "First, " + QByteArray(70000, 'x'), false, ResultCodes::kParamErr},
        {"the file may not be written", "First", true, ResultCodes::kAccessDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        ASSERT_TRUE(MovieFixtures::packMovie(path, {{"items", QJsonArray{QJsonValue(QJsonArray{"nam", texts({{0, "Old"}, {2, "Alt"}})})}}}));
        if (c.readOnly)
            QFile::setPermissions(path, QFile::ReadOwner);
        const QString sha = Fixtures::sha256Of(path);
        const FolderItem movie = FolderItem::fromPath(path);
        const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(movie);
        ASSERT_TRUE(opened && opened->userdata());
        TembryUserData& data = *opened->userdata();
        EXPECT_EQ(data.SetTag(movie, c.value, kTitle, 0), c.result);
        EXPECT_EQ(Fixtures::sha256Of(path), sha);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(data.SetTag(movie, "New", kTitle, 2), 0);
        EXPECT_EQ(MovieFixtures::userDataItems(path), (QStringList{"nam 0:Old", "nam 2:New"}));
    }
}

// One opened movie set again and again: each save is read back by the object (a row shows the
// saved value) and the next save is made against the file the last one left.
TEST_F(TembryUserDataWriteTest, OneOpenedMovieReadsAndSavesWhatItHoldsNow)
{
    constexpr std::uint32_t kTitle = TembryMovieManager::QTUDTags[0];
    constexpr std::uint32_t kArtist = TembryMovieManager::QTUDTags[5];
    const QString path = workPath("again.mov");
    ASSERT_TRUE(MovieFixtures::packMovie(path, {{"items", QJsonArray{QJsonValue(QJsonArray{"nam", texts({{0, "Old"}})})}}}));
    const FolderItem movie = FolderItem::fromPath(path);
    const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(movie);
    ASSERT_TRUE(opened && opened->userdata());
    TembryUserData& data = *opened->userdata();
    const struct {
        QByteArray value;
        std::uint32_t type;
        int region;
        QStringList stored;      // the file's text items after the save
    } steps[] = {
        {"New", kTitle, 0, {"nam 0:New"}},
        {"Ann", kArtist, 0, {"nam 0:New", "ART 0:Ann"}},
        {"Nom", kTitle, 2, {"nam 0:New", "ART 0:Ann", "nam 2:Nom"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.value.constData());
        ASSERT_EQ(data.SetTag(movie, step.value, step.type, step.region), 0);
        EXPECT_EQ(MovieFixtures::userDataItems(path), step.stored);
        data.Lcode = step.region;
        EXPECT_EQ(data.GetTag(step.type), step.value);
        QList<QByteArray> all;
        ASSERT_EQ(data.GetAllText({}, all), 0);
        EXPECT_EQ(all.value(step.type == kTitle ? 0 : 5), step.value);
    }
}

// A movie changed or replaced by another program after it was opened is not written: its
// layout no longer holds. The file stays as the other program left it, with nothing beside it.
TEST_F(TembryUserDataWriteTest, AMovieChangedSinceItWasOpenedIsLeftAlone)
{
    const QString path = workPath("changed.mov");
    const struct {
        const char* name;
        std::function<bool()> change;
    } cases[] = {
        {"a byte appended", [&] {
             QFile file(path);
             return file.open(QIODevice::Append) && file.write("x", 1) == 1;
         }},
        {"replaced by a copy", [&] {
             // Made beside it first, so the copy cannot take the old file's inode number.
             const QString copy = path + QStringLiteral(".copy");
             return Fixtures::writeFile(copy, Fixtures::readFile(path))
                    && ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        ASSERT_TRUE(MovieFixtures::packMovie(path, {{"items", QJsonArray{QJsonValue(QJsonArray{"nam", texts({{0, "Old"}})})}}}));
        const FolderItem movie = FolderItem::fromPath(path);
        const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(movie);
        ASSERT_TRUE(opened && opened->userdata());
        ASSERT_TRUE(c.change());
        const QString sha = Fixtures::sha256Of(path);
        const QStringList entries = folderEntries();
        EXPECT_EQ(opened->userdata()->SetTag(movie, "New", TembryMovieManager::QTUDTags[0], 0), ResultCodes::kFileBusy);
        EXPECT_EQ(Fixtures::sha256Of(path), sha);
        EXPECT_EQ(folderEntries(), entries);
    }
}

// A set killed at any of its changes to the folder leaves the original movie (same sha256) or
// the whole new one, which ffmpeg decodes to the same frames, and no temporary file once the
// journal is swept.
TEST_F(TembryUserDataWriteTest, AKilledSetLeavesTheOldMovieOrTheNew)
{
    if (!MovieFixtures::hasMovieTools())
        GTEST_SKIP() << "ffmpeg, ffprobe or exiftool is not installed";
    const QByteArray journal = QFile::encodeName(workPath(QStringLiteral("support/journal")));
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("support"))));
    TempFile::setJournal(journal);
    const QString folder = workPath(QStringLiteral("movies"));
    ASSERT_TRUE(Fixtures::makeFolder(folder));
    const QString path = folder + QStringLiteral("/clip.mov");
    ASSERT_TRUE(MovieFixtures::ffmpegMovie(workPath("original.mov"), false));
    const QByteArray original = Fixtures::readFile(workPath("original.mov"));
    const QByteArray frames = MovieFixtures::frameDigests(workPath("original.mov"));
    ASSERT_FALSE(frames.isEmpty());
    KilledItemWrite::expectOldOrNewAtEveryStage(
        folder, QStringLiteral("clip.mov"), original, journal,
        [&] { setTag(FolderItem::fromPath(path), "Harbour", TembryMovieManager::QTUDTags[0], 0); },
        [&frames](const QString& moviePath, bool written) {
            if (written) {
                EXPECT_EQ(MovieFixtures::exiftoolUserData(moviePath)["Title"].toString(), "Harbour");
                EXPECT_EQ(MovieFixtures::frameDigests(moviePath), frames);
            }
        });
}
