/*
 * Builds the error messages shown to the user and runs the modal alerts. MreturnTextForErrNumber
 * takes an opening sentence chosen by operation, joins a reason chosen by error number, and puts
 * the item's name in last. Mdialog1, Mdialog2 and Mdialog3 fill an AlertRequest and end in
 * runAlert, which makes the process visible, asks, and gives the focus back. While an alert is up,
 * globalrunning::EdialogLock is set; AlertLock brings back the earlier lock and
 * Masse::EcurrdialogWin afterwards, so alerts can be nested.
 */
#include "foundation/MacErrors.h"

#include "foundation/Exc.h"
#include "foundation/HideShowModul.h"
#include "foundation/globalrunning.h"
#include "formats/ResultCodes.h"
#include "desktop/AlertPresenter.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"

#include <QWidget>

namespace MacErrors {

namespace {

// The first length, in characters, that counts as long; names below it are shown whole. It also
// divides the two hints given after a failed rename.
constexpr int kShortNameFrom = 32;
// Characters kept at each end of a long name. Twice this value has to stay below kShortNameFrom,
// or the two parts would overlap.
constexpr int kShortNamePart = 15;

// The opening of a message for one operation. A text that ends in a comma and a blank is continued
// by the reason; the others are complete as they stand.
struct Sentence {
    int operation;
    const char* text;
    bool withSuffix;   // the number suffix follows the sentence at once
};

// Texts as the program has always shown them, spelling included.
constexpr Sentence kSentences[] = {
    {1, "The item '<name>' couldn't be deleted, ", false},
    {2, "The item '<name>' couldn't be copied, ", false},
    {3, "The Preview for the item '<name>' couldn't be created, ", false},
    {4, "the thumbnail for the item '<name>' couldn't be created,", false},
    {5, "The item '<name>' couldn't be moved to the Trash, ", false},
    {6, "The item '<name>' couldn't be moved, ", false},
    {7, "The item '<name>' couldn't be renamed, ", false},
    {8, "The volume '<name>' couldn't be ejected, ", false},
    {9, "The new folder couldn't be created, ", false},
    {10, "The item '<name>' couldn't be opened, ", false},
    {11, "The item '<name>' couldn't be launched, ", false},
    {20, "The IPTC data couldn't be saved to the item '<name>', ", false},
    {21, "The item '<name>' couldn't be opened, ", false},
    {22, "The application '<name>' couldn't be launched, ", false},
    {23, "One or more items couldn't be opened, ", false},
    {24, "The Alias '<name>' couldn't be opened, ", false},
    {50, "The IPTC data of the item '<name>' couldn't be saved completely, ", false},
    {51, "The resourcefork of the item '<name>' couldn't be deleted, ", false},
    {53, "No standard available. Please choose a template as standard.", false},
    {54, "The Templat couldn't be saved, ", false},
    {58, "The Templat couldn't be saved, ", false},
    {55, "The Template couldn't be read, ", false},
    {59, "The Template couldn't be read, ", false},
    {56, "The user data of the item '<name>' couldn't be saved, ", false},
    {57, "The user data of the item '<name>' couldn't be read, ", false},
    {60, "The user data of the item '<name>' couldn't be deleted, ", false},
    {70, "The file '<name>' couldn't be saved, ", false},
    {71, "The file '<name>' couldn't be loaded, ", false},
    {80, "The authorization couldn't take place, ", false},
    {81, "The rights could not be changed, ", false},
    {82, "The owner or group could not be changed, ", false},
    {83, "The group could not be changed, ", false},
    {90, "The application for opening the document '<name>' could not be changed, ", false},
    {101, "The attribute for the item '<name>' couldn't be set, ", false},
    {201, "The Extension of the item '<name>' couldn't be changed, ", false},
    {421, "The item '<name>' couldn't be renamed, ", false},
    {458, "The menu could not be saved, ", true},
    {9879, "The alias couldn't be connected, ", false},
    {53634, "The item '<name>' does not have a valid name extension.", false},
    {65455, "The item '<name>' does not have a valid creator signature.", false},
    {68725, "The item '<name>' does not have a valid file type signature.", false},
    {356457, "The permission templates could not be saved, ", true},
    {763512, "The transformation of the file '<name>' couldn't be completed, ", false},
    {897654, "This encoding couldn't be initialized, because of an unknown error. The system encoding will be used.\r", true},
    {6753857, "The preview resources couldn't be deleted, ", false},
};

// Used when the operation has no row in kSentences.
constexpr const char* kGeneralSentence = "The operation couldn't be completed, ";
// A complete sentence, used for operation 21 with kNoApplicationError; that error's reason row has
// the treatment None, so nothing is added to it.
constexpr const char* kNoApplicationSentence = "There is no application available to open the item '<name>'.";
// The message of this operation is returned without a reason, whatever the error number.
constexpr int kStandardMissingOperation = 53;
constexpr int kNoApplicationError = -10814;

// How the reason meets the opening sentence. The three Add kinds keep the sentence and append to
// it, the two Replace kinds drop it, and None leaves it without a reason.
enum class Treatment { Add, AddWithNumber, AddWithHint, Replace, ReplaceWithSuffix, None };

// An inclusive range of error numbers with its reason. The numbers are negative, so from is the
// one further from zero. Single numbers inside a range need their row ahead of it: -1712 keeps its
// own timeout text because it is tested before the row -1760 to -1700.
struct Reason {
    int from;   // a single number has from == to
    int to;
    Treatment treatment;
    const char* text;
};

constexpr const char* kAppleScriptError = "because the apple script error <Num> occured.";

// Tested in this order: the first row that holds the number wins.
constexpr Reason kReasons[] = {
    {-7845891, -7845891, Treatment::Replace, "The item '<name>' can't contain meta data."},
    {-750897, -750897, Treatment::AddWithNumber, "because the rename script doesn't have a valid result."},
    {ResultCodes::kNameTwiceInRun, ResultCodes::kNameTwiceInRun, Treatment::Add, "because another item would get the same name."},
    {-7600456, -7600456, Treatment::Replace, "Are you shure you want to make the item '<name>' invisible?"},
    {-7600021, -7600021, Treatment::Add, "because this attribute can't be set for applications."},
    {-775001, -775001, Treatment::Replace, "Could not write/execute privileged tool in the folder \"Library/Scripts\". Maybe you have not the required authorization."},
    {-775002, -775002, Treatment::Replace, "Could not write/execute privileged tool in the folder \"Library/Scripts\". Maybe you have not the required authorization."},
    {-778012, -778012, Treatment::Replace, "This operation is not supported."},
    {-775000, -775000, Treatment::Replace, "No shell available. Maybe there is not enough memory."},
    {-60006, -60006, Treatment::ReplaceWithSuffix, "The authorization couldn't take place."},
    {-60009, -60009, Treatment::ReplaceWithSuffix, "The authorization was denied."},
    {-999231, -999231, Treatment::Add, "it is not a valid jpeg file."},
    {-7785458, -7785458, Treatment::AddWithHint, "because this type of file can't contain IPTC data."},
    {-7785451, -7785451, Treatment::AddWithHint, "because this type of file can't contain Quicktime user data."},
    {-999000, -999000, Treatment::Add, "because the original item could't be found."},
    {-999001, -999001, Treatment::Add, "because the shared volume couldn't be found in the network."},
    {-108, -108, Treatment::AddWithNumber, "because there is not enough memory available."},
    {-123, -123, Treatment::AddWithNumber, "because the specified volume is not an HSF volume."},
    {-99128, -99128, Treatment::Add, "because you canceled the operation."},
    {-34, -34, Treatment::AddWithNumber, "because the disk is full."},
    {-43, -43, Treatment::AddWithNumber, "because it wasn't found."},
    {-44, -44, Treatment::AddWithNumber, "because the volume is locked."},
    {-46, -46, Treatment::AddWithNumber, "because the volume is locked."},
    {-45, -45, Treatment::AddWithNumber, "because it is locked."},
    {-47, -47, Treatment::AddWithNumber, "because it's in use."},
    {-48, -48, Treatment::AddWithNumber, "because it already exists at the destination."},
    {-5000, -5000, Treatment::AddWithNumber, "because you have not the required permission."},
    {-5016, -5016, Treatment::AddWithNumber, "because the server is not responding."},
    {-5025, -5025, Treatment::AddWithNumber, "because the folder responded an error."},
    {-5042, -5042, Treatment::AddWithNumber, "because your password has expired on this server."},
    {-5043, -5043, Treatment::AddWithNumber, "because the directory is inside a shared directory."},
    {-5062, -5062, Treatment::AddWithNumber, "because the volume is already mounted."},
    {-5063, -5063, Treatment::AddWithNumber, "because you attempt to log on to a server running on this machine."},
    {-54, -54, Treatment::AddWithNumber, "because it's in use or you have not the required permission."},
    {-61, -61, Treatment::AddWithNumber, "because it's in use or you have not the required permission."},
    {-99280, -99280, Treatment::AddWithNumber, "because the disc is full."},
    {-10000254, -10000254, Treatment::Add, "because it can't be used with folders."},
    {-10000555, -10000555, Treatment::Replace, "The name contains illegal characters like ':' or '/'"},
    {-10005455, -10005455, Treatment::Add, "because the date is not valid."},
    {-414141, -414141, Treatment::Add, "because there is not enough memory available."},
    {-878787, -878787, Treatment::Add, "The maximum number of copies with the same name was reached."},
    {-99110, -99110, Treatment::Replace, "The choosen file is not a valid template file."},
    {-192, -192, Treatment::AddWithNumber, "because a resource wasn't found."},
    {-1706, -1706, Treatment::AddWithNumber, "because a newer version of the apple event manager is needed."},
    {-1708, -1708, Treatment::AddWithNumber, "because the event couldn't be handled."},
    {-1712, -1712, Treatment::AddWithNumber, "because the apple event timed out."},
    {-1760, -1700, Treatment::Add, kAppleScriptError},
    {kNoApplicationError, kNoApplicationError, Treatment::None, ""},
    {0, 0, Treatment::None, ""},
    {-2763, -2700, Treatment::Add, kAppleScriptError},
    {-10015, -10000, Treatment::Add, kAppleScriptError},
};

// The fallback reason. It is returned without being searched for, so its range is not compared
// with anything.
constexpr Reason kGeneralReason = {0, 0, Treatment::Add, "because the error <Num> occured."};

// Follows the reason on a line of its own where the treatment is AddWithHint.
constexpr const char* kOptionKeyHint = "(Suppress this message with option key)";
constexpr const char* kCopyLongNameHint =
    " Maybe you have tried to copy an item with more than 31 characters to a volume, that does not support longer file names.";
constexpr const char* kLongNameVolumeHint = " Maybe the volume does not support long file names.";
// This number has no row in kReasons, so its message gives the general reason; after copying or
// renaming, a hint about long names follows.
constexpr int kBadNameError = -37;

QString sentenceOf(int operation, int errNumber)
{
    // Tested before the table, whose row for operation 21 would end in a comma with no reason
    // after it.
    if (operation == 21 && errNumber == kNoApplicationError)
        return QString::fromUtf8(kNoApplicationSentence);
    for (const Sentence& row : kSentences) {
        if (row.operation == operation)
            return QString::fromUtf8(row.text);
    }
    return QString::fromUtf8(kGeneralSentence);
}

// Looks the operation up the same way as sentenceOf; an operation without a row uses the general
// sentence and takes no suffix there.
bool sentenceTakesSuffix(int operation)
{
    for (const Sentence& row : kSentences) {
        if (row.operation == operation)
            return row.withSuffix;
    }
    return false;
}

// The reference stays valid because both the table rows and the fallback are constants with static
// lifetime.
const Reason& reasonOf(int errNumber)
{
    for (const Reason& row : kReasons) {
        if (errNumber >= row.from && errNumber <= row.to)
            return row;
    }
    return kGeneralReason;
}

// Puts the name in; without one the quoted placeholder goes with the blank beside it
// ("'<name>' " where a word follows, " '<name>'" before a comma or full stop).
QString withName(QString text, const QString& name)
{
    const QString placeholder = QStringLiteral("<name>");
    // Only the first placeholder is replaced and the inserted name is not searched again, so a
    // name that itself contains "<name>" stays as it is.
    if (!name.isEmpty()) {
        const qsizetype at = text.indexOf(placeholder);
        if (at >= 0)
            text.replace(at, placeholder.size(), name);
        return text;
    }
    // Without a name "The item '<name>' couldn't be moved, " becomes "The item couldn't be moved,
    // ", and "the item '<name>'." becomes "the item.". The first form that is found ends the
    // search.
    for (const QString& quoted : {QStringLiteral("'<name>' "), QStringLiteral(" '<name>'")}) {
        const qsizetype at = text.indexOf(quoted);
        if (at >= 0)
            return text.remove(at, quoted.size());
    }
    return text;
}

}

QString Mdialogname(const FolderItem& item)
{
    if (item.isNil())
        return QString();
    // Characters, not UTF-16 units: a name is never cut inside a character.
    const QString shown = item.DisplayName();
    const QList<uint> characters = shown.toUcs4();
    if (characters.size() < kShortNameFrom)
        return shown;
    // A name of 40 characters is shown as its first 15, three dots and its last 15. The lengths
    // are passed explicitly because the list has no terminating zero for fromUcs4 to stop at.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kShortNamePart)
           + QStringLiteral("...")
           + QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData() + characters.size() - kShortNamePart),
                               kShortNamePart);
}

