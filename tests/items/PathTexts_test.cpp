/*
 * Checks the two directions between a path's raw bytes and the text shown for it. PathTexts::of()
 * gives plain text where the bytes are valid UTF-8 and a percent-encoded file URI where they are
 * not; nativeOf() takes either form back to bytes. The first test runs the round trip, the second
 * feeds nativeOf() URIs written elsewhere.
 */
#include "items/PathTexts.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// Every path comes back as the same bytes; only a name that is no UTF-8 needs the URI form.
TEST(PathTexts, KeepEveryByteOfAPath)
{
    const struct {
        const char* name;
        QByteArray path;
        QString text;
    } cases[] = {
        {"plain", "/photos/b.png", "/photos/b.png"},
        {"UTF-8 stays text", "/photos/caf\xc3\xa9.jpg", QStringLiteral("/photos/caf\u00e9.jpg")},
        {"Latin-1 bytes", "/photos/caf\xe9.jpg", "file:///photos/caf%E9.jpg"},
        {"a lone continuation byte, a blank, a percent and a hash",
         "/a/\x80 50%#1", "file:///a/%80%2050%25%231"},
        {"an overlong slash is no slash", "/a/\xc0\xaf", "file:///a/%C0%AF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathTexts::of(c.path), c.text);
        EXPECT_EQ(PathTexts::nativeOf(PathTexts::of(c.path)), c.path);
    }
}

TEST(PathTexts, ReadFileUrisOfThisMachineOnly)
{
    // A URI naming another host gives an empty path. The NUL case needs the explicit length 4,
    // since a QByteArray made from the bare literal would end after "/x".
    const struct {
        const char* name;
        QString text;
        QByteArray path;
    } cases[] = {
        {"a path text", "/photos/b.png", "/photos/b.png"},
        {"a URI with UTF-8", "file:///My%20Shots/caf%C3%A9", "/My Shots/caf\xc3\xa9"},
        {"localhost", "file://localhost/x%FF", "/x\xff"},
        {"another host", "file://server/x", ""},
        {"a NUL stays visible to the caller", "file:///x%00y", QByteArray("/x\0y", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathTexts::nativeOf(c.text), c.path);
    }
}

}
