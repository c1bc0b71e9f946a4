#include "metadata/QTUDGlobal.h"

#include "formats/ResultCodes.h"
#include "foundation/TextUtilitiesModul.h"
#include "metadata/support/MovieFixtures.h"
#include "desktop/AlertPresenter.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

class QTUDGlobalWriteTest : public TempHomeTest {
protected:
    RecordingAlertPresenter alerts;
};

}

// One field written into a movie: the field id picks the type, the value is split into items in
// the region; a field outside the table, a missing movie or a text the region cannot hold is
// refused with the alert "could not be saved" naming the movie, and the movie stays as it was.
TEST_F(QTUDGlobalWriteTest, WritesOneFieldOrShowsWhyNot)
{
    const QString path = workPath("clip.mov");
    const struct {
        const char* name;
        const char* movie;          // the file the write is given
        int fieldId;
        QString value;
        int region;
        int result;
        const char* reason;         // in the alert; none for a write that worked
        QStringList after;
    } cases[] = {
        {"two values as two items", "clip.mov", 130, QStringLiteral("A, B"), 0, 0, nullptr,
         {"nam 2:Hafen", "nam 0:A", "nam 0:B"}},
        {"the last type of the table", "clip.mov", 163, QString::fromUtf8("Zoë"), 1, 0, nullptr,
         {"nam 0:Harbour|2:Hafen", "ed9 1:Zoë"}},
        {"a field before the table", "clip.mov", 129, QStringLiteral("A"), 0, -1, "because the error -1 occured.", {}},
        {"a field past the table", "clip.mov", 164, QStringLiteral("A"), 0, -1, "because the error -1 occured.", {}},
        {"a movie no longer there", "gone.mov", 130, QStringLiteral("A"), 0, ResultCodes::kFileNotFound,
         "because it wasn't found.", {}},
        {"a letter Mac Roman lacks", "clip.mov", 130, QString::fromUtf8("Łódź"), 0, TextUtilitiesModul::kNotInMacRoman,
         "because the error -8740 occured.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        QFile::remove(path);
        ASSERT_TRUE(MovieFixtures::packMovie(
            path, {{"items", QJsonArray{QJsonValue(QJsonArray{"nam", QJsonArray{QJsonArray{0, "Harbour"}, QJsonArray{2, "Hafen"}}})}}}));
        const QString sha = Fixtures::sha256Of(path);
        const FolderItem movie = FolderItem::fromPath(workPath(QString::fromLatin1(c.movie)));

        EXPECT_EQ(QTUDGlobal::zwriteQTUD(movie, c.fieldId, c.value, c.region), c.result);

        if (c.result == 0) {
            EXPECT_TRUE(alerts.alerts.isEmpty());
            EXPECT_EQ(MovieFixtures::userDataItems(path), c.after);
            continue;
        }
        ASSERT_EQ(alerts.alerts.size(), 1);
        const QString message = alerts.alerts[0].message;
        const QString name = QString::fromLatin1(c.movie);
        EXPECT_TRUE(message.startsWith("The user data of the item '" + name + "' couldn't be saved, ")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.reason))) << message.toStdString();
        EXPECT_EQ(Fixtures::sha256Of(path), sha);
    }
}