QString MreturnDialogwithFName(const QString& text, const FolderItem& item)
{
    try {
        // A nil item gives an empty name, so the quoted placeholder is taken out of the caller's
        // text.
        return withName(text, Mdialogname(item));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("returndialog with name"));
        return QString();
    }
}

QString MreturnTextForErrNumber(int errNumber, int operation, const FolderItem& item)
{
    try {
        const QString name = Mdialogname(item);
        globalrunning::ccp(Masse::EmyName + QStringLiteral(" errordialog errnumber: ") + QString::number(errNumber)
                           + QStringLiteral(" errorsource: ") + QString::number(operation));
        // The suffix brings its own leading blank, as in " (-43)", and is empty for error 0, so it
        // can be appended without a test.
        const QString suffix = errNumber == 0 ? QString() : QStringLiteral(" (%1)").arg(errNumber);

        QString message = sentenceOf(operation, errNumber);
        // This sentence is complete and has no placeholder, so neither a reason nor a name is
        // worked in.
        if (operation == kStandardMissingOperation)
            return message;
        if (sentenceTakesSuffix(operation))
            message += suffix;

        const Reason& reason = reasonOf(errNumber);
        QString reasonText = QString::fromUtf8(reason.text);
        // The number goes into the reason before the item's name is added, so a name containing
        // "<Num>" is not altered. The 5 below is the length of that placeholder.
        const qsizetype number = reasonText.indexOf(QStringLiteral("<Num>"));
        if (number >= 0)
            reasonText.replace(number, 5, QString::number(errNumber));
        // Operation 1 with error -43 on the item "a.txt" ends as "The item 'a.txt' couldn't be
        // deleted, because it wasn't found. (-43)".
        switch (reason.treatment) {
        case Treatment::Add:
            message += reasonText;
            break;
        case Treatment::AddWithNumber:
            message += reasonText + suffix;
            break;
        case Treatment::AddWithHint:
            message += reasonText + QLatin1Char('\r') + QString::fromUtf8(kOptionKeyHint);
            break;
        // Drops all that was built so far, including a suffix added after the opening sentence.
        case Treatment::Replace:
            message = reasonText;
            break;
        case Treatment::ReplaceWithSuffix:
            message = reasonText + suffix;
            break;
        // Covers error 0 and kNoApplicationError, where the opening sentence stands alone.
        case Treatment::None:
            break;
        }

        // The name goes in after the switch because some replacing reasons, such as the one for
        // -7845891, carry the placeholder themselves.
        message = withName(message, name);

        // The hint follows the finished message. After a rename the item's full name decides: from
        // 32 characters on the volume is suspected, while a shorter name or a nil item gets the
        // copy hint.
        if (errNumber == kBadNameError) {
            if (operation == 2)
                message += QString::fromUtf8(kCopyLongNameHint);
            else if (operation == 7)
                message += QString::fromUtf8(!item.isNil() && item.Name().toUcs4().size() >= kShortNameFrom
                                                 ? kLongNameVolumeHint
                                                 : kCopyLongNameHint);
        }
        return message;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("retruntextforerrnumber"));
        return QString();
    }
}

