/*
 * Checks the text statistics window: the figures it shows for texts with different line ends, and
 * the place it reopens at. A view's showstats(), or showFor() with a bare string, fills the
 * window, which the tests then fetch through existing(). Its place is kept in static settings,
 * which SetUp zeroes.
 */
#include "text/wordstat.h"

#include "items/FolderItem.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "text/RtfEditField.h"
#include "text/Textmodul.h"
#include "text/previewfieldclass.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class WordstatTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        Masse::ew35x = Masse::ew35y = 0;
        wordstat::install();
    }
    void TearDown() override
    {
        // The window outlives the view that asked for it, so it is removed here; deleting null is
        // harmless.
        delete wordstat::existing();
        Textmodul::showTextStatistics = nullptr;
        TempHomeTest::TearDown();
    }
    FolderItem file(const QByteArray& bytes)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath("counted.txt"), bytes));
        return FolderItem::fromPath(workPath("counted.txt"));
    }
    QWidget window;
};

}

TEST_F(WordstatTest, EachViewCountsItsTextWithTheLineEndsOfItsFile)
{
    // "One two. Three." has 15 characters and "Four" has 4, so CR LF gives 21 and a lone CR 20.
    // "Four" has no full stop and adds no sentence, and the closing LF adds a character but no
    // paragraph.
    const struct { const char* name; QByteArray bytes; const char* values; } cases[] = {
        {"CR LF", "One two. Three.\r\nFour", "21\n4\n2\n2\nDos"},
        {"CR", "One two. Three.\rFour", "20\n4\n2\n2\nMac"},
        {"LF", "One two. Three.\nFour\n", "21\n4\n2\n2\nUnix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        previewfieldclass plain(&window);
        ASSERT_EQ(plain.LoadstyledText(file(c.bytes), nullptr, 1, -1, 2), 0);
        plain.showstats();
        wordstat* shown = wordstat::existing();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->windowTitle(), "Text statistics");
        EXPECT_EQ(shown->s1->text(), "Characters\nWords\nSentences\nParagraphs\nLine Break");
        EXPECT_EQ(shown->S2->text(), QString::fromLatin1(c.values));
    }
    // The styled field holds paragraphs, whatever the file had.
    RtfEditField styled(&window);
    QSignalSpy done(&styled, &RtfEditField::loadFinished);
    styled.LoadstyledText(file("One two. Three.\r\nFour"), nullptr, 0, -1, 2);
    if (styled.loading()) {
        ASSERT_TRUE(done.wait(20000));
    }
    styled.showstats();
    // The same CR LF file counts 20 here, one less than in the plain view, as its line end is now
    // one character.
    EXPECT_EQ(wordstat::existing()->S2->text(), "20\n4\n2\n2\nUnix");
}

TEST_F(WordstatTest, TheWindowReopensWhereTheUserLeftIt)
{
    wordstat::showFor("a");
    wordstat* shown = wordstat::existing();
    ASSERT_NE(shown, nullptr);
    shown->move(210, 230);
    const QPoint place = shown->geometry().topLeft();
    // The place is stored as soon as the window moves, not only when it closes.
    EXPECT_EQ(QPoint(Masse::ew35x, Masse::ew35y), place);
    QSignalSpy destroyed(shown, &QObject::destroyed);
    shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(destroyed.count(), 1);
    wordstat::showFor("b c");
    EXPECT_EQ(wordstat::existing()->geometry().topLeft(), place);
    // Without any line end the text is one paragraph and reads as "Mac"; without a full stop it
    // has no sentence.
    EXPECT_EQ(wordstat::existing()->S2->text(), "3\n2\n0\n1\nMac");
}
