#include "metadata/TembryUserData.h"

#include "formats/ResultCodes.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/tembryMovie.h"
#include "metadata/support/MovieFixtures.h"
#include "items/ItemResourceFork.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QJsonArray templateTexts(std::initializer_list<std::pair<int, const char*>> regionTexts)
{
    QJsonArray array;
    for (const auto& [region, text] : regionTexts)
        array.append(QJsonArray{region, text});
    return array;
}

class TembryUserDataTemplateTest : public TempHomeTest {
protected:
    // The template made from the movie at moviePath into target; the result code.
    static int makeTemplate(const QString& moviePath, const QString& target)
    {
        const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(FolderItem::fromPath(moviePath));
        const TembryUserData* data = opened ? opened->userdata() : nullptr;
        EXPECT_NE(data, nullptr);
        return data ? data->MakeUDTemplate(FolderItem::fromPath(target), true, 0) : 1;
    }
};

}

// A template takes every item of the known types, type by type in their order and each with
// all its regions, and nothing else; it is a movie other programs read, and applied to a
// movie made by ffmpeg it gives that movie its texts.
TEST_F(TembryUserDataTemplateTest, ATemplateCopiesTheKnownItemsAndApplies)
{
    const QString source = workPath("source.mov");
    ASSERT_TRUE(MovieFixtures::packMovie(
        source, {{"movie_last", true},
                 {"raw", QJsonArray{QJsonValue(QJsonArray{"ptv ", "00010000"})}},
                 {"items", QJsonArray{QJsonArray{"cpy", templateTexts({{0, "C"}})}, QJsonArray{"nam", templateTexts({{0, "A"}, {1, "Un"}})},
                                      QJsonArray{"xyz", templateTexts({{0, "other"}})}, QJsonArray{"nam", templateTexts({{0, "B"}})},
                                      QJsonArray{"ed9", templateTexts({{0, "2026"}})}}}}));
    const QString made = workPath("made template");
    ASSERT_EQ(makeTemplate(source, made), 0);
    EXPECT_EQ(MovieFixtures::topAtoms(made), (QStringList{"ftyp", "moov"}));
    EXPECT_EQ(MovieFixtures::userDataItems(made), (QStringList{"nam 0:A|1:Un", "nam 0:B", "cpy 0:C", "ed9 0:2026"}));

    if (!MovieFixtures::hasMovieTools())
        GTEST_SKIP() << "ffmpeg, ffprobe or exiftool is not installed";
    EXPECT_EQ(MovieFixtures::exiftoolUserData(made)["Copyright"].toString(), "C");
    EXPECT_EQ(MovieFixtures::ffprobeTags(made)["copyright"].toString(), "C");

    std::unique_ptr<ItemResourceFork> fork = ItemResourceFork::create(QFile::encodeName(made));
    ASSERT_TRUE(fork);
    ASSERT_EQ(fork->AddResource(QByteArray(50, '0'), QStringLiteral("PROP"), 0, QString()), 0);
    ASSERT_EQ(fork->Close(), 0);
    const QString moviePath = workPath("clip.mov");
    ASSERT_TRUE(MovieFixtures::ffmpegMovie(moviePath, false));
    const QByteArray frames = MovieFixtures::frameDigests(moviePath);
    const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(FolderItem::fromPath(moviePath));
    ASSERT_NE(opened->userdata(), nullptr);
    ASSERT_EQ(opened->userdata()->CopyUserData(FolderItem::fromPath(moviePath), FolderItem::fromPath(made)), 0);
    // Every rule "Replaced Always": ffmpeg's own title, in its language, stays beside them.
    const QStringList items = MovieFixtures::userDataItems(moviePath);
    EXPECT_EQ(items.filter(QRegularExpression("^(nam|cpy|ed9) ")),
              (QStringList{"nam 21956:Original", "nam 0:A", "nam 0:B", "cpy 0:C", "ed9 0:2026"}));
    EXPECT_EQ(MovieFixtures::ffprobeTags(moviePath)["copyright"].toString(), "C");
    EXPECT_EQ(MovieFixtures::frameDigests(moviePath), frames);
}

// A movie without items of the known types gives a template without items, a movie exiftool
// finds valid; a name already
// taken is never replaced, and the file there stays byte for byte.
TEST_F(TembryUserDataTemplateTest, AnEmptyTemplateAndATakenName)
{
    const QString bare = workPath("bare.mov");
    ASSERT_TRUE(MovieFixtures::packMovie(bare, {{"raw", QJsonArray{QJsonValue(QJsonArray{"ptv ", "00010000"})}}}));
    ASSERT_EQ(makeTemplate(bare, workPath("empty template")), 0);
    EXPECT_EQ(MovieFixtures::userDataItems(workPath("empty template")), QStringList());
    const std::unique_ptr<tembryMovie> reopened = TembryMovieManager::NewTembryMovie(FolderItem::fromPath(workPath("empty template")));
    EXPECT_EQ(reopened->status(), 0);
    EXPECT_NE(reopened->userdata(), nullptr);

    if (Fixtures::hasTool(QStringLiteral("exiftool"))) {
        const Fixtures::ToolResult validated =
            Fixtures::runTool(QStringLiteral("exiftool"), {"-validate", "-warning", "-a", workPath("empty template")});
        EXPECT_TRUE(validated.out.contains(": OK")) << validated.out.constData();
    }

    const QString sha = Fixtures::sha256Of(bare);
    const QStringList entries = QDir(workPath("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(makeTemplate(workPath("empty template"), bare), ResultCodes::kDuplicateName);
    EXPECT_EQ(Fixtures::sha256Of(bare), sha);
    EXPECT_EQ(QDir(workPath("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
}
