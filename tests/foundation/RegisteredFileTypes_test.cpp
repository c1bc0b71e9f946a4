/*
 * Checks the table of registered file types: the names in their declared order, the lookup by
 * name, and the MIME type asked for by the same text. The lookup ignores case but hands back the
 * entry in its own spelling, so asking for "IPTC" finds the entry "iptc".
 */
#include "foundation/RegisteredFileTypes.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(RegisteredFileTypes, AreDeclaredInTheirOrderAndFoundByNameInAnyCase)
{
    QStringList names;
    for (const RegisteredFileTypes::FileType& type : RegisteredFileTypes::all())
        names << QString::fromLatin1(type.name);
    EXPECT_EQ(names, QStringList({"PREF", "APPL", "PICT", "TEXT", "8BPS", "fold", "MACS", "any",
                                  "clpt", "ttro", "styl", "URL ", "ilht", "ilma", "hehe", "Pnd+",
                                  "XTme", "XTip", "XTqt", "VTME", "QTUD", "iptc", "XTex"}));

    // An entry's name and its macType may differ in case, as in PREF and pref, so each column is
    // compared exactly.
    const struct {
        const char* asked;
        const char* name;
        const char* creator;
        const char* macType;
        const char* mime;
    } cases[] = {
        {"IPTC", "iptc", "????", "IPTC", "application/x-pendrimory-iptc"},   // the drop name
        {"pref", "PREF", "????", "pref", "text/uri-list"},
        {"URL ", "URL ", "", "URL ", "text/uri-list"},                       // no creator at all
        {"XTex", "XTex", "", "XTex", "application/x-pendrimory-xtex"},
        {"clpt", "clpt", "drag", "clpt", "text/uri-list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const RegisteredFileTypes::FileType* type = RegisteredFileTypes::byName(QString::fromLatin1(c.asked));
        // The pointer is read just below, so a failed lookup has to end the test here.
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->name, c.name);
        EXPECT_STREQ(type->creator, c.creator);
        EXPECT_STREQ(type->macType, c.macType);
        EXPECT_EQ(RegisteredFileTypes::mimeTypeOf(QString::fromLatin1(c.asked)), QString::fromLatin1(c.mime));
    }
    EXPECT_EQ(RegisteredFileTypes::byName(QStringLiteral("URL")), nullptr);   // the blank belongs to it
    // A name without an entry gives empty text, not a fallback type.
    EXPECT_TRUE(RegisteredFileTypes::mimeTypeOf(QStringLiteral("JPEG")).isEmpty());
}

}
