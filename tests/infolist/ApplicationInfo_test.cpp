/*
 * Checks the text that ApplicationInfo draws from four sources: 'vers' resources in a sidecar, a
 * package's Info.plist, a desktop entry and the build ID of an ELF program. A python3 script run
 * by SetUp writes the resource and package fixtures; the launcher and ELF tests add their own
 * files. Most tests read an item through infoOf and compare whole strings, with line ends and
 * empty labels included. Others check the manner of reading: no further file access for an item
 * already looked at, and no event loop.
 */
#include "infolist/ApplicationInfo.h"

#include "infolist/StandardInfoRows.h"
#include "items/ItemKinds.h"
#include "platform/support/SyscallWatch.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The texts separate their lines with a carriage return, not a newline, so the expected strings
// are built with this constant.
const QString kLineEnd(QChar(13));

// Items with sidecars written by the tests' own AppleDouble writer, their 'vers' resources
// packed by python3 struct with Python's mac_roman codec; packages with Info.plist files
// written by plistlib.
const char* const kApplicationFixtures = R"(
import base64, os, plistlib, struct, sys
sys.path.insert(0, sys.argv[1])
import appledouble
work = sys.argv[2]
def vers(region, short, long, cut=None):
    s, l = short.encode('mac_roman'), long.encode('mac_roman')
    b = struct.pack('>BBBBh', 0x01, 0x23, 0x80, 0, region) + bytes([len(s)]) + s + bytes([len(l)]) + l
    return b if cut is None else b[:cut]
def res(kind, rid, data):
    return {'type': kind, 'id': rid, 'data': base64.b64encode(data).decode()}
files = {
    'only1': dict(type='APPL', creator='Tool', resources=[res('vers', 1, vers(0, '1.0', 'L1'))]),
    'only2': dict(type='APPL', creator='Tool', resources=[res('vers', 2, vers(3, 'S2', 'L2'))]),
    'both': dict(type='APPL', creator='Tool',
                 resources=[res('vers', 1, vers(0, '1.0', 'L1')), res('vers', 2, vers(3, 'S2', 'L2 \u00a9 Caf\u00e9'))]),
    'neither': dict(type='TEXT', creator='ttxt', resources=[res('STR ', 128, b'hello')]),
    'zerotype': dict(type='TX\0\0', creator='ttxt'),
    'cut2': dict(type='APPL', creator='Tool',
                 resources=[res('vers', 1, vers(0, '1.0', 'L1')), res('vers', 2, vers(3, 'S2', 'L2', cut=9))]),
}
for name, description in files.items():
    open(os.path.join(work, name), 'w').close()
    appledouble.write(description, os.path.join(work, '._' + name))
info = {
    'CFBundleGetInfoString': 'Viewer 2.1, \u00a9 2004 Ostrel',
    'CFBundleShortVersionString': '2.1',
    'CFBundleDevelopmentRegion': 'English',
    'CFBundleSignature': 'Vwr+',
    'BuildVersion': '17',
    'LSMinimumSystemVersion': '10.2.0',
    'NSAppleScriptEnabled': True,
    'NSPrincipalClass': 'NSApplication',
    'CFBundleExecutable': 'Viewer',
}
for name, fmt in (('Viewer.app', plistlib.FMT_XML), ('Binary.app', plistlib.FMT_BINARY)):
    os.makedirs(os.path.join(work, name, 'Contents'))
    with open(os.path.join(work, name, 'Contents', 'Info.plist'), 'wb') as f:
        plistlib.dump(info, f, fmt=fmt)
os.makedirs(os.path.join(work, 'Doc.pkg'))
appledouble.write(dict(flags=0x2000), os.path.join(work, '._Doc.pkg'))
)";

