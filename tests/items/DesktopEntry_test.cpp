/*
 * Checks how a desktop entry is parsed and how its Exec line becomes the argument lists of the
 * programs to start. Most tests build an entry from text with entryWithExec(), pass document names
 * as file-system bytes to launchArguments() and compare the lists it fills in. Accepted lines
 * answer 0, refused ones kBadExec with an empty list. The last test leaves Exec expansion aside
 * and checks groups, translations and isApplication().
 */
#include "items/DesktopEntry.h"

#include "support/QtPrinting.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Holds blanks, both kinds of quotes and characters a shell would act on; the name has to come
// through as one unchanged argument.
const QString kOdd = QStringLiteral("/photos/My \"best\" shot's $(rm -rf ~) `x`;.jpg");
const QString kPlain = QStringLiteral("/photos/b.png");
const QString kLocation = QStringLiteral("/apps/viewer.desktop");

QString urlOf(const QString& path)
{
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

// The argument lists as texts, for comparing with the cases' texts.
QList<QStringList> textsOf(const QList<QList<QByteArray>>& starts)
{
    QList<QStringList> texts;
    for (const QList<QByteArray>& start : starts) {
        QStringList words;
        for (const QByteArray& word : start)
            words.append(QFile::decodeName(word));
        texts.append(words);
    }
    return texts;
}

// Takes the way a real document name takes, from text to the bytes the file system uses.
QList<QByteArray> bytesOf(const QStringList& documents)
{
    QList<QByteArray> bytes;
    for (const QString& document : documents)
        bytes.append(QFile::encodeName(document));
    return bytes;
}

// The Exec text goes in as it would stand in the file, so the key-file escapes in it are still
// unresolved and launchArguments() is tested together with the parser.
DesktopEntry entryWithExec(const QByteArray& exec)
{
    return DesktopEntry::fromText("[Desktop Entry]\nType=Application\nName=Viewer\nName[de]=Betrachter\n"
                                  "Icon=viewer-icon\nExec=" + exec + "\n",
                                  kLocation);
}

TEST(DesktopEntry, ExpandsTheExecLineIntoArgumentLists)
{
    const struct {
        const char* name;
        // Backslashes are undone twice, first as key-file escapes and then inside the double
        // quotes: \\" in the file becomes \" and then a plain quote, and four backslashes end as
        // one.
        QByteArray exec;                // as written in the file
        QStringList documents;
        // One inner list for each program start. Two documents give two lists with %f or with no
        // code at all, but a single list with %F.
        QList<QStringList> starts;
    } cases[] = {
        {"%f keeps an odd name one argument", "viewer %f", {kOdd}, {{"viewer", kOdd}}},
        {"%f starts once per document", "viewer %f", {kOdd, kPlain}, {{"viewer", kOdd}, {"viewer", kPlain}}},
        {"%F passes all at once", "viewer %F", {kOdd, kPlain}, {{"viewer", kOdd, kPlain}}},
        {"%u is a file URL", "viewer %u", {kOdd}, {{"viewer", urlOf(kOdd)}}},
        {"%U passes all URLs", "viewer %U", {kOdd, kPlain}, {{"viewer", urlOf(kOdd), urlOf(kPlain)}}},
        {"%i is two arguments", "viewer %i %f", {kPlain}, {{"viewer", "--icon", "viewer-icon", kPlain}}},
        {"%c and %k", "viewer --class=%c %k", {}, {{"viewer", "--class=Viewer", kLocation}}},
        {"inside a word", "viewer --file=%f", {kOdd}, {{"viewer", "--file=" + kOdd}}},
        {"no code: documents appended", "viewer --new", {kOdd, kPlain},
         {{"viewer", "--new", kOdd}, {"viewer", "--new", kPlain}}},
        {"no document: %f dropped", "viewer %f --end", {}, {{"viewer", "--end"}}},
        {"retired codes vanish", "viewer %d %D %n %N %v %m %f", {kPlain}, {{"viewer", kPlain}}},
        {"double quotes and their escapes", R"("/opt/my viewer/bin" --title "A \\"B\\" \\$HOME \\\\ \\`" 100%% %f)",
         {kOdd}, {{"/opt/my viewer/bin", "--title", "A \"B\" $HOME \\ `", "100%", kOdd}}},
        {"key-file escapes first", R"(viewer\s--flag\t%f)", {kPlain}, {{"viewer", "--flag", kPlain}}},
        {"single quotes as in the wild", "sh -c 'echo hi' %f", {kPlain}, {{"sh", "-c", "echo hi", kPlain}}},
        {"empty quoted argument kept", R"(viewer "" %f)", {kPlain}, {{"viewer", "", kPlain}}},
        {"runs of blanks", "  viewer    %F  ", {kPlain}, {{"viewer", kPlain}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QList<QByteArray>> starts;
        EXPECT_EQ(entryWithExec(c.exec).launchArguments(bytesOf(c.documents), starts), 0);
        EXPECT_EQ(textsOf(starts), c.starts);
    }
}

// A document's name is the file system's bytes: one that is no UTF-8 stays those bytes in
// %f and in the word around it, and its URL percent-encodes them.
TEST(DesktopEntry, KeepsNamesThatAreNoUtf8AsTheyAre)
{
    // Neither E9 before a blank nor FF is valid UTF-8. Decoding the name to text and encoding it
    // again could lose these bytes.
    const QByteArray odd = "/photos/caf\xe9 \xff.jpg";
    const struct {
        const char* name;
        QByteArray exec;
        QList<QList<QByteArray>> starts;
    } cases[] = {
        {"%f", "viewer %f", {{"viewer", odd}}},
        {"inside a word, next to text that is UTF-8", "viewer --f\xc3\xbcr=%f.txt", {{"viewer", "--f\xc3\xbcr=" + odd + ".txt"}}},
        {"%F", "viewer %F", {{"viewer", odd}}},
        {"%u", "viewer %u", {{"viewer", "file:///photos/caf%E9%20%FF.jpg"}}},
        {"%U", "viewer %U", {{"viewer", "file:///photos/caf%E9%20%FF.jpg"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QList<QByteArray>> starts;
        EXPECT_EQ(entryWithExec(c.exec).launchArguments({odd}, starts), 0);
        // Compared as bytes and not through textsOf(), whose decoding could hide a difference.
        EXPECT_EQ(starts, c.starts);
    }
}

TEST(DesktopEntry, RefusesExecLinesItCannotRunSafely)
{
    const struct {
        const char* name;
        QByteArray exec;
    } cases[] = {
        {"code inside double quotes", R"(sh -c "view %f")"},
        {"code inside single quotes", "sh -c 'view %u'"},
        {"code in a word with an escaped blank", R"(sh -c view\\ %f)"},
        {"unknown code", "viewer %x"},
        {"list code inside a word", "viewer --all=%F"},
        {"lone percent at the end", "viewer 50%"},
        {"unterminated quote", R"(viewer "open)"},
        {"nothing to run", ""},
        {"program name empty", R"("" %f)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with an old entry to show that a refusal empties the list, so a caller that
        // overlooks the code has nothing to start.
        QList<QList<QByteArray>> starts{{"stale"}};
        EXPECT_EQ(entryWithExec(c.exec).launchArguments({QFile::encodeName(kOdd)}, starts), DesktopEntry::kBadExec);
        EXPECT_TRUE(starts.isEmpty());
    }
}

TEST(DesktopEntry, ReadsItsOwnGroupWithTranslations)
{
    // The groups before and after hold a wrong Name and a wrong Exec, so a parser that mixes
    // groups is caught from either side. The blanks around the first equals sign are not part of
    // key or value.
    const DesktopEntry entry = DesktopEntry::fromText(
        "# comment\n[Other Group]\nName=Wrong\n[Desktop Entry]\nType = Application\n"
        "Name=Viewer\nName[de]=Betrachter\nName[de_CH]=Gugger\nExec=viewer\n[Desktop Action new]\nExec=bad\n",
        kLocation);
    // The variable belongs to the whole process, so its value is put back for the tests that
    // follow.
    const QByteArray saved = qgetenv("LC_ALL");
    const struct {
        const char* locale;
        // The most exact translation wins: de_CH has its own, with encoding and modifier ignored,
        // de_DE falls back to de, and fr_FR to the plain Name.
        const char* name;
    } cases[] = {{"C", "Viewer"}, {"de_DE.UTF-8", "Betrachter"}, {"de_CH.UTF-8@euro", "Gugger"}, {"fr_FR", "Viewer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        qputenv("LC_ALL", c.locale);
        // The entry was parsed before the loop, so the language is chosen at each call of value()
        // and not once while reading.
        EXPECT_EQ(entry.value(QStringLiteral("Name")), QString::fromUtf8(c.name));
    }
    qputenv("LC_ALL", saved);
    EXPECT_TRUE(entry.isApplication());
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("viewer"));
    // Hidden=true outweighs a valid Type and Exec.
    EXPECT_FALSE(DesktopEntry::fromText("[Desktop Entry]\nType=Application\nExec=v\nHidden=true\n", kLocation).isApplication());
    EXPECT_FALSE(DesktopEntry::fromText("[Desktop Entry]\nType=Link\nURL=x\n", kLocation).isApplication());
}

}