bool MisAllowedLaunchServicesError(int errNumber)
{
    // True for all but three numbers, 0 included, so a caller has to test for success itself
    // before it shows a message.
    return errNumber != -10818 && errNumber != -10821 && errNumber != -10822;
}

namespace {

// Counted in UTF-16 units, as QString::left counts them, not in characters.
constexpr int kLongestMessage = 1000;

// Releases the dialog lock on every way out of an alert. The state found before comes back,
// so an alert raised inside a pseudo-modal dialog leaves that dialog's lock in place.
class AlertLock {
public:
    // Takes the state at construction, so the object has to exist before the lock is set; built
    // later, it would save and bring back the new value.
    AlertLock() : m_lock(globalrunning::EdialogLock), m_dialog(Masse::EcurrdialogWin) {}
    ~AlertLock()
    {
        globalrunning::EdialogLock = m_lock;
        Masse::EcurrdialogWin = m_dialog;
    }
    // A copy would write the saved state back a second time, possibly over a lock set in between.
    AlertLock(const AlertLock&) = delete;
    AlertLock& operator=(const AlertLock&) = delete;

private:
    int m_lock;
    // A guarded pointer: if the dialog is destroyed while the alert is up, null is written back
    // instead of a dangling address.
    QPointer<QWidget> m_dialog;
};

// The alert sequence; step counts the steps reached for the failure's location tag.
int runAlert(AlertRequest& request, bool beep, int& step)
{
    AlertPresenter& presenter = AlertPresenter::current();
    step = 3;
    // Showing the process can run afterShowing and so move the focus, which is why this comes
    // before the focused window is noted.
    HideShowModul::PrM2CheckVisibility();
    step = 4;
    // Held as a guarded pointer because the window can be destroyed while the alert is up;
    // restoreFocus then receives null.
    const QPointer<QWidget> focused = presenter.focusWindow();
    step = 5;
    // Saves the old lock before the next line sets it. Its destructor runs on return and also when
    // the presenter throws, so a failed alert does not leave the lock set.
    const AlertLock lock;
    globalrunning::EdialogLock = 1;
    step = 6;
    if (beep)
        SystemBeep::current().beep();
    step = 7;
    // The request is passed to the presenter, and Mdialog2 reads the state of the check box from
    // it afterwards.
    const int button = presenter.ask(request);
    step = 8;
    // Runs while the lock is still set, since the lock is released when the function returns. It
    // is skipped when ask throws.
    presenter.restoreFocus(focused.data());
    step = 9;
    return button;
}

}