// The fixtures are made anew for each test, so a test may add files to the work folder without
// disturbing the next one.
class ApplicationInfoTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A skip in SetUp keeps the test body from running, so without python3 no test meets an
        // unfilled folder.
        if (!Fixtures::hasTool("python3"))
            GTEST_SKIP() << "python3 is not installed";
        // After -c the script sees its own arguments from sys.argv[1] on: first the folder that
        // holds the appledouble module, which it puts at the front of the import path, then the
        // work folder to write into.
        const Fixtures::ToolResult made = Fixtures::runTool(
            "python3", {"-c", kApplicationFixtures, Fixtures::sourceDir() + "/tests/platform/support", workPath("")});
        // A fatal failure here also keeps the test body from running, and the script's error
        // output goes into the report.
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    }

    // Takes a name in the work folder. A new ApplicationInfo for each call means that nothing read
    // from an earlier item can show up in the result.
    ApplicationInfo infoOf(const QString& name)
    {
        ApplicationInfo info;
        info.applicationinfo(FolderItem::fromPath(workPath(name)));
        return info;
    }
    // The expected kind comes from MCreatorName and is not written out, so the tests check that
    // both places agree, not what a kind is called.
    QString kindOf(const QString& name) { return StandardInfoRows::MCreatorName(FolderItem::fromPath(workPath(name))); }
};

TEST_F(ApplicationInfoTest, ResourcePathReadsVersOneAndTwo)
{
    // 'vers' 1 gives only its long string and a line end; region and short version come from
    // 'vers' 2. With both present the version is L1, a line end and the long string of 'vers' 2,
    // and the full string adds "Region: 3" and "Shortversion: S2". With 'vers' 1 alone the two
    // labels stay, without values. With neither, both texts are empty and the labels go too.
    const struct {
        const char* name;
        QString version;
        QString fullstring;
        QString type;
        QString creator;
    } cases[] = {
        {"only1", "L1" + kLineEnd, "L1" + kLineEnd + kLineEnd + "Region: " + kLineEnd + "Shortversion: " + kLineEnd, "APPL", "Tool"},
        {"only2", "L2", "L2" + kLineEnd + "Region: 3" + kLineEnd + "Shortversion: S2" + kLineEnd, "APPL", "Tool"},
        {"both", "L1" + kLineEnd + QString::fromUtf8("L2 \xC2\xA9 Caf\xC3\xA9"),
         "L1" + kLineEnd + QString::fromUtf8("L2 \xC2\xA9 Caf\xC3\xA9") + kLineEnd + "Region: 3" + kLineEnd + "Shortversion: S2" + kLineEnd,
         "APPL", "Tool"},
        {"neither", "", "", "TEXT", "ttxt"},
        // A type of four zero bytes is no type at all; zero bytes inside one show as blanks.
        {"zerotype", "", "", "TX  ", "ttxt"},
        // A cut 'vers' 2 counts as missing: only 'vers' 1 is shown.
        {"cut2", "L1" + kLineEnd, "L1" + kLineEnd + kLineEnd + "Region: " + kLineEnd + "Shortversion: " + kLineEnd, "APPL", "Tool"},
    };
    // The record of cut2 ends after nine bytes: six for version and region, one length byte and
    // the two of S2. The short string is therefore complete and just the long one is lacking, yet
    // nothing of the record may be shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ApplicationInfo info = infoOf(c.name);
        EXPECT_EQ(info.version(), c.version);
        EXPECT_EQ(info.fullstring(), c.fullstring);
        EXPECT_EQ(info.Type(), c.type);
        EXPECT_EQ(info.Creator(), c.creator);
        EXPECT_EQ(info.name(), kindOf(c.name));
        // Without this the comparison above would also pass with two empty names.
        EXPECT_FALSE(info.name().isEmpty());
        EXPECT_EQ(info.art(), QString());
    }
    // No fixture has this name. The joined strings are empty only if each of the four is.
    const ApplicationInfo missing = infoOf("gone");
    EXPECT_EQ(missing.fullstring() + missing.Type() + missing.Creator() + missing.name(), QString());
}

