/*
 * Checks the wording of error messages and the behaviour of the alert calls in MacErrors. The
 * first half feeds tables of operation, error and item through expectMessages, then looks at name
 * shortening and placeholder replacement on their own. The second half opens alerts through a
 * fixture whose presenter records each request and answers with a preset button, so no user is
 * needed. Those tests share the dialog lock and the current dialog window, which are global, so
 * the fixture resets both after each test. Tests can swap the whileShown hook to act while an
 * alert is up.
 */
#include "foundation/MacErrors.h"

#include "foundation/globalrunning.h"
#include "desktop/AlertPresenter.h"
#include "processes/ProcessTable.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "support/LoggedExceptions.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Items need not exist: only their names are read.
FolderItem named(const QString& name)
{
    return FolderItem::fromPath(QStringLiteral("/nonexistent-folder/") + name);
}

const FolderItem kPhoto = named(QStringLiteral("Photo.jpg"));
const FolderItem kNoItem;

// One row of a message table. The operation picks the sentence, the error picks the reason that
// ends it, and the item supplies the quoted name. Rows are filled by position, and swapping
// operation and error would still compile, as both are int.
struct MessageCase {
    int operation;
    int error;
    FolderItem item;
    QString expected;
};

void expectMessages(const std::vector<MessageCase>& cases)
{
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << c.operation << ", error " << c.error);
        // The call takes the error first, the row has the operation first: {1, -43, kPhoto, ...}
        // becomes MreturnTextForErrNumber(-43, 1, kPhoto). Converting to std::string makes a
        // mismatch print as readable text.
        EXPECT_EQ(MacErrors::MreturnTextForErrNumber(c.error, c.operation, c.item).toStdString(),
                  c.expected.toStdString());
    }
}

