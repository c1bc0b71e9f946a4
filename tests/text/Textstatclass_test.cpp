/*
 * Runs short texts through Textstatclass and compares the character, word, sentence and paragraph
 * counts and the line break kind with figures written by hand. Every row builds its own object, so
 * no count carries over. The figures are checked twice, as members and joined in values(), whose
 * order must match that of labels().
 */
#include "text/Textstatclass.h"

#include <gtest/gtest.h>

TEST(TextstatclassTest, EveryFigureOfTheStatistics)
{
    const struct {
        const char* name;
        QString text;
        // Line ends count as characters, CR LF as two, yet CR LF parts paragraphs once:
        // "a\r\n\r\nb" has 6 characters and 3 paragraphs. A hyphen or a point splits words, an
        // apostrophe does not: "well-known don't 3.14" gives well, known, don't, 3 and 14.
        int characters, words, sentences, paragraphs;
        // Text without a line end expects "Mac", even when empty.
        const char* lineBreak;
    } cases[] = {
        {"empty", "", 0, 0, 0, 0, "Mac"},
        {"two words and a full stop, no break after it", "Hello world.", 12, 2, 1, 1, "Mac"},
        {"two sentences, one blank between", "Hello world. Bye now.", 21, 4, 2, 1, "Mac"},
        {"question, exclamation and ellipsis", "Why? No! Well\u2026 ok", 17, 4, 3, 1, "Mac"},
        {"a terminator without a blank after it ends nothing", "3.5 and e.g", 11, 5, 0, 1, "Mac"},
        {"hyphenated word, apostrophe, decimal point", "well-known don't 3.14", 21, 5, 0, 1, "Mac"},
        {"accented letters, the signs among them", "\u00C4rger Stra\u00DFe \u0153uvre 2\u00D73", 22, 4, 0, 1, "Mac"},
        {"underscore and letters beyond \u0153 separate", "a_b c\u0161d", 7, 4, 0, 1, "Mac"},
        {"CR: two lines, the last without a break", "one\rtwo", 7, 2, 0, 2, "Mac"},
        {"CR: both lines ended", "one\rtwo\r", 8, 2, 0, 2, "Mac"},
        {"LF line ends are breaks", "one.\ntwo.\n", 10, 2, 2, 2, "Unix"},
        {"CRLF is one break", "one.\r\ntwo.\r\n", 12, 2, 2, 2, "Dos"},
        {"CRLF with an empty line", "a\r\n\r\nb", 6, 2, 0, 3, "Dos"},
        {"the first line end names the kind", "a\nb\r\nc\rd", 8, 4, 0, 4, "Unix"},
        {"a character beyond the basic plane is one", "a\U0001F600b", 3, 2, 0, 1, "Mac"},
        {"only blanks", "   ", 3, 0, 0, 1, "Mac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Textstatclass counts(c.text);
        EXPECT_EQ(counts.charactercount, c.characters);
        EXPECT_EQ(counts.wordcount, c.words);
        EXPECT_EQ(counts.sentences, c.sentences);
        EXPECT_EQ(counts.paragraphs, c.paragraphs);
        EXPECT_EQ(counts.Linebreaktype(), QString::fromLatin1(c.lineBreak));
        EXPECT_EQ(counts.values(), QStringLiteral("%1\n%2\n%3\n%4\n%5")
                                       .arg(c.characters)
                                       .arg(c.words)
                                       .arg(c.sentences)
                                       .arg(c.paragraphs)
                                       .arg(QString::fromLatin1(c.lineBreak)));
    }
    // Called without an object, since the names do not depend on a text.
    EXPECT_EQ(Textstatclass::labels(), "Characters\nWords\nSentences\nParagraphs\nLine Break");
}
