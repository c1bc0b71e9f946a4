/*
 * Checks the table of pictures, cursors and the sound, the artwork behind it, and the accessors
 * that hand the items out. Pictures and the sound are kept after the first successful read and
 * shared by later callers, while a cursor is made anew for each request. The last two tests put a
 * TestFork in place of the real resources, and its id sets, open flag and read counter show when
 * an accessor reads, gives null or throws.
 */
#include "resources/ProjectPictures.h"

#include "multimedia/FakeSoundOutput.h"
#include "foundation/NilObjectException.h"
#include "resources/ApplicationResources.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

using ProjectPictures::Kind;

namespace {

// The match is exact and case counts, so "vorschau" does not find "Vorschau". Null means there is
// no such item, and callers assert on that before using the result.
const ProjectPictures::Item* itemNamed(const QString& name)
{
    for (const auto& item : ProjectPictures::items())
        if (QLatin1String(item.name) == name)
            return &item;
    return nullptr;
}

// Resources a test fills by id; it counts every read.
class TestFork : public ApplicationResources {
public:
    // When false, accessors must throw before they attempt a read, even for ids held in the sets
    // below.
    bool open = true;
    QSet<int> pictures;
    QSet<int> cursors;
    QSet<int> sounds;
    int reads = 0;

    // Accessors called after construction read from this object, so a test only has to declare a
    // fork to replace the resources.
    TestFork() { install(this); }

    bool isOpen() const override { return open; }
    PictureRef readPicture(int id) override
    {
        ++reads;
        // The size is arbitrary, since the tests using the fork look only at whether a picture
        // comes back and whether it is the same one.
        return pictures.contains(id) ? newPicture(4, 4) : nullptr;
    }
    std::unique_ptr<QCursor> readCursor(int id) override
    {
        ++reads;
        return cursors.contains(id) ? std::make_unique<QCursor>(Qt::OpenHandCursor) : nullptr;
    }
    SoundRef readSound(int id) override
    {
        ++reads;
        return sounds.contains(id) ? std::make_shared<Sound>(QByteArray("RIFF")) : nullptr;
    }
};

}

TEST(ProjectPictures, TableHoldsEveryItemOnce)
{
    QSet<QString> names;
    // One set serves all kinds, so a cursor or the sound may not reuse the id of a picture either.
    QSet<int> ids;
    std::map<Kind, int> kinds;
    int transparent = 0;
    for (const auto& item : ProjectPictures::items()) {
        SCOPED_TRACE(item.name);
        EXPECT_FALSE(names.contains(QLatin1String(item.name)));
        EXPECT_FALSE(ids.contains(item.id));
        names.insert(QLatin1String(item.name));
        ids.insert(item.id);
        ++kinds[item.kind];
        transparent += item.transparent ? 1 : 0;
        // The range holds for pictures alone: the sound has id 168, and cursors have ids such as
        // -20704 and 1006.
        if (item.kind == Kind::Picture) {
            EXPECT_GE(item.id, 176);
            EXPECT_LE(item.id, 533);
        }
    }
    // The three kinds below add up to this total, 174 + 5 + 1 = 180, which leaves no room for an
    // item of another kind. Adding an item means raising both the total and the count of its kind.
    EXPECT_EQ(ProjectPictures::items().size(), 180u);
    EXPECT_EQ(kinds[Kind::Picture], 174);
    EXPECT_EQ(kinds[Kind::MouseCursor], 5);
    EXPECT_EQ(kinds[Kind::Sound], 1);
    EXPECT_EQ(transparent, 42);
}