// Holds the error mostly at -43 and changes the operation, so that the rows pin the sentences.
// Operations 0, -1 and 12 fall back to "The operation couldn't be completed". The comparison is
// exact, down to spaces and punctuation, so a change of wording in MacErrors needs the same change
// here.
TEST(MacErrors, EverySentenceWithAReason)
{
    // Some sentences treat the reason differently. Operation 21 with -10814 swaps in a whole
    // sentence of its own, operation 53 gives the same text for -43 and -7600456, and 53634 with
    // error 0 stops after the sentence. Operation 458 puts the code into the sentence as well as
    // after the reason, but with error 0 it shows no code at all.
    expectMessages({
        {1, -43, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be deleted, because it wasn't found. (-43)")},
        {2, -43, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be copied, because it wasn't found. (-43)")},
        {3, -43, kPhoto, QStringLiteral("The Preview for the item 'Photo.jpg' couldn't be created, because it wasn't found. (-43)")},
        {4, -43, kPhoto, QStringLiteral("the thumbnail for the item 'Photo.jpg' couldn't be created,because it wasn't found. (-43)")},
        {5, -43, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be moved to the Trash, because it wasn't found. (-43)")},
        {6, -43, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be moved, because it wasn't found. (-43)")},
        {7, -43, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be renamed, because it wasn't found. (-43)")},
        {8, -43, kPhoto, QStringLiteral("The volume 'Photo.jpg' couldn't be ejected, because it wasn't found. (-43)")},
        {9, -43, kPhoto, QStringLiteral("The new folder couldn't be created, because it wasn't found. (-43)")},
        {10, -43, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be opened, because it wasn't found. (-43)")},
        {11, -43, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be launched, because it wasn't found. (-43)")},
        {20, -43, kPhoto, QStringLiteral("The IPTC data couldn't be saved to the item 'Photo.jpg', because it wasn't found. (-43)")},
        {21, -43, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be opened, because it wasn't found. (-43)")},
        {21, -10814, kPhoto, QStringLiteral("There is no application available to open the item 'Photo.jpg'.")},
        {22, -43, kPhoto, QStringLiteral("The application 'Photo.jpg' couldn't be launched, because it wasn't found. (-43)")},
        {23, -43, kPhoto, QStringLiteral("One or more items couldn't be opened, because it wasn't found. (-43)")},
        {24, -43, kPhoto, QStringLiteral("The Alias 'Photo.jpg' couldn't be opened, because it wasn't found. (-43)")},
        {50, -43, kPhoto, QStringLiteral("The IPTC data of the item 'Photo.jpg' couldn't be saved completely, because it wasn't found. (-43)")},
        {51, -43, kPhoto, QStringLiteral("The resourcefork of the item 'Photo.jpg' couldn't be deleted, because it wasn't found. (-43)")},
        {53, -43, kPhoto, QStringLiteral("No standard available. Please choose a template as standard.")},
        {53, -7600456, kNoItem, QStringLiteral("No standard available. Please choose a template as standard.")},
        {54, -43, kPhoto, QStringLiteral("The Templat couldn't be saved, because it wasn't found. (-43)")},
        {58, -34, kPhoto, QStringLiteral("The Templat couldn't be saved, because the disk is full. (-34)")},
        {55, -43, kPhoto, QStringLiteral("The Template couldn't be read, because it wasn't found. (-43)")},
        {59, -43, kPhoto, QStringLiteral("The Template couldn't be read, because it wasn't found. (-43)")},
        {56, -43, kPhoto, QStringLiteral("The user data of the item 'Photo.jpg' couldn't be saved, because it wasn't found. (-43)")},
        {57, -43, kPhoto, QStringLiteral("The user data of the item 'Photo.jpg' couldn't be read, because it wasn't found. (-43)")},
        {60, -43, kPhoto, QStringLiteral("The user data of the item 'Photo.jpg' couldn't be deleted, because it wasn't found. (-43)")},
        {70, -43, kPhoto, QStringLiteral("The file 'Photo.jpg' couldn't be saved, because it wasn't found. (-43)")},
        {71, -43, kPhoto, QStringLiteral("The file 'Photo.jpg' couldn't be loaded, because it wasn't found. (-43)")},
        {80, -43, kPhoto, QStringLiteral("The authorization couldn't take place, because it wasn't found. (-43)")},
        {81, -43, kPhoto, QStringLiteral("The rights could not be changed, because it wasn't found. (-43)")},
        {82, -43, kPhoto, QStringLiteral("The owner or group could not be changed, because it wasn't found. (-43)")},
        {83, -43, kPhoto, QStringLiteral("The group could not be changed, because it wasn't found. (-43)")},
        {90, -43, kPhoto, QStringLiteral("The application for opening the document 'Photo.jpg' could not be changed, because it wasn't found. (-43)")},
        {101, -43, kPhoto, QStringLiteral("The attribute for the item 'Photo.jpg' couldn't be set, because it wasn't found. (-43)")},
        {201, -43, kPhoto, QStringLiteral("The Extension of the item 'Photo.jpg' couldn't be changed, because it wasn't found. (-43)")},
        {421, -43, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be renamed, because it wasn't found. (-43)")},
        {458, -43, kPhoto, QStringLiteral("The menu could not be saved,  (-43)because it wasn't found. (-43)")},
        {458, 0, kPhoto, QStringLiteral("The menu could not be saved, ")},
        {9879, -43, kPhoto, QStringLiteral("The alias couldn't be connected, because it wasn't found. (-43)")},
        {53634, 0, kPhoto, QStringLiteral("The item 'Photo.jpg' does not have a valid name extension.")},
        {53634, -43, kPhoto, QStringLiteral("The item 'Photo.jpg' does not have a valid name extension.because it wasn't found. (-43)")},
        {65455, 0, kPhoto, QStringLiteral("The item 'Photo.jpg' does not have a valid creator signature.")},
        {68725, 0, kPhoto, QStringLiteral("The item 'Photo.jpg' does not have a valid file type signature.")},
        {356457, -43, kPhoto, QStringLiteral("The permission templates could not be saved,  (-43)because it wasn't found. (-43)")},
        {763512, -43, kPhoto, QStringLiteral("The transformation of the file 'Photo.jpg' couldn't be completed, because it wasn't found. (-43)")},
        {897654, -43, kPhoto, QStringLiteral("This encoding couldn't be initialized, because of an unknown error. The system encoding will be used.\r (-43)because it wasn't found. (-43)")},
        {6753857, -43, kPhoto, QStringLiteral("The preview resources couldn't be deleted, because it wasn't found. (-43)")},
        {0, -43, kPhoto, QStringLiteral("The operation couldn't be completed, because it wasn't found. (-43)")},
        {-1, -43, kPhoto, QStringLiteral("The operation couldn't be completed, because it wasn't found. (-43)")},
        {12, -43, kPhoto, QStringLiteral("The operation couldn't be completed, because it wasn't found. (-43)")},
    });
}

// Turns the first table round: the operation stays mostly at 1 and the error changes. A reason
// normally follows the sentence of the operation, but several errors, such as -7845891, -778012
// and -99110, replace the whole text, so their rows don't start with that sentence.
TEST(MacErrors, EveryReason)
{
    // Ends in a comma and a space because the reason is appended to it directly. The errors 0 and
    // -10814 add no reason, so their rows expect this beginning alone.
    const QString deleted = QStringLiteral("The item 'Photo.jpg' couldn't be deleted, ");
    const QString privileged = QStringLiteral("Could not write/execute privileged tool in the folder \"Library/Scripts\". Maybe you have not the required authorization.");
    // The rows near the end mark the edges of the ranges with the apple script wording. -1760 and
    // -1700 are inside, while -1761 and -1699 get the plain "because the error" text; likewise
    // -2763 is inside and -2764 outside, -10000 inside and -9999 outside. Within the first range
    // -1706, -1708 and -1712 keep reasons of their own, so they have to take precedence over it.
    expectMessages({
        {1, -7845891, kPhoto, QStringLiteral("The item 'Photo.jpg' can't contain meta data.")},
        {1, -750897, kPhoto, deleted + QStringLiteral("because the rename script doesn't have a valid result. (-750897)")},
        {5, -7600456, kPhoto, QStringLiteral("Are you shure you want to make the item 'Photo.jpg' invisible?")},
        {1, -7600021, kPhoto, deleted + QStringLiteral("because this attribute can't be set for applications.")},
        {80, -775001, kPhoto, privileged},
        {80, -775002, kPhoto, privileged},
        {1, -778012, kPhoto, QStringLiteral("This operation is not supported.")},
        {1, -775000, kPhoto, QStringLiteral("No shell available. Maybe there is not enough memory.")},
        {80, -60006, kPhoto, QStringLiteral("The authorization couldn't take place. (-60006)")},
        {80, -60009, kPhoto, QStringLiteral("The authorization was denied. (-60009)")},
        {1, -999231, kPhoto, deleted + QStringLiteral("it is not a valid jpeg file.")},
        {20, -7785458, kPhoto, QStringLiteral("The IPTC data couldn't be saved to the item 'Photo.jpg', because this type of file can't contain IPTC data.\r(Suppress this message with option key)")},
        {56, -7785451, kPhoto, QStringLiteral("The user data of the item 'Photo.jpg' couldn't be saved, because this type of file can't contain Quicktime user data.\r(Suppress this message with option key)")},
        {24, -999000, kPhoto, QStringLiteral("The Alias 'Photo.jpg' couldn't be opened, because the original item could't be found.")},
        {24, -999001, kPhoto, QStringLiteral("The Alias 'Photo.jpg' couldn't be opened, because the shared volume couldn't be found in the network.")},
        {1, -108, kPhoto, deleted + QStringLiteral("because there is not enough memory available. (-108)")},
        {1, -123, kPhoto, deleted + QStringLiteral("because the specified volume is not an HSF volume. (-123)")},
        {1, -99128, kPhoto, deleted + QStringLiteral("because you canceled the operation.")},
        {1, -34, kPhoto, deleted + QStringLiteral("because the disk is full. (-34)")},
        {1, -44, kPhoto, deleted + QStringLiteral("because the volume is locked. (-44)")},
        {1, -46, kPhoto, deleted + QStringLiteral("because the volume is locked. (-46)")},
        {1, -45, kPhoto, deleted + QStringLiteral("because it is locked. (-45)")},
        {1, -47, kPhoto, deleted + QStringLiteral("because it's in use. (-47)")},
        {1, -48, kPhoto, deleted + QStringLiteral("because it already exists at the destination. (-48)")},
        {1, -5000, kPhoto, deleted + QStringLiteral("because you have not the required permission. (-5000)")},
        {1, -5016, kPhoto, deleted + QStringLiteral("because the server is not responding. (-5016)")},
        {1, -5025, kPhoto, deleted + QStringLiteral("because the folder responded an error. (-5025)")},
        {1, -5042, kPhoto, deleted + QStringLiteral("because your password has expired on this server. (-5042)")},
        {1, -5043, kPhoto, deleted + QStringLiteral("because the directory is inside a shared directory. (-5043)")},
        {1, -5062, kPhoto, deleted + QStringLiteral("because the volume is already mounted. (-5062)")},
        {1, -5063, kPhoto, deleted + QStringLiteral("because you attempt to log on to a server running on this machine. (-5063)")},
        {1, -54, kPhoto, deleted + QStringLiteral("because it's in use or you have not the required permission. (-54)")},
        {1, -61, kPhoto, deleted + QStringLiteral("because it's in use or you have not the required permission. (-61)")},
        {1, -99280, kPhoto, deleted + QStringLiteral("because the disc is full. (-99280)")},
        {1, -10000254, kPhoto, deleted + QStringLiteral("because it can't be used with folders.")},
        {7, -10000555, kPhoto, QStringLiteral("The name contains illegal characters like ':' or '/'")},
        {1, -10005455, kPhoto, deleted + QStringLiteral("because the date is not valid.")},
        {1, -414141, kPhoto, deleted + QStringLiteral("because there is not enough memory available.")},
        {2, -878787, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be copied, The maximum number of copies with the same name was reached.")},
        {55, -99110, kPhoto, QStringLiteral("The choosen file is not a valid template file.")},
        {1, -192, kPhoto, deleted + QStringLiteral("because a resource wasn't found. (-192)")},
        {1, -1706, kPhoto, deleted + QStringLiteral("because a newer version of the apple event manager is needed. (-1706)")},
        {1, -1708, kPhoto, deleted + QStringLiteral("because the event couldn't be handled. (-1708)")},
        {1, -1712, kPhoto, deleted + QStringLiteral("because the apple event timed out. (-1712)")},
        {1, -1760, kPhoto, deleted + QStringLiteral("because the apple script error -1760 occured.")},
        {1, -1730, kPhoto, deleted + QStringLiteral("because the apple script error -1730 occured.")},
        {1, -1700, kPhoto, deleted + QStringLiteral("because the apple script error -1700 occured.")},
        {1, -1761, kPhoto, deleted + QStringLiteral("because the error -1761 occured.")},
        {1, -1699, kPhoto, deleted + QStringLiteral("because the error -1699 occured.")},
        {1, -10814, kPhoto, deleted},
        {1, 0, kPhoto, deleted},
        {1, -2763, kPhoto, deleted + QStringLiteral("because the apple script error -2763 occured.")},
        {1, -2700, kPhoto, deleted + QStringLiteral("because the apple script error -2700 occured.")},
        {1, -2764, kPhoto, deleted + QStringLiteral("because the error -2764 occured.")},
        {1, -10015, kPhoto, deleted + QStringLiteral("because the apple script error -10015 occured.")},
        {1, -10000, kPhoto, deleted + QStringLiteral("because the apple script error -10000 occured.")},
        {1, -9999, kPhoto, deleted + QStringLiteral("because the error -9999 occured.")},
        {1, -77777, kPhoto, deleted + QStringLiteral("because the error -77777 occured.")},
        {1, 12, kPhoto, deleted + QStringLiteral("because the error 12 occured.")},
    });
}

// Error -37 gets a hint that depends on the operation and, for a rename, on the length of the
// name. Operation 2 gets the copy hint. Operation 7 gets the hint about long file names when the
// name has 32 characters, and the copy hint with 31 or with no item. Operation 1 gets none.
TEST(MacErrors, LongNameHintsFollowTheOperation)
{
    // These two names sit on either side of the limit, at 32 and 31 characters. The first is also
    // shortened in its message: 15 characters, three dots, and the last 15, which begin with a
    // space.
    const FolderItem longName = named(QStringLiteral("A catalog name of thirty-two chr"));
    const FolderItem shortName = named(QStringLiteral("A catalog name, thirty-one chr."));
    const QString copyHint = QStringLiteral(" Maybe you have tried to copy an item with more than 31 characters to a volume, that does not support longer file names.");
    expectMessages({
        {2, -37, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be copied, because the error -37 occured.") + copyHint},
        {7, -37, longName, QStringLiteral("The item 'A catalog name ... thirty-two chr' couldn't be renamed, because the error -37 occured. Maybe the volume does not support long file names.")},
        {7, -37, shortName, QStringLiteral("The item 'A catalog name, thirty-one chr.' couldn't be renamed, because the error -37 occured.") + copyHint},
        {7, -37, kNoItem, QStringLiteral("The item couldn't be renamed, because the error -37 occured.") + copyHint},
        {1, -37, kPhoto, QStringLiteral("The item 'Photo.jpg' couldn't be deleted, because the error -37 occured.")},
    });
}

// With no name to show, the quotes and the space before them go as well: "The item 'Photo.jpg'
// couldn't" turns into "The item couldn't", and a comma or full stop after the name moves up to
// the word before it. Errors that replace the whole text, such as -7845891, follow the same rule.
TEST(MacErrors, WithoutAnItemTheQuotedPlaceholderGoes)
{
    expectMessages({
        {1, -43, kNoItem, QStringLiteral("The item couldn't be deleted, because it wasn't found. (-43)")},
        {1, -7845891, kNoItem, QStringLiteral("The item can't contain meta data.")},
        {20, -43, kNoItem, QStringLiteral("The IPTC data couldn't be saved to the item, because it wasn't found. (-43)")},
        {21, -10814, kNoItem, QStringLiteral("There is no application available to open the item.")},
        {9, -34, kNoItem, QStringLiteral("The new folder couldn't be created, because the disk is full. (-34)")},
    });
}

// A name of 31 characters stays whole; longer ones keep their first 15 and last 15 characters
// around three dots. The 32 letters A to Z and a to f therefore lose P and Q, and with 33 letters
// R goes too. The count is in characters: 31 accented letters take 62 bytes in UTF-8 and are still
// not cut.
TEST(MacErrors, LongNamesAreShortenedFrom32Characters)
{
    // One character outside the basic plane: four bytes in UTF-8 and two QChars in a QString.
    // Forty of them make 80 QChars, of which 15 pairs are kept at each end. Keeping 15 QChars
    // instead would give seven and a half characters and leave half a surrogate pair.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\xB7");
    QString emojiName;
    for (int i = 0; i < 40; ++i)
        emojiName += emoji;
    QString emojiShort;
    for (int i = 0; i < 15; ++i)
        emojiShort += emoji;
    const struct {
        const char* name;
        QString displayName;
        QString shown;
    } cases[] = {
        {"31 characters whole", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcde")},
        {"32 characters cut", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"), QStringLiteral("ABCDEFGHIJKLMNO...RSTUVWXYZabcdef")},
        {"33 characters cut", QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg"), QStringLiteral("ABCDEFGHIJKLMNO...STUVWXYZabcdefg")},
        {"characters, not bytes", QString(31, QChar(0xE9)), QString(31, QChar(0xE9))},
        {"no half characters", emojiName, emojiShort + QStringLiteral("...") + emojiShort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = named(c.displayName);
        EXPECT_EQ(MacErrors::Mdialogname(item), c.shown);
        // Puts the same item through a full message, because the shortened name must reach the
        // sentence too and not just Mdialogname().
        EXPECT_EQ(MacErrors::MreturnTextForErrNumber(-45, 5, item),
                  (c.shown.isEmpty() ? QStringLiteral("The item couldn't be moved to the Trash, ")
                                     : QStringLiteral("The item '") + c.shown + QStringLiteral("' couldn't be moved to the Trash, "))
                      + QStringLiteral("because it is locked. (-45)"));
    }
    EXPECT_EQ(MacErrors::Mdialogname(kNoItem), QString());
}

// Only the first placeholder in a text is replaced, a second one stays as it is. With an item that
// has no name the quotes and one space go too, leaving a single space between "Replace" and
// "now?". A text without a placeholder comes back unchanged.
TEST(MacErrors, NameGoesIntoAnyText)
{
    const QString question = QStringLiteral("Replace the preview of '<name>' with a new one? '<name>' stays.");
    EXPECT_EQ(MacErrors::MreturnDialogwithFName(question, kPhoto),
              QStringLiteral("Replace the preview of 'Photo.jpg' with a new one? '<name>' stays."));
    EXPECT_EQ(MacErrors::MreturnDialogwithFName(QStringLiteral("Replace '<name>' now?"), kNoItem),
              QStringLiteral("Replace now?"));
    EXPECT_EQ(MacErrors::MreturnDialogwithFName(QStringLiteral("No placeholder."), kPhoto), QStringLiteral("No placeholder."));
}

// The three refused codes aren't a closed range: -10819 and -10820 lie between -10818 and -10821
// and are allowed, as is -10823 just after -10822. A comparison with an upper and a lower limit
// would fail here. 0 and -43 count as allowed.
TEST(MacErrors, OnlyThreeLaunchServicesErrorsAreKeptQuiet)
{
    const struct {
        int error;
        bool allowed;
    } cases[] = {
        {-10818, false}, {-10821, false}, {-10822, false},
        {-10814, true}, {-10819, true}, {-10820, true}, {-10823, true}, {0, true}, {-43, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(MacErrors::MisAllowedLaunchServicesError(c.error), c.allowed);
    }
}

}

namespace {

// Alerts are answered by the recording presenter; the process table says the program is
// visible, so no helper window comes up, and beeps are counted.
class AlertWrapperTest : public ::testing::Test {
protected:
    // Makes 4242 the program's own process; the number is free as long as both calls use the same
    // one. The hook copies the lock while the alert is up, because when the call returns the lock
    // has its earlier value again and the change could no longer be seen.
    void SetUp() override
    {
        ProcessRecord own;
        own.name = QStringLiteral("pendrimory");
        m_processes.add(4242, own);
        m_processes.setCurrentPid(4242);
        m_alerts.whileShown = [this](AlertRequest&) {
            m_lockWhileShown = globalrunning::EdialogLock;
        };
    }
    // Both are globals that outlive the fixture, so a test that sets them or fails halfway would
    // otherwise hand its state to the next one.
    void TearDown() override
    {
        globalrunning::EdialogLock = 0;
        Masse::EcurrdialogWin = nullptr;
    }

    FakeProcessTable m_processes;
    RecordingAlertPresenter m_alerts;
    CountingBeep m_beeps;
    int m_lockWhileShown = -1;
};

TEST_F(AlertWrapperTest, EveryFormAsksItsAlertAndAnswersTheButtonPressed)
{
    using Kind = AlertRequest::Kind;
    const QString message = QStringLiteral("The item 'a' couldn't be copied.");
    // The forms differ in how the beep is decided. Those that start with a bool follow it, so
    // false gives 0 beeps; those without it beep once. Mdialog1 takes flags in place of captions:
    // 1, 1 asks for "OK" and "Cancel", and 0, 0 sends three empty captions.
    const struct {
        const char* name;
        std::function<int()> call;
        int answer;
        Kind kind;
        QStringList captions;
        int beeps;
    } cases[] = {
        {"four texts", [&] { return MacErrors::Mdialog2(message, QStringLiteral("Replace"), QStringLiteral("Stop"), QStringLiteral("Not replace")); },
         3, Kind::Message, {"Replace", "Stop", "Not replace"}, 1},
        {"without beep", [&] { return MacErrors::Mdialog2(false, message, QStringLiteral("Continue"), QStringLiteral("Stop"), QString()); },
         2, Kind::Message, {"Continue", "Stop", ""}, 0},
        {"OK and Cancel", [&] { return MacErrors::Mdialog1(message, 1, 1, 7); },
         2, Kind::Message, {"OK", "Cancel", ""}, 1},
        {"no flags leaves OK alone", [&] { return MacErrors::Mdialog1(message, 0, 0, 0); },
         1, Kind::Message, {"", "", ""}, 1},
        {"long text", [&] { return MacErrors::Mdialog3(true, QStringLiteral("Script"), message, QStringLiteral("OK"), QString(), QString()); },
         1, Kind::LongText, {"OK", "", ""}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all rows, so what the previous row left has to go first. Without the
        // clear, the size check below would find two alerts in the second row.
        m_alerts.alerts.clear();
        m_alerts.answers = {c.answer};
        m_beeps.count = 0;
        m_lockWhileShown = -1;
        EXPECT_EQ(c.call(), c.answer);
        ASSERT_EQ(m_alerts.alerts.size(), 1);
        const AlertRequest& asked = m_alerts.alerts.first();
        EXPECT_EQ(asked.kind, c.kind);
        EXPECT_EQ(asked.message, message);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(asked.captions[i], c.captions.at(i));
        EXPECT_EQ(m_beeps.count, c.beeps);
        EXPECT_EQ(m_lockWhileShown, 1);
        EXPECT_EQ(globalrunning::EdialogLock, 0);
        EXPECT_EQ(Masse::EcurrdialogWin, nullptr);
    }
}

// The hook ticks the box on the request, yet the recorded alert still has it clear, so the record
// shows what was asked and dontShowAgain shows what came back. Answer 2 is used because the state
// must be handed over for "Stop" as well as for "OK".
TEST_F(AlertWrapperTest, CheckBoxStateAtThePressComesBackWhicheverButton)
{
    m_alerts.answers = {2};
    m_alerts.whileShown = [](AlertRequest& request) { request.checkBox = true; };
    bool dontShowAgain = false;
    EXPECT_EQ(MacErrors::Mdialog2(true, QStringLiteral("Two volumes share a name."), QStringLiteral("OK"),
                                  QStringLiteral("Stop"), QString(), dontShowAgain), 2);
    ASSERT_EQ(m_alerts.alerts.size(), 1);
    EXPECT_EQ(m_alerts.alerts.first().kind, AlertRequest::Kind::MessageWithCheckBox);
    EXPECT_FALSE(m_alerts.alerts.first().checkBox);   // the box always starts clear
    EXPECT_TRUE(dontShowAgain);
}

// Message alerts stop at 1000 characters, so 1500 come out as 1000, while the long-text form
// passes all 1500 on.
TEST_F(AlertWrapperTest, MessagesAreCutAtAThousandCharactersLongTextsAreNot)
{
    const QString longMessage(1500, QLatin1Char('x'));
    MacErrors::Mdialog2(longMessage, QString(), QString(), QString());
    MacErrors::Mdialog3(false, QStringLiteral("Output"), longMessage, QString(), QString(), QString());
    ASSERT_EQ(m_alerts.alerts.size(), 2);
    EXPECT_EQ(m_alerts.alerts.at(0).message, longMessage.left(1000));
    EXPECT_EQ(m_alerts.alerts.at(1).message, longMessage);
    EXPECT_EQ(m_alerts.alerts.at(1).title, QStringLiteral("Output"));

    // A character outside the basic plane at the cut is dropped whole.
    const QString astral = QString(999, QLatin1Char('y')) + QString::fromUtf8("\xF0\x9F\x93\xB7") + QStringLiteral("z");
    // The text is 1002 QChars long: 999 times y, a surrogate pair at positions 999 and 1000, and
    // z. A plain cut at 1000 would keep the first half of the pair, so the message has to end one
    // earlier, at 999.
    MacErrors::Mdialog2(astral, QString(), QString(), QString());
    EXPECT_EQ(m_alerts.alerts.at(2).message, QString(999, QLatin1Char('y')));
}

// SDwin is set once, must survive the long-text alert and be empty after the message alert. The
// order matters: the other way round, Mdialog2 would clear it first and the check on Mdialog3
// would have nothing to look at.
TEST_F(AlertWrapperTest, NamedWindowIsClearedByMessageAlertsOnly)
{
    QWidget editor;
    MacErrors::SDwin = &editor;
    MacErrors::Mdialog3(false, QStringLiteral("t"), QStringLiteral("x"), QString(), QString(), QString());
    EXPECT_EQ(MacErrors::SDwin.data(), &editor);
    MacErrors::Mdialog2(QStringLiteral("x"), QString(), QString(), QString());
    EXPECT_EQ(MacErrors::SDwin.data(), nullptr);
}

// Starts with a lock of 2 and a current dialog, as if one were open. The alert sets the lock to 1
// while it is up and then puts back both earlier values; writing 0 and nullptr at the end would
// take the lock from the dialog beneath.
TEST_F(AlertWrapperTest, AlertInsideAPseudoModalDialogLeavesThatDialogsLock)
{
    QWidget renamer;
    globalrunning::EdialogLock = 2;
    Masse::EcurrdialogWin = &renamer;
    // No answer was queued here, and the result is then 1.
    EXPECT_EQ(MacErrors::Mdialog2(QStringLiteral("x"), QString(), QString(), QString()), 1);
    EXPECT_EQ(m_lockWhileShown, 1);
    EXPECT_EQ(globalrunning::EdialogLock, 2);
    EXPECT_EQ(Masse::EcurrdialogWin.data(), &renamer);
}

// The exception thrown from the hook must not get out of the call. It ends in the result 0, which
// differs from the button numbers 1 to 3, and the lock is released on this path too. Both forms
// are tried, as each has to do this.
TEST_F(AlertWrapperTest, FailingAlertAnswersZeroAndReleasesTheLock)
{
    m_alerts.whileShown = [](AlertRequest&) { throw std::runtime_error("window could not be made"); };
    // Must live until the end of the test: a swallowed exception makes a test fail unless an
    // object like this is in scope.
    const ExpectedExceptions expected;
    EXPECT_EQ(MacErrors::Mdialog2(QStringLiteral("x"), QStringLiteral("OK"), QString(), QString()), 0);
    EXPECT_EQ(globalrunning::EdialogLock, 0);
    EXPECT_EQ(MacErrors::Mdialog3(false, QStringLiteral("t"), QStringLiteral("x"), QString(), QString(), QString()), 0);
    EXPECT_EQ(globalrunning::EdialogLock, 0);
}

// Moves the focus away while the alert is up, so that the first window has to be made active again
// by the alert call.
TEST_F(AlertWrapperTest, FocusGoesBackToTheWindowThatHadIt)
{
    QWidget inspector;
    QWidget other;
    inspector.show();
    other.show();
    // The window shown last may have taken the focus, so it is requested explicitly. Activation
    // arrives through the event loop, which is why each step waits for it.
    inspector.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inspector));
    m_alerts.whileShown = [&](AlertRequest&) {
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    };
    MacErrors::Mdialog2(QStringLiteral("x"), QString(), QString(), QString());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&inspector));
    EXPECT_EQ(QApplication::activeWindow(), &inspector);
}

}
