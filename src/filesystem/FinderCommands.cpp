/*
 * Hands requests about items to the current FileManager, the Launcher and GtkBookmarks, and turns
 * their answers into the caller's msg and err. Requests that reach the desktop catch exceptions
 * and log them, so a failure shows in the log and not as a throw. A caller runs a request, may let
 * MAEGetErrorMessage fill an empty msg from err, and passes both to MAEErrorMessage. That last
 * function looks up the text itself when msg is empty, so the middle step is optional.
 */
#include "filesystem/FinderCommands.h"

#include "filesystem/Applications.h"
#include "filesystem/FinderAlert.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "desktop/FileManager.h"
#include "desktop/GtkBookmarks.h"
#include "desktop/Launcher.h"

namespace FolderitemExt {

namespace {

constexpr int kPrintTimeoutMs = 4000;

struct FinderError {
    int code;
    const char* text;
};

// kNotSent is not in this table, so with an empty msg MAEErrorMessage beeps for it and shows no
// text.
constexpr FinderError kFinderErrors[] = {
    {-15260, "Sorry, the Finder is busy, please try again later."},
    {-15266, "Source object cannot be moved to specified destination"},
    {-15267, "An item with the same name already exists in the destination"},
    {-15270, "Command cannot be used on items in the trash"},
};

bool exists(const FolderItem& item)
{
    return !item.isNil() && item.Exists();
}

}

QString finderErrorText(int err)
{
    for (const FinderError& error : kFinderErrors) {
        if (error.code == err)
            return QString::fromUtf8(error.text);
    }
    return {};
}

int MAEfinderToFront()
{
    // No desktop call raises a file manager without showing something: the request that
    // follows (ShowItems and the like) brings its window forward.
    return 0;
}

// When showItems answers anything but 0, msg and err keep the values they came with, so the caller
// must initialise them.
void MAEShowInFinder(const FolderItem& item, QString& msg, int& err)
{
    try {
        if (!exists(item)) {
            err = kNotSent;
            return;
        }
        MAEfinderToFront();
        // Sent without waiting: there is no reply to report, and a failed send goes unreported.
        if (FileManager::current().showItems({item.path()}) == 0) {
            msg.clear();
            err = 0;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.MAEShowInFinder"));
    }
}

// The answer is 0 for a missing item, after the open request and after an exception alike, so it
// says nothing about the outcome.
int MAELaunchInFinder(const FolderItem& item)
{
    try {
        if (exists(item))
            Launcher::current().openDocument(item.path());
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.MAELaunchInFinder"));
        return 0;
    }
}

// A nil or missing item leaves msg and err untouched here, while MAEShowInFinder sets kNotSent for
// it.
void MAEPrintDoc(const FolderItem& item, QString& msg, int& err)
{
    try {
        if (!exists(item))
            return;
        QString refusal;
        const int result = Launcher::current().printDocument(item.path(), kPrintTimeoutMs, refusal);
        if (result == 0) {
            msg.clear();
            err = 0;
        } else if (result == Launcher::kToolRefused) {
            // The spooler said why it would not take the job: that is the message to show.
            msg = refusal;
            err = kNotSent;
        } else {
            // There is no reason text for the other failures, so msg keeps what the caller passed
            // in.
            err = kNotSent;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.MAEPrintDoc"));
    }
}

void MAEFinderInfo(const FolderItem& item, QString& msg, int& err)
{
    Q_UNUSED(msg);
    try {
        if (exists(item))
            err = MASFinderinfo(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.MAEFinderInfo"));
    }
}

// There is no existence test here; MAEFinderInfo makes it before calling.
int MASFinderinfo(const FolderItem& item)
{
    try {
        return FileManager::current().showItemProperties({item.path()});
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.MASFinderinfo"));
        return ResultCodes::kIOError;
    }
}

void MAEmakeAliasInFavorites(const FolderItem& item, QString& msg, int& err)
{
    try {
        if (!exists(item)) {
            err = ResultCodes::kFileNotFound;
            return;
        }
        err = GtkBookmarks::add(item.path());
        // msg is emptied whatever add answered, so a failure travels in err alone.
        msg.clear();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.MAEmakeAliasInFavorites"));
    }
}

void MAElaunch(const FolderItem& document, const FolderItem& application, QString& msg, int& err)
{
    Q_UNUSED(msg);
    try {
        if (!exists(document))
            return;
        const int result = LSOpenfwithApp(document, application, true, false, false);
        // err is written only on failure: a caller that reuses the variable from an earlier
        // command still sees the old number after a success.
        if (result != 0)
            err = result;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.MAElaunch"));
    }
}

void MAEUpdateFilesAndParent(const QList<FolderItem>& items)
{
    Q_UNUSED(items);
}

// An msg that already has text wins, so the spooler's refusal from MAEPrintDoc survives. With
// -15260 and an empty msg, the "Finder is busy" text is filled in.
void MAEGetErrorMessage(QString& msg, int& err)
{
    if (err != 0 && msg.isEmpty()) {
        if (const QString text = finderErrorText(err); !text.isEmpty())
            msg = text;
    }
}

void MAEErrorMessage(const QString& msg, int err)
{
    try {
        if (err == 0)
            return;
        FinderAlert& presenter = FinderAlert::current();
        // The beep sounds for each nonzero err, with or without a text to show; with err 0 even a
        // filled msg stays unshown.
        presenter.beep();
        if (!msg.isEmpty())
            presenter.alert(msg);
        else if (const QString text = finderErrorText(err); !text.isEmpty())
            presenter.alert(text);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FolderitemExt.MAEErrorMessage"));
    }
}

}

namespace FolderitemExt2 {

// Only nil is refused: an item that is no longer on disk still gets 0.
int FSFinderupdate(const FolderItem& item)
{
    return item.isNil() ? ResultCodes::kFileNotFound : 0;
}

void FSFinderupdateWOR(const FolderItem& item)
{
    Q_UNUSED(item);
}

}