TEST(ProjectPictures, NamesThatLookAlikeAreDifferentItems)
{
    const struct {
        const char* name;
        int id;
        Kind kind;
        bool transparent;
    } cases[] = {
        {"Vorschau", 339, Kind::Picture, true},
        {"Vorschau1", 341, Kind::Picture, false},
        {"Vorschaumask", 526, Kind::Picture, false},
        {"Icon541", 435, Kind::Picture, false},
        {"ICON541mask", 523, Kind::Picture, false},
        {"icon501mask", 522, Kind::Picture, false},
        {"Playerloop", 497, Kind::Picture, false},
        {"playerplay", 494, Kind::Picture, false},
        {"anki3", 532, Kind::Picture, false},
        {"anki5", 531, Kind::Picture, false},
        {"anki12", 273, Kind::Picture, false},
        {"ButtNormal", 469, Kind::Picture, true},
        {"Icon642", 318, Kind::Picture, true},
        {"MoMask", 334, Kind::Picture, false},
        {"vantryHand", -20704, Kind::MouseCursor, false},
        {"openHand", -20703, Kind::MouseCursor, false},
        {"zoomInCursor", 1006, Kind::MouseCursor, false},
        {"zoomOutCursor", 1007, Kind::MouseCursor, false},
        {"readOutCursor", 1026, Kind::MouseCursor, false},
        {"Submarine", 168, Kind::Sound, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* item = itemNamed(QLatin1String(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->id, c.id);
        EXPECT_EQ(item->kind, c.kind);
        EXPECT_EQ(item->transparent, c.transparent);
    }
    EXPECT_EQ(itemNamed(QStringLiteral("vorschau")), nullptr);
}

TEST(ProjectPictures, ArtworkHasTheSizesNamesAndMasksDemand)
{
    // Every picture is compiled in at the size the table gives it.
    for (const auto& item : ProjectPictures::items()) {
        if (item.kind != Kind::Picture)
            continue;
        SCOPED_TRACE(item.name);
        const PictureRef picture = item.picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), item.width);
        EXPECT_EQ(picture->height(), item.height);
        EXPECT_EQ(picture->transparent(), item.transparent ? 1 : 0);
        // Some names end in their own size: Sliderlinie64x12 yields 64 and 12, which must equal
        // the picture's width and height. Names without such an ending skip this check.
        static const QRegularExpression stated(QStringLiteral("(\\d+)x(\\d+)$"));
        if (const auto m = stated.match(QLatin1String(item.name)); m.hasMatch()) {
            EXPECT_EQ(picture->width(), m.captured(1).toInt());
            EXPECT_EQ(picture->height(), m.captured(2).toInt());
        }
    }
    // Each shape has the size of every picture it shapes.
    const std::map<QString, QStringList> shapes = {
        {"icon101mask", {"Icon101"}}, {"icon111mask", {"Icon111"}}, {"icon201mask", {"Icon201"}},
        {"icon301mask", {"Icon301"}}, {"icon501mask", {"Icon501"}}, {"ICON541mask", {"Icon541"}},
        {"Vorschaumask", {"Vorschau1"}}, {"MetabuttonMask", {"Metabutton"}},
        {"Standardbuttonmask", {"Standardbutton"}},
        {"xxroundmask", {"xxback", "xxforward", "xxprevious", "xxnext"}}, {"xxpopMask", {"xxpop"}},
        {"TBpresentationMask", {"TBpresentation"}}, {"TBdrehenMask", {"TBdrehen"}},
        {"TB90drehenMask", {"TB90drehen"}}, {"TB270drehenMask", {"TB270drehen"}},
        {"TB180drehenmask", {"TB180drehen"}}, {"TBshellscriptmask", {"TBshellscript"}},
        {"playerstartmask", {"playerstart", "playerend", "Playerloop", "PlayerkeinLoop"}},
        {"playerplaymask", {"playerback1", "playerforward1", "playerplay", "playerpause"}},
        {"appiconmask", {"appicon"}}, {"XpfeilmenuNeu", {"Xpfeilmenu"}},
        {"iconcanvasmaske", {}},          // shapes the label swatch, drawn at its own size
    };
    // Finds masks by the end of their name, so a new mask that is not entered in the map above
    // fails the test. XpfeilmenuNeu does not match the pattern and is checked only because the map
    // lists it.
    static const QRegularExpression maskName(QStringLiteral("(mask|Mask|maske)$"));
    for (const auto& item : ProjectPictures::items()) {
        const QString name = QLatin1String(item.name);
        if (maskName.match(name).hasMatch() && name != QLatin1String("MoMask")) {
            EXPECT_TRUE(shapes.count(name)) << "a mask without the pictures it shapes: " << item.name;
        }
    }
    // Here the map is checked against the table, so a misspelt name fails as well. For xxroundmask
    // the sizes are compared four times, once per picture; iconcanvasmaske has an empty list and
    // is passed over.
    for (const auto& [mask, shaped] : shapes)
        for (const QString& name : shaped) {
            SCOPED_TRACE((mask + QLatin1String(" shapes ") + name).toStdString());
            ASSERT_NE(itemNamed(mask), nullptr);
            ASSERT_NE(itemNamed(name), nullptr);
            EXPECT_EQ(itemNamed(mask)->width, itemNamed(name)->width);
            EXPECT_EQ(itemNamed(mask)->height, itemNamed(name)->height);
        }
}

