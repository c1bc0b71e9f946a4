/*
 * Checks how text is read from the user data of QuickTime movies and which files may have such
 * data written. The movies are packed on disk by a Python script from a JSON description, so the
 * tests need python3. For reading, a FolderItem goes to TembryMovieManager, and the movie it
 * returns hands out the user data object that is queried, or null when the content is unusable.
 * The write check takes a FolderItem alone.
 */
#include "metadata/TembryUserData.h"

#include "metadata/QTUDGlobal.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/tembryMovie.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class TembryUserDataTest : public TempHomeTest {
protected:
    // A movie packed by python3's struct (tests/formats/support/quicktime.py).
    FolderItem movie(const QString& name, const QJsonObject& description)
    {
        const QString json = workPath("movie.json");
        const QString out = workPath(name);
        EXPECT_TRUE(Fixtures::writeFile(json, QJsonDocument(description).toJson()));
        const Fixtures::ToolResult result = Fixtures::runTool(
            "python3", {Fixtures::sourceDir() + "/tests/formats/support/quicktime.py", out, json});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return FolderItem::fromPath(out);
    }
    static QJsonObject sample()
    {
        // Each text is a tag, a region and a value. Only nam has an entry for region 2, so a
        // region's own text can be told from one taken from region 0.
        return {{"movie_last", true},
                {"texts", QJsonArray{QJsonArray{"nam", 0, "Harbour"}, QJsonArray{"nam", 2, "Hafen"},
                                     QJsonArray{"cpy", 0, "© 2026 Ann"}, QJsonArray{"ed9", 0, "2026-01-02"},
                                     QJsonArray{"xyz", 0, "extra"}}}};
    }
};

TEST_F(TembryUserDataTest, TextsOfTheRegionFallBackToRegionZero)
{
    const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(movie("clip.mov", sample()));
    ASSERT_TRUE(opened);
    TembryUserData* data = opened->userdata();
    ASSERT_NE(data, nullptr);
    const struct {
        const char* name;
        int region;
        bool fallback;
        const char* title;
        const char* copyright;
    } cases[] = {
        {"region 0", 0, false, "Harbour", "\xA9 2026 Ann"},
        {"region 2 alone", 2, false, "Hafen", ""},
        {"region 2, else region 0", 2, true, "Hafen", "\xA9 2026 Ann"},
        {"a region without texts, else region 0", 5, true, "Harbour", "\xA9 2026 Ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one object, so both settings are assigned each time; otherwise a case
        // would inherit them from the one before.
        data->Lcode = c.region;
        data->returnalways00 = c.fallback;
        QList<QByteArray> texts;
        // The extra tag asked for comes last, at index 34, after 34 entries that are returned
        // without being named. With region 2 alone, entries 33 and 34 are empty because the sample
        // has those texts only for region 0.
        ASSERT_EQ(data->GetAllText({QString::fromUtf8("©xyz")}, texts), 0);
        ASSERT_EQ(texts.size(), 35);
        EXPECT_EQ(texts[0], QByteArray(c.title));
        EXPECT_EQ(texts[10], QByteArray(c.copyright));
        EXPECT_EQ(texts[33], c.region == 0 || c.fallback ? "2026-01-02" : "");
        EXPECT_EQ(texts[34], c.region == 0 || c.fallback ? "extra" : "");
        EXPECT_EQ(texts[1], "");
    }
}

TEST_F(TembryUserDataTest, ADamagedOrForeignFileGivesNoUserData)
{
    const FolderItem whole = movie("whole.mov", sample());
    const QByteArray bytes = Fixtures::readFile(whole.path());
    // The explicit length of 10 keeps the zero bytes, at which a plain C string would end.
    ASSERT_TRUE(Fixtures::writeFile(workPath("mp3.mp3"), QByteArray("ID3\x03\0\0\0\0\0\x0a", 10) + QByteArray(64, 'x')));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut inside the movie atom", bytes.left(bytes.size() - 3)},
        {"cut inside the media", bytes.left(40)},
        {"no movie at all", bytes.left(20)},
        {"an MP3 file", Fixtures::readFile(workPath("mp3.mp3"))},
        {"empty", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is stored under the same .mov name, so the result has to come from the content
        // and not from the extension.
        ASSERT_TRUE(Fixtures::writeFile(workPath("cut.mov"), c.bytes));
        const std::unique_ptr<tembryMovie> opened = TembryMovieManager::NewTembryMovie(FolderItem::fromPath(workPath("cut.mov")));
        // Unusable content still gives a movie object, just without user data. A nil item, checked
        // after the loop, gives no object at all.
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->userdata(), nullptr);
    }
    EXPECT_FALSE(TembryMovieManager::NewTembryMovie(FolderItem()));
}

TEST_F(TembryUserDataTest, WhoMayHaveUserDataWritten)
{
    const FolderItem mov = movie("clip.mov", sample());
    const FolderItem locked = movie("locked.mov", sample());
    ASSERT_EQ(locked.setLocked(true), 0);
    const FolderItem mp4 = movie("clip.mp4", sample());
    // This file and the template below have no extension, so the type set on them has to permit
    // the writing. clip.mp4 is packed from the same description and is still refused.
    const FolderItem typed = movie("clip", sample());
    ASSERT_EQ(typed.setMacType("MooV"), 0);
    const FolderItem userTemplate = movie("template", sample());
    ASSERT_EQ(userTemplate.setMacType("XTqt"), 0);
    const FolderItem readOnly = movie("readonly.mov", sample());
    ASSERT_TRUE(QFile::setPermissions(readOnly.path(), QFile::ReadOwner));
    const struct {
        const char* name;
        FolderItem item;
        bool allowed;
    } cases[] = {
        {"a .mov file", mov, true},
        {"a locked .mov file", locked.withoutSnapshot(), false},
        {"an MPEG-4 file", mp4, false},
        {"type MooV", typed.withoutSnapshot(), true},
        {"a user-data template", userTemplate.withoutSnapshot(), true},
        {"without write permission", readOnly, false},
        {"nil", FolderItem(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QTUDGlobal::zisQTUDwritingAllowed(c.item), c.allowed);
    }
}

}