int Mdialog2(bool beep, const QString& message, const QString& caption1, const QString& caption2,
             const QString& caption3, bool withCheckBox, bool& checkState)
{
    // Declared outside the try block so that the handler can still read it. The location "mdialog2
    // e 7" tells that the failure came while the presenter was asking.
    int step = 0;
    try {
        step = 1;
        SDwin.clear();
        step = 2;
        AlertRequest request;
        request.kind = withCheckBox ? AlertRequest::Kind::MessageWithCheckBox : AlertRequest::Kind::Message;
        // Longer messages are cut without a mark. If unit 1000 is the first half of a surrogate
        // pair, it is dropped as well and 999 units remain.
        request.message = message.left(kLongestMessage);
        if (request.message.size() == kLongestMessage && request.message.back().isHighSurrogate())
            request.message.chop(1);   // never half a character
        request.captions[0] = caption1;
        request.captions[1] = caption2;
        request.captions[2] = caption3;
        const int button = runAlert(request, beep, step);
        // checkState is output only: its value on entry does not reach the request. Without a
        // check box, or after an exception, the caller's value stays as it was.
        if (withCheckBox)
            checkState = request.checkBox;
        return button;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("mdialog2 e ") + QString::number(step));
        // A failed alert answers 0 instead of passing the exception on, so callers need to treat 0
        // as no button chosen.
        return 0;
    }
}

