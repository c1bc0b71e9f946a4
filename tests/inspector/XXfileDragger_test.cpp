#include "inspector/XXfileDragger.h"

#include "controls/T2.h"
#include "controls/Timer1.h"
#include "foundation/Types.h"
#include "inspector/ListDrops.h"
#include "inspector/support/DisplayFixture.h"
#include "desktop/DroppedItems.h"
#include "desktop/FakeKeyTracker.h"
#include "support/Fixtures.h"

#include <QLabel>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class XXfileDraggerTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The type lists are program-wide settings. They are set to the defaults here so that the
        // kinds found for notes.txt and picture.png don't depend on what ran before, and TearDown
        // puts the old lists back.
        m_imageTypes = Types::Eimagetypes;
        m_textTypes = Types::Etexttypes;
        Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
        Types::Etexttypes = QString::fromLatin1(Types::kDefaultText);
        m_window = std::make_unique<QWidget>();
        m_window->resize(300, 200);
        m_button = new XXfileDragger(m_window.get());
        m_button->setGeometry(231, 93, 16, 16);
        // The hook runs inside mousedrag, the one moment at which the note can be seen during a
        // drag. An empty string is stored when there is no visible note, so m_notesDuringDrag and
        // m_drags stay in step, one entry per drag.
        m_button->runDrag = [this](std::unique_ptr<QMimeData> data) {
            m_notesDuringDrag << (m_button->dragNote() && !m_button->dragNote()->isHidden()
                                      ? m_button->dragNote()->text() : QString());
            m_drags.push_back(std::move(data));
        };
    }
    void TearDown() override
    {
        m_window.reset();
        Types::Eimagetypes = m_imageTypes;
        Types::Etexttypes = m_textTypes;
        DisplayTest::TearDown();
    }

    // Makes the item the whole set, then has the display show it.
    void showOne(const FolderItem& item)
    {
        m_set->setF(item);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    }

    // A press at (8, 8) and a move to (x, y): whether a drag started.
    bool pressAndMove(int x, int y)
    {
        // m_drags grows through the whole test, so a drag is recognised by the count going up and
        // not by the list being filled.
        const std::size_t before = m_drags.size();
        m_button->mousedown(8, 8);
        m_button->mousedrag(x, y);
        return m_drags.size() > before;
    }

    FakeKeyTracker m_keys;
    std::unique_ptr<QWidget> m_window;
    XXfileDragger* m_button = nullptr;
    std::vector<std::unique_ptr<QMimeData>> m_drags;
    QStringList m_notesDuringDrag;
    QString m_imageTypes;
    QString m_textTypes;
};

}

TEST_F(XXfileDraggerTest, OneDragPerPressOncePastTheDeadZone)
{
    showOne(file(QStringLiteral("doc.txt")));
    // The dead zone is not the same on all sides. From the press at (8, 8), two pixels left, right
    // or down (x 6, x 10, y 10) start nothing, while two pixels up (y 6) already do; to the right
    // and down it takes three.
    const struct {
        const char* name;
        int x, y;
        bool drags;
    } cases[] = {
        {"two left", 6, 8, false},   {"two right", 10, 8, false}, {"two down", 8, 10, false},
        {"one up", 8, 7, false},     {"three right", 11, 8, true}, {"three down", 8, 11, true},
        {"two up", 8, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pressAndMove(c.x, c.y), c.drags);
    }
    // The last row, "two up", started a drag and so used up its press. These moves come without a
    // new mousedown and must add nothing, however far they go.
    const std::size_t before = m_drags.size();
    m_button->mousedrag(40, 40);
    m_button->mousedrag(60, 60);
    EXPECT_EQ(m_drags.size(), before) << "no second drag before the next press";
}

TEST_F(XXfileDraggerTest, DragsTheShownItemOrEveryItemOfAGroup)
{
    showOne(file(QStringLiteral("one.txt")));
    ASSERT_TRUE(pressAndMove(20, 20));
    EXPECT_EQ(DroppedItems::of(m_drags.back().get()), QList<FolderItem>({file(QStringLiteral("one.txt"))}));
    EXPECT_TRUE(ListDrops::isOwnFileDrag(m_drags.back().get()));

    const QList<FolderItem> group{file(QStringLiteral("a")), file(QStringLiteral("b")), file(QStringLiteral("c"))};
    m_set->setF(group[0]);
    m_set->Append(group[1]);
    m_set->Append(group[2]);
    // With the flag set, one drag carries all three items. The lists are compared in order, so the
    // drag has to keep the order of the set.
    m_set->setGroupinfo(true);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, false);
    ASSERT_TRUE(pressAndMove(20, 20));
    EXPECT_EQ(DroppedItems::of(m_drags.back().get()), group);

    // No content drag of a group.
    m_keys.setModifiers(Qt::MetaModifier | Qt::ShiftModifier);
    EXPECT_FALSE(pressAndMove(20, 20));
    EXPECT_EQ(m_beep.count, 1);
}