TEST_F(ApplicationInfoTest, PackagePathReadsTheInfoDictionaryInBothForms)
{
    // The first line is CFBundleGetInfoString as it stands, followed by seven labelled lines. Line
    // ends stand between the lines and none follows the last, unlike the resource text, which ends
    // with one.
    const QString viewer = QString::fromUtf8("Viewer 2.1, \xC2\xA9 2004 Ostrel") + kLineEnd + "Class: NSApplication" + kLineEnd
                           + "Type: Native application" + kLineEnd + "Region: English" + kLineEnd + "Shortversion: 2.1" + kLineEnd
                           + "Build: 17" + kLineEnd + "Min. system: 10.2.0" + kLineEnd + "Applescript: ";
    // Both .app packages hold the same dictionary, once as XML and once in binary form, so they
    // share one expected text. Doc.pkg is an empty folder whose sidecar sets the flag 0x2000.
    const struct {
        const char* name;
        QString fullstring;
        QString type;
    } cases[] = {
        {"Viewer.app", viewer, "Vwr+"},
        {"Binary.app", viewer, "Vwr+"},
        // A document package without a dictionary: eight lines, none of them with a value.
        {"Doc.pkg", kLineEnd + "Class: " + kLineEnd + "Type: " + kLineEnd + "Region: " + kLineEnd + "Shortversion: " + kLineEnd + "Build: " + kLineEnd
                        + "Min. system: " + kLineEnd + "Applescript: ",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ApplicationInfo info = infoOf(c.name);
        EXPECT_EQ(info.fullstring(), c.fullstring);
        EXPECT_EQ(info.Type(), c.type);
        EXPECT_EQ(info.Creator(), QString());          // the signature goes to Type
        EXPECT_EQ(info.name(), kindOf(c.name));
    }
}

TEST_F(ApplicationInfoTest, ALauncherEntryDescribesItselfInTheUsersLanguage)
{
    // The second group repeats Name and Exec with other values, so reading past [Desktop Entry]
    // would show in the result. The file itself contains a backslash and an s in its comment, the
    // format's escape for a space.
    ASSERT_TRUE(Fixtures::writeFile(workPath("viewer.desktop"),
                                    "# made by hand\n[Desktop Entry]\nVersion=1.5\nType=Application\nName=Viewer\n"
                                    "Name[de]=Betrachter\nComment=Shows pictures\\sand more\nExec=viewer %F\n"
                                    "[Desktop Action new]\nName=New Window\nExec=viewer --new\n"));
    // A Name outside a [Desktop Entry] group does not count, so this file has to give an empty
    // text.
    ASSERT_TRUE(Fixtures::writeFile(workPath("other.desktop"), "[Other Group]\nName=Not an entry\n"));
    const QByteArray saved = qgetenv("LC_ALL");
    const struct {
        const char* locale;
        const char* name;
    } cases[] = {{"C", "Viewer"}, {"de_DE.UTF-8", "Betrachter"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Set before each read, because the language must be taken from the environment at that
        // time. The key says just [de], so de_DE.UTF-8 has to match it without its country and
        // encoding.
        qputenv("LC_ALL", c.locale);
        const ApplicationInfo info = infoOf("viewer.desktop");
        // The comment has no German text: the plain key stands in.
        EXPECT_EQ(info.fullstring(), QString::fromLatin1(c.name) + kLineEnd + "Comment: Shows pictures and more"
                                         + kLineEnd + "Exec: viewer %F" + kLineEnd + "Version: 1.5");
    }
    qputenv("LC_ALL", saved);
    EXPECT_EQ(infoOf("other.desktop").fullstring(), QString());
}

TEST_F(ApplicationInfoTest, AnElfProgramShowsItsBuildIdAsFileSeesIt)
{
    if (!Fixtures::hasTool("gcc") || !Fixtures::hasTool("file"))
        GTEST_SKIP() << "gcc or file is not installed";
    ASSERT_TRUE(Fixtures::writeFile(workPath("main.c"), "int main(void) { return 0; }\n"));
    // A build ID handed to the linker is known beforehand: 40 hex digits for 20 bytes, beginning
    // with 00 so that a dropped leading zero would be noticed.
    const Fixtures::ToolResult built = Fixtures::runTool(
        "gcc", {workPath("main.c"), "-o", workPath("tool"), "-Wl,--build-id=0x00112233445566778899aabbccddeeff01234567"});
    ASSERT_EQ(built.exitCode, 0) << built.err.constData();
    const Fixtures::ToolResult seen = Fixtures::runTool("file", {"-b", workPath("tool")});
    // The word in brackets names the kind of ID and may vary; only the hex digits after it are
    // captured.
    const QRegularExpressionMatch id = QRegularExpression("BuildID\\[\\w+\\]=([0-9a-f]+)").match(QString::fromLatin1(seen.out));
    ASSERT_TRUE(id.hasMatch()) << seen.out.constData();
    const ApplicationInfo info = infoOf("tool");
    EXPECT_EQ(info.fullstring(), "Build ID: " + id.captured(1));
    // The check above shows agreement with the file tool, this one that both read the ID given to
    // the linker.
    EXPECT_EQ(info.fullstring(), QStringLiteral("Build ID: 00112233445566778899aabbccddeeff01234567"));
    EXPECT_EQ(infoOf("main.c").fullstring(), QString());
    ApplicationInfo looked;
    // The same program read through an item with a snapshot has to give the same text.
    looked.applicationinfo(FolderItem::fromPath(workPath("tool")).withSnapshot());
    EXPECT_EQ(looked.fullstring(), info.fullstring());
}

// A display's readers share its one look at the item: once the kind was judged by the file's
// first bytes, the Version row's test for an ELF program reads nothing more.
TEST_F(ApplicationInfoTest, TheElfTestTakesTheFirstBytesTheItemsLookKeeps)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("notes"), "plain text\n"));
    const FolderItem item = FolderItem::fromPath(workPath("notes")).withSnapshot();
    // This judgement reads the file's first bytes into the snapshot. It has to come before the
    // watch starts, or its own read would be counted below.
    ASSERT_EQ(ItemKinds::contentTypeOf(item).name(), QStringLiteral("text/plain"));
    SyscallWatch watch;
    if (!watch.isWatching())
        GTEST_SKIP() << "strace cannot follow this process";
    ApplicationInfo info;
    info.applicationinfo(item);
    watch.stop();
    EXPECT_EQ(info.fullstring(), QString());
    // Only calls on this file's path are asked for, so whatever else the process does meanwhile
    // does not matter.
    const auto calls = watch.calls(item.nativePath());
    EXPECT_TRUE(calls.isEmpty()) << SyscallWatch::describe(calls).toStdString();
}

