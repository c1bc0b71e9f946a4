/*
 * Compares the compiled-in pictures and icons with the PNG files of the artwork, pixel by pixel,
 * and checks that a reader may draw into what it gets without changing later reads. Cases come
 * from two tables, and a pointer to the matching read method lets one loop serve both. Ids that
 * hold no picture must read as null.
 */
#include "resources/CompiledResources.h"

#include "resources/ProjectPictures.h"
#include "multimedia/Graphics.h"
#include "support/Fixtures.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The PNG the artwork generator drew, decoded the way the program read its pictures before they
// were compiled in as pixels.
QImage drawnPicture(const char* folder, int id)
{
    const QString path = Fixtures::binaryDir() + QStringLiteral("/src/artwork/%1/%2.png").arg(QLatin1String(folder)).arg(id);
    // The null image makes the caller's isNull assertion fail under the name of the case.
    if (!QFileInfo::exists(path))
        return {};
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}

TEST(CompiledResources, EveryPictureAndIconHasTheDrawnPixels)
{
    CompiledResources fork;
    ASSERT_TRUE(fork.isOpen());
    struct Case {
        const char* name;
        const char* folder;
        int id;
        PictureRef (CompiledResources::*read)(int);
    };
    std::vector<Case> cases;
    for (const auto& item : ProjectPictures::items())
        if (item.kind == ProjectPictures::Kind::Picture)
            cases.push_back({item.name, "PICT", item.id, &CompiledResources::readPicture});
    for (const auto& icon : ProjectPictures::menuIcons())
        cases.push_back({icon.name, "cicn", icon.id, &CompiledResources::readIcon});
    // Without a lower bound, empty tables would let the loop below pass with nothing compared.
    ASSERT_GT(cases.size(), 200u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.name);
        const QImage drawn = drawnPicture(c.folder, c.id);
        ASSERT_FALSE(drawn.isNull());
        const PictureRef picture = (fork.*c.read)(c.id);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixels().format(), QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(picture->size(), drawn.size());
        EXPECT_TRUE(picture->pixels() == drawn);
        // A picture drawn into is the caller's own: the compiled-in pixels stay as drawn.
        picture->graphics().setForeColor(QColor(1, 2, 3));
        picture->graphics().fillRect(0, 0, picture->width(), picture->height());
        EXPECT_EQ(picture->pixel(0, 0), qRgb(1, 2, 3));
        // Read after the fill: if both reads shared pixels, this picture would show the colour 1,
        // 2, 3 instead of the drawn artwork.
        const PictureRef again = (fork.*c.read)(c.id);
        EXPECT_NE(again, picture);
        EXPECT_TRUE(again->pixels() == drawn);
    }
}

TEST(CompiledResources, MissingItemsReadAsNothing)
{
    CompiledResources fork;
    EXPECT_EQ(fork.readPicture(1), nullptr);
    EXPECT_EQ(fork.readIcon(1), nullptr);
    EXPECT_EQ(fork.readPicture(-20704), nullptr);     // a cursor's id is no picture
}