TEST_F(XXfileDraggerTest, ContentDragsGiveTheTextOrThePictureWithItsSize)
{
    ASSERT_TRUE(Fixtures::hasTool("python3"));
    // A 640 x 480 PNG made outside the program.
    const Fixtures::ToolResult made = Fixtures::runTool(
        "python3",
        {"-c", "import struct, zlib, sys\n"
               "w, h = 640, 480\n"
               "def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))\n"
               "raw = b''.join(b'\\x00' + b'\\x80\\x40\\x20' * w for _ in range(h))\n"
               "sys.stdout.buffer.write(b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))"
               " + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))\n"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    ASSERT_TRUE(Fixtures::writeFile(workPath("picture.png"), made.out));
    // Eleven bytes that are not valid UTF-8 and hold a CR LF break. Decoding the text or
    // normalising its line ends on the way would change them.
    const QByteArray latin1Text("caf\xe9\r\nna\xefve", 11);
    ASSERT_TRUE(Fixtures::writeFile(workPath("notes.txt"), latin1Text));
    ASSERT_TRUE(Fixtures::writeFile(workPath("archive.zip"), "PK"));
    ASSERT_TRUE(Fixtures::makeFolder(workPath("folder")));
    // The keys stay held for the rest of the test, so each drag below asks for content.
    m_keys.setModifiers(Qt::MetaModifier | Qt::ShiftModifier);

    showOne(FolderItem::fromPath(workPath("notes.txt")));
    ASSERT_TRUE(pressAndMove(20, 20));
    EXPECT_EQ(m_drags.back()->data("text/plain"), latin1Text) << "the bytes unchanged";
    EXPECT_EQ(m_notesDuringDrag.back(), XXfileDragger::kExtractingNote);
    EXPECT_TRUE(m_button->dragNote()->isHidden()) << "the note goes with the drag";

    showOne(FolderItem::fromPath(workPath("picture.png")));
    ASSERT_TRUE(pressAndMove(20, 20));
    EXPECT_EQ(m_drags.back()->data(XXfileDragger::kRectType).toHex(' '), "00 00 00 00 02 80 01 e0");
    EXPECT_EQ(qvariant_cast<QImage>(m_drags.back()->imageData()).size(), QSize(640, 480));

    // Taken before the refused items. The check after the archive therefore covers the folder, the
    // missing file and the archive together.
    const std::size_t drags = m_drags.size();
    for (const char* refused : {"folder", "gone"}) {
        SCOPED_TRACE(refused);
        m_beep.count = 0;
        showOne(file(QStringLiteral("shown")));
        // The model is pointed at the refused item directly, after an ordinary file was shown.
        // setF would not do for "gone", since it leaves the set as it was when given a missing
        // item.
        m_set->model().showItem(FolderItem::fromPath(workPath(QString::fromLatin1(refused))), {}, 0);
        pressAndMove(20, 20);
        EXPECT_EQ(m_beep.count, 1);
    }

    // A kind that is neither text nor picture: a beep and the note, no drag.
    m_beep.count = 0;
    showOne(FolderItem::fromPath(workPath("archive.zip")));
    pressAndMove(20, 20);
    EXPECT_EQ(m_drags.size(), drags);
    EXPECT_EQ(m_beep.count, 1);
    // A function of the same name hides the class T2, so the type has to be written with the word
    // class.
    class T2* note = T2();
    ASSERT_TRUE(note->st());
    EXPECT_EQ(note->st()->text(), "Dragging file content is not supported for this filetype.");
    EXPECT_FALSE(note->isClosed());
    // The text has 57 characters, which gives 57 * 20 = 1140 ms. The test clock is moved on by
    // just that much, so closing the note needs no real waiting.
    EXPECT_EQ(note->Timer1()->period(), 57 * 20) << "20 ms per character";
    m_clock.advance(57 * 20);
    EXPECT_TRUE(note->isClosed());
}

TEST_F(XXfileDraggerTest, PictureSizesAreClampedToWhatTheFieldsHold)
{
    // The data are eight bytes: four zero bytes, then width and height as 16-bit numbers, high
    // byte first, so 640 is 02 80 and 480 is 01 e0. Sizes above 32767 (7f ff) are held at that
    // value. Without the limit, 70000 would lose its upper bits and come out as 4464.
    const struct {
        QSize size;
        const char* bytes;
    } cases[] = {
        {QSize(640, 480), "00 00 00 00 02 80 01 e0"},
        {QSize(32767, 1), "00 00 00 00 7f ff 00 01"},
        {QSize(32768, 70000), "00 00 00 00 7f ff 7f ff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(XXfileDragger::rectData(c.size).toHex(' '), c.bytes);
    }
}