int Mdialog2(const QString& message, const QString& caption1, const QString& caption2,
             const QString& caption3)
{
    // Needed for the reference parameter; with the check box off it is neither read nor written.
    // This short form always asks for the beep.
    bool unused = false;
    return Mdialog2(true, message, caption1, caption2, caption3, false, unused);
}

int Mdialog2(bool beep, const QString& message, const QString& caption1, const QString& caption2,
             const QString& caption3)
{
    bool unused = false;
    return Mdialog2(beep, message, caption1, caption2, caption3, false, unused);
}

int Mdialog2(bool beep, const QString& message, const QString& caption1, const QString& caption2,
             const QString& caption3, bool& checkState)
{
    // Passing a variable for checkState is what selects the form with the check box.
    return Mdialog2(beep, message, caption1, caption2, caption3, true, checkState);
}

int Mdialog1(const QString& message, int okFlag, int cancelFlag, int unused)
{
    Q_UNUSED(unused);
    // Only the value 1 supplies a caption; any other flag passes an empty one. Flags 1 and 0 give
    // the captions "OK", empty and empty, and the beep is on through the short form of Mdialog2.
    return Mdialog2(message, okFlag == 1 ? QStringLiteral("OK") : QString(),
                    cancelFlag == 1 ? QStringLiteral("Cancel") : QString(), QString());
}

int Mdialog3(bool beep, const QString& title, const QString& text, const QString& caption1,
             const QString& caption2, const QString& caption3)
{
    // runAlert needs a counter to write to.
    int step = 0;
    try {
        AlertRequest request;
        request.kind = AlertRequest::Kind::LongText;
        request.title = title;
        // The text is passed on at full length; the limit of 1000 units applies in Mdialog2, not
        // here.
        request.message = text;
        request.captions[0] = caption1;
        request.captions[1] = caption2;
        request.captions[2] = caption3;
        return runAlert(request, beep, step);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("mdialog2 e"));
        return 0;
    }
}

}