TEST(ProjectPictures, PicturesAndSoundAreSharedCursorsAreNew)
{
    // Picture references are compared by identity, so equality means both calls gave the same
    // object and not merely the same pixels.
    EXPECT_EQ(ButtNormal(), ButtNormal());
    EXPECT_EQ(ButtNormal()->transparent(), 1);
    EXPECT_EQ(Icon642()->transparent(), 1);
    EXPECT_EQ(Sliderlinie64x12()->transparent(), 0);
    Sliderlinie64x12()->setTransparent(1);          // a user's change stays for every later user
    EXPECT_EQ(Sliderlinie64x12()->transparent(), 1);
    // The picture is shared beyond this test, so the flag is put back; otherwise the artwork test
    // would see a wrong value if it ran later in the same process.
    Sliderlinie64x12()->setTransparent(0);

    FakeSoundOutput speaker;
    ASSERT_NE(Submarine(), nullptr);
    EXPECT_EQ(Submarine(), Submarine());
    // Volume and playback go through separate accessor calls. The 70 reaches the speaker only
    // because both calls get the same sound.
    Submarine()->setVolume(70);
    Submarine()->play();
    ASSERT_EQ(speaker.played.size(), 1);
    EXPECT_EQ(speaker.played.at(0).volume, 70);
    EXPECT_TRUE(speaker.played.at(0).wav.startsWith("RIFF"));

    const auto first = vantryHand();
    const auto second = vantryHand();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both cursors are still alive here, so different addresses prove two objects and not one
    // address used twice.
    EXPECT_NE(first.get(), second.get());
    const auto open = openHand();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->hotSpot(), QPoint(8, 8));
    EXPECT_EQ(open->pixmap().size(), QSize(16, 16));
    // The lenses are hot in their centre, and each looks different.
    const std::unique_ptr<QCursor> lenses[] = {zoomInCursor(), zoomOutCursor(), readOutCursor()};
    for (const auto& lens : lenses) {
        ASSERT_NE(lens, nullptr);
        EXPECT_EQ(lens->hotSpot(), QPoint(6, 6));
        EXPECT_EQ(lens->pixmap().size(), QSize(16, 16));
    }
    // Three comparisons cover the three possible pairs, so no two lenses can share an image
    // unnoticed.
    EXPECT_NE(lenses[0]->pixmap().toImage(), lenses[1]->pixmap().toImage());
    EXPECT_NE(lenses[1]->pixmap().toImage(), lenses[2]->pixmap().toImage());
    EXPECT_NE(lenses[0]->pixmap().toImage(), lenses[2]->pixmap().toImage());
}

TEST(ProjectPictures, MissingItemsFollowTheirKindsRule)
{
    TestFork fork;
    fork.pictures = {245};                      // only the slider track is there
    EXPECT_NE(Sliderlinie64x12(), nullptr);
    EXPECT_EQ(Sliderlinie64x12(), Sliderlinie64x12());
    // The accessor was called three times above, yet only the first call read: it filled the slot
    // and the other two were served from it.
    EXPECT_EQ(fork.reads, 1);

    // Starting from zero again lets the next count cover the failing reads alone.
    fork.reads = 0;
    EXPECT_EQ(SliderPinhell11x12(), nullptr);   // plain picture: nothing, read again each time
    EXPECT_EQ(SliderPinhell11x12(), nullptr);
    EXPECT_EQ(fork.reads, 2);
    fork.pictures.insert(247);
    EXPECT_NE(SliderPinhell11x12(), nullptr);   // an empty slot tries again

    // ButtNormal is marked transparent in the table, and such a picture throws when it is missing,
    // where the plain one above gave null. The second call shows that the failure repeats and does
    // not turn into a null result.
    EXPECT_THROW(ButtNormal(), NilObjectException);
    EXPECT_THROW(ButtNormal(), NilObjectException);
    EXPECT_EQ(Submarine(), nullptr);
    EXPECT_EQ(openHand(), nullptr);
    // An earlier miss does not block a cursor: once the id is present, the next request succeeds.
    fork.cursors = {-20703};
    EXPECT_NE(openHand(), nullptr);
}

TEST(ProjectPictures, WithoutResourcesEveryAccessorFails)
{
    TestFork fork;
    fork.open = false;
    // The ids of all four items are present, so the exceptions below can come only from the closed
    // resources and not from a missing item.
    fork.pictures = {469, 245};
    fork.sounds = {168};
    fork.cursors = {-20704};
    EXPECT_THROW(Sliderlinie64x12(), NilObjectException);
    EXPECT_THROW(ButtNormal(), NilObjectException);
    EXPECT_THROW(Submarine(), NilObjectException);
    EXPECT_THROW(vantryHand(), NilObjectException);
    // Whether the resources are open is settled before a read is tried, so the counter stays at
    // zero.
    EXPECT_EQ(fork.reads, 0);
    // The failed call must also leave the slot of Sliderlinie64x12 empty.
    EXPECT_EQ(fork.pictureSlot(245), nullptr);
}