TEST_F(ApplicationInfoTest, TheInfoAreaShowsItInTheVersionAndTypeCreatorRows)
{
    // Value 10 is the version text and value 2 joins type, creator and kind with colons. A package
    // has no creator, so Binary.app gives "Vwr+::" and then its kind.
    const struct {
        const char* name;
        QString version;
        QString typeCreator;
    } cases[] = {
        {"Binary.app", infoOf("Binary.app").fullstring(), "Vwr+::" + kindOf("Binary.app")},
        {"only2", "L2" + kLineEnd + "Region: 3" + kLineEnd + "Shortversion: S2" + kLineEnd, "APPL:Tool:" + kindOf("only2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandardInfoRows::Values values;
        StandardInfoRows::ItemState state;
        StandardInfoRows::MStandardinfo(FolderItem::fromPath(workPath(c.name)), {}, {}, values, state);
        EXPECT_EQ(values[10], c.version);
        EXPECT_EQ(values[2], c.typeCreator);
    }
}

TEST_F(ApplicationInfoTest, RunsNoEventLoopWhileReading)
{
    bool ran = false;
    // A queued call runs only when an event loop takes it up. If reading ran a loop of its own,
    // for instance while waiting for a helper process, ran would be true at the first check.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
    for (const char* name : {"Viewer.app", "Binary.app", "both"})
        infoOf(name);
    EXPECT_FALSE(ran);
    // Shows that the call really was waiting; otherwise the false above would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

}
