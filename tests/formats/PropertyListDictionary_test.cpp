/*
 * Checks that decoding a property list yields the string values of its top-level dictionary and
 * nothing else. One test has python3 write the same dictionary as XML and as binary and expects an
 * identical table from both forms. The other passes in bytes that are malformed or not accepted
 * and expects the damaged code with an empty table. Both begin with a table that already holds an
 * entry, since decode has to replace the caller's contents on success and on failure alike.
 */
#include "formats/PropertyListDictionary.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

// An Info.plist as python3's plistlib writes it, in the form named on the command line; the
// dictionary holds every kind of value, so the reader must skip all but the strings.
const char* const kInfoPlistWriter = R"(
import datetime, plistlib, sys
info = {
    'CFBundleGetInfoString': 'Viewer 2.1, \u00a9 2004 Ostrel \u2014 Caf\u00e9',
    'CFBundleShortVersionString': '2.1',
    'CFBundleSignature': 'Vwr+',
    'CFBundleDevelopmentRegion': 'English',
    'Empty': '',
    'Spaces': '  kept  ',
    'Markup': '<a> & "b"',
    'Long': 'x' * 300,
    'Astral': '\U0001F600',
    'NSAppleScriptEnabled': True,
    'LSRequiresCarbon': False,
    'CFBundleInfoDictionaryVersion': 6,
    'Ratio': 1.5,
    'Made': datetime.datetime(2004, 5, 6, 7, 8, 9),
    'Blob': b'\x00\x01',
    'CFBundleDocumentTypes': [{'CFBundleTypeName': 'Nested', 'Inner': 'not top level'}],
    'Sub': {'CFBundleShortVersionString': 'inner'},
}
fmt = plistlib.FMT_BINARY if sys.argv[1] == 'binary' else plistlib.FMT_XML
sys.stdout.buffer.write(plistlib.dumps(info, fmt=fmt))
)";

TEST(PropertyListDictionary, ReadsTheTopStringsOfWhatPlistlibWrites)
{
    if (!Fixtures::hasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    // Booleans, numbers, the date, the data, the array and the nested dictionary have no entry
    // here. The version stays "2.1" although 'Sub' holds the same key with 'inner', so a reader
    // that descends into nested dictionaries fails the comparison.
    const QHash<QString, QString> expected = {
        {"CFBundleGetInfoString", QString::fromUtf8("Viewer 2.1, \xC2\xA9 2004 Ostrel \xE2\x80\x94 Caf\xC3\xA9")},
        {"CFBundleShortVersionString", "2.1"},
        {"CFBundleSignature", "Vwr+"},
        {"CFBundleDevelopmentRegion", "English"},
        {"Empty", ""},
        {"Spaces", "  kept  "},
        {"Markup", "<a> & \"b\""},
        {"Long", QString(300, 'x')},
        {"Astral", QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    // With -c, python3 puts the next argument in sys.argv[1], so form picks the format the script
    // writes.
    for (const char* form : {"xml", "binary"}) {
        SCOPED_TRACE(form);
        const Fixtures::ToolResult made = Fixtures::runTool("python3", {"-c", kInfoPlistWriter, form});
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
        QHash<QString, QString> strings{{"stale", "e"}};
        ASSERT_EQ(PropertyListDictionary::decode(made.out, strings), 0);
        EXPECT_EQ(strings, expected);
    }
}

TEST(PropertyListDictionary, RefusesWhatIsNoDictionaryList)
{
    // Where a DTD declares entities the whole list is refused, even when the entity would expand
    // to plain text such as "v".
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"plain text", "CFBundleShortVersionString = 2.1"},
        {"old text property list", "{ CFBundleShortVersionString = \"2.1\"; }"},
        {"a DTD declaring entities", "<!DOCTYPE plist [<!ENTITY big \"v\">]><plist><dict><key>K</key><string>&big;</string>"
                                     "</dict></plist>"},
        {"an external entity", "<!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><plist><dict><key>K</key>"
                               "<string>&x;</string></dict></plist>"},
        {"a value without its key", "<plist><dict><string>V</string></dict></plist>"},
        {"markup inside a string", "<plist><dict><key>K</key><string>a<b/></string></dict></plist>"},
        {"not closed", "<plist><dict><key>K</key><string>V</string></dict>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stale entry makes the emptiness check below meaningful: a decoder that returned
        // early without clearing would leave it in place.
        QHash<QString, QString> strings{{"stale", "e"}};
        EXPECT_EQ(PropertyListDictionary::decode(c.bytes, strings), ResultCodes::kDamagedFork);
        EXPECT_TRUE(strings.isEmpty());
    }
}

}
