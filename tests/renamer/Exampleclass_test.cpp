/*
 * Feeds one example object a series of name sets and checks that it keeps the texts and counts a
 * redraw only when one of them differs.
 */
#include "renamer/Exampleclass.h"

#include <gtest/gtest.h>

TEST(Exampleclass, RedrawsOnlyWhenANameChangesLetterCaseIncluded)
{
    Exampleclass example;
    // The redraws are a running total over the one object, so the order matters: the repeated
    // names leave it at 1.
    const struct {
        const char* name;
        QStringList texts;   // present 1, present 2, new 1, new 2
        int redraws;
    } steps[] = {
        {"empty names as it starts", {{}, {}, {}, {}}, 0},
        {"first names", {"a.jpg", "b.jpg", "A.jpg", "B.jpg"}, 1},
        {"the same again", {"a.jpg", "b.jpg", "A.jpg", "B.jpg"}, 1},
        {"a change of case alone", {"a.jpg", "b.jpg", "A.JPG", "B.jpg"}, 2},
        {"the second present name", {"a.jpg", "c.jpg", "A.JPG", "B.jpg"}, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        example.setText(s.texts[0], s.texts[1], s.texts[2], s.texts[3]);
        EXPECT_EQ(example.redraws, s.redraws);
        EXPECT_EQ(QStringList({example.so1, example.so2, example.s1, example.s2}), s.texts);
    }
}
