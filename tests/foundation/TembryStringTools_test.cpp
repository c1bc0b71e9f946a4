/*
 * Checks the string helpers: searching, opening an address found in a text, converting line ends,
 * repairing menu texts, writing sizes and cutting off suffixes. Most tests are tables whose rows
 * carry the input and the expected answer, with the row's label in the trace. The address tests
 * put a fake browser and a fake alert presenter in place and read back what each of them received.
 * The size test changes the process-wide default locale and puts it back at its end.
 */
#include "foundation/TembryStringTools.h"

#include "desktop/AlertPresenter.h"
#include "desktop/WebBrowser.h"

#include <QLocale>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Positions count from 1, and 0 means not found. With exactCase, a match found in any case but
// spelled differently is stepped over as a whole. In "aAa" the search for "Aa" first meets "aA" at
// 1, rejects it and goes on at 3, so the exact match at 2 is never seen. In "photo PHOTO Photo"
// the matches at 1 and 7 are rejected and the one at 13 counts.
TEST(TembryStringTools, CaseExactSearchSkipsRejectedStretches)
{
    const struct {
        const char* name;
        int start;
        QString text;
        QString find;
        bool exactCase;
        int position;
    } cases[] = {
        {"exact match inside a rejected stretch is missed", 1, QStringLiteral("aAa"), QStringLiteral("Aa"), true, 0},
        {"any case without exactCase", 1, QStringLiteral("aAa"), QStringLiteral("Aa"), false, 1},
        {"exact match after a rejected one", 1, QStringLiteral("photo PHOTO Photo"), QStringLiteral("Photo"), true, 13},
        {"start skips earlier matches", 3, QStringLiteral("abcabc"), QStringLiteral("ABC"), false, 4},
        {"not found", 1, QStringLiteral("abc"), QStringLiteral("x"), false, 0},
        {"start before the text counts as 1", -4, QStringLiteral("abc"), QStringLiteral("a"), true, 1},
        {"start past the text", 9, QStringLiteral("abc"), QStringLiteral("a"), false, 0},
        {"empty search", 1, QStringLiteral("abc"), QString(), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TembryStringTools::TembryInstr(c.start, c.text, c.find, c.exactCase), c.position);
    }
}

// SshowURL is given neither fake as an argument, so both have to exist before it is called; as
// fixture members they last for the whole test.
class OpenedAddresses : public ::testing::Test {
protected:
    FakeWebBrowser m_browser;
    RecordingAlertPresenter m_alerts;
};

TEST_F(OpenedAddresses, WebAndMailAddressesAreOpenedAnythingElseIsRefusedAloud)
{
    const QString longWord(200, QLatin1Char('x'));
    const struct {
        const char* name;
        QString text;
        int start;
        int length;
        QStringList opened;
        bool refused;
    } cases[] = {
        {"selection loses its blanks", QStringLiteral("see http://exa mple.org/a b now"), 4, 24,
         {QStringLiteral("http://example.org/ab")}, false},
        {"click on the first letter after a blank, CR after", QStringLiteral("Visit https://example.org/x\rnext"), 6, 0,
         {QStringLiteral("https://example.org/x")}, false},
        {"click inside a bracketed address", QStringLiteral("(https://example.org/p?q=1)"), 10, 0,
         {}, true},   // the brackets belong to the stretch, so it is not an address
        {"click at the text's start and end", QStringLiteral("https://example.org"), 0, 0,
         {QStringLiteral("https://example.org")}, false},
        {"www address becomes a web address", QStringLiteral("at www.example.org\n"), 5, 0,
         {QStringLiteral("http://www.example.org")}, false},
        {"ftp address", QStringLiteral("ftp://example.org/pub"), 3, 0, {QStringLiteral("ftp://example.org/pub")}, false},
        {"mail address", QStringLiteral("mailto:someone@example.org"), 3, 0, {QStringLiteral("mailto:someone@example.org")}, false},
        {"files are not opened", QStringLiteral("file:///usr/bin/xterm"), 2, 0, {}, true},
        {"programs are not opened", QStringLiteral("xterm"), 2, 0, {}, true},
        {"scripts are not opened", QStringLiteral("javascript:alert(1)"), 2, 0, {}, true},
        {"a long word is no address", longWord, 100, 0, {}, true},
        {"click on a blank after a word takes the word", QStringLiteral("a  b"), 1, 0, {}, true},
        {"click on a blank between blanks", QStringLiteral("a  b"), 2, 0, {}, false},
        {"offset past the text", QStringLiteral("abc"), 7, 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fakes serve the whole table, so what an earlier row left has to go first.
        m_browser.opened.clear();
        m_alerts.messages.clear();
        TembryStringTools::SshowURL(c.text, c.start, c.length);
        EXPECT_EQ(m_browser.openedTexts(), c.opened);
        // A refusal shows exactly one message, and an opened address or an empty click shows none.
        EXPECT_EQ(m_alerts.messages.size(), c.refused ? 1 : 0);
    }
}

TEST_F(OpenedAddresses, ABrowserThatDoesNotStartIsReported)
{
    // The address itself is valid here, so the message can only come from the failed start.
    m_browser.opens = false;
    TembryStringTools::SshowURL(QStringLiteral("https://example.org"), 0, 0);
    ASSERT_EQ(m_alerts.messages.size(), 1);
    EXPECT_TRUE(m_alerts.messages.value(0).contains("https://example.org"));
}

// Mac is CR, Dos is CR LF and Unix is LF. The doubled line end in each sample checks that an empty
// line survives, and the last case that a CR at the very end of the text gets its LF too.
TEST(TembryStringTools, LineEndsBecomeWhatTheNameSays)
{
    const QString mac = QStringLiteral("one\rtwo\r\rthree");
    const QString dos = QStringLiteral("one\r\ntwo\r\n\r\nthree");
    const QString unix = QStringLiteral("one\ntwo\n\nthree");
    EXPECT_EQ(TembryStringTools::ChangeReturnMacDos(mac), dos);
    EXPECT_EQ(TembryStringTools::ChangeReturnDosMac(dos), mac);
    EXPECT_EQ(TembryStringTools::ChangeReturnMacUnix(mac), unix);
    EXPECT_EQ(TembryStringTools::ChangeReturnUnixMac(unix), mac);
    EXPECT_EQ(TembryStringTools::ChangeReturnMacDos(dos), dos);   // Dos line ends are not doubled
    EXPECT_EQ(TembryStringTools::ChangeReturnDosMac(mac), mac);
    EXPECT_EQ(TembryStringTools::ChangeReturnMacDos(QStringLiteral("end\r")), QStringLiteral("end\r\n"));
}

// The repair puts one blank before the hyphen. A hyphen further in and empty text come back
// unchanged.
TEST(TembryStringTools, MenuRepairOnlyForALeadingHyphen)
{
    EXPECT_EQ(TembryStringTools::MenuRepair(QStringLiteral("-")), QStringLiteral(" -"));
    EXPECT_EQ(TembryStringTools::MenuRepair(QStringLiteral("-Draft")), QStringLiteral(" -Draft"));
    EXPECT_EQ(TembryStringTools::MenuRepair(QStringLiteral("a-b")), QStringLiteral("a-b"));
    EXPECT_EQ(TembryStringTools::MenuRepair(QString()), QString());
}

TEST(TembryStringTools, SizesInTheirUnit)
{
    // The decimal sign follows the default locale, which is shared by the whole process, so it is
    // fixed for the table and restored at the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The next unit starts only above 1024 of the current one: 1024 is still in Bytes, while 1025
    // / 1024 gives 1.00 KB. GB is the largest unit, so 5497558138880 / 1073741824 is written as
    // 5120.00 GB. No group separator appears in either locale.
    const struct {
        double bytes;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},
        {1024, "1024 Bytes"},
        {1025, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048576, "1024.00 KB"},
        {1048577, "1.00 MB"},
        {1073741824, "1024.00 MB"},
        {1073741825, "1.00 GB"},
        {5497558138880.0, "5120.00 GB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TembryStringTools::Goodsizes(c.bytes), QString::fromLatin1(c.text));
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TembryStringTools::Goodsizes(1536), QStringLiteral("1,50 KB"));
    EXPECT_EQ(TembryStringTools::Goodsizes(1048576), QStringLiteral("1024,00 KB"));
    QLocale::setDefault(saved);
}

// The suffix includes its dot, and a dot in first or last place counts like any other, so
// ".hidden" is all suffix and "name." gives a lone dot. Without a dot the answer is empty.
TEST(TembryStringTools, SuffixFromTheLastDot)
{
    const struct {
        QString name;
        QString suffix;
    } cases[] = {
        {QStringLiteral("README"), QString()},
        {QStringLiteral(".hidden"), QStringLiteral(".hidden")},
        {QStringLiteral("name."), QStringLiteral(".")},
        {QStringLiteral("archive.tar.gz"), QStringLiteral(".gz")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(TembryStringTools::GetSuffixFromString(c.name), c.suffix);
    }
}

}
