#include "text/Textsaver.h"

#include "filesystem/ItemRights.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/MacErrors.h"
#include "metadata/ItemWrites.h"
#include "items/FileReplacement.h"
#include "items/FolderItem.h"
#include "items/ItemResourceFork.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "text/RtfEditField.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QSet>
#include <QWidget>

#include <memory>

namespace {

// The error texts' operation for saving a file.
constexpr int kSaveOperation = 70;
constexpr int kTextId = 256;
constexpr int kStylesId = 128;

const QString kNotSavedText = QStringLiteral("The text could not be saved! Maybe the file is locked or in use.");
const QString kTextOnlyText = QStringLiteral(
    "Only the text was saved: its styles could not be saved beside it. Maybe the file is locked or in use.");
const QString kChangedText = QString::fromUtf8(
    "The file \u2019<fname>\u2019 was changed on disk after it was opened here. Saving now replaces those "
    "changes with your version.");

// The files this program is writing a text into now. An RTF export lets the window's thread run
// while it works, so a second save of the same file can start before the first has written.
QSet<QByteArray>& savesInFlight()
{
    static QSet<QByteArray> paths;
    return paths;
}

class InFlight {
public:
    explicit InFlight(const QByteArray& path) : m_path(path) { savesInFlight().insert(m_path); }
    ~InFlight() { savesInFlight().remove(m_path); }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    QByteArray m_path;
};

int alert(QWidget* window, const QString& message, const QString& first, const QString& second = QString(),
          const QString& third = QString())
{
    MacErrors::SDwin = window;
    return MacErrors::Mdialog2(true, message, first, second, third);
}

// A write the system refused for a reason the user can act on (a full disk, a read-only volume,
// missing rights) says so and answers that code; anything else may be the file in use.
int notSaved(QWidget* window, const FolderItem& item = FolderItem(), int error = 0)
{
    const bool told = error == ResultCodes::kDiskFull || error == ResultCodes::kWriteProtected
                      || error == ResultCodes::kAccessDenied;
    alert(window, told ? MacErrors::MreturnTextForErrNumber(error, kSaveOperation, item) : kNotSavedText,
          QStringLiteral("OK"));
    return told ? error : Textsaver::kNotSaved;
}

// Whether the data about to be replaced are still those the view loaded; when another program
// changed them since, the user decides. Asked once the file is open for the replacement, whose
// own last look before the rename catches a change made after this.
bool mayReplace(const FileReplacement& replacement, const FolderItem& item, const ItemStamp::Fields* loaded,
                QWidget* window)
{
    if (!loaded || !loaded->exists || ItemStamp::fieldsOf(replacement.original()) == *loaded)
        return true;
    QString message = kChangedText;
    message.replace(QLatin1String("<fname>"), item.DisplayName());
    return alert(window, message, QStringLiteral("Save Anyway"), QStringLiteral("Don't Save")) == 1;
}

// Whether the file shows styles of its own that the view left out: the first 'styl' resource
// has an id above 0.
bool hasOwnStyles(const FolderItem& item)
{
    std::unique_ptr<ItemResourceFork> fork = ItemResourceFork::read(item.nativePath());
    return fork && fork->ResourceCount(QStringLiteral("styl")) > 0 && fork->ResourceID(QStringLiteral("styl"), 0) > 0;
}

// The whole of bytes in place of the item's data fork: the old data stay until the new are
// complete and synced. kRefused when the user keeps another program's change.
int replaceData(const FolderItem& item, const QByteArray& bytes, const ItemStamp::Fields* loaded, QWidget* window)
{
    FileReplacement replacement(item);
    if (replacement.status() != 0)
        return replacement.status();
    if (!mayReplace(replacement, item, loaded, window))
        return Textsaver::kRefused;
    return ItemWrites::replaceData(replacement, bytes);
}

// The text's resources of a clipping or web location; the data fork is not touched.
int writeClipping(const FolderItem& item, const QByteArray& text, const QByteArray& styles, bool webLocation)
{
    std::unique_ptr<ItemResourceFork> fork;
    int err = ItemWrites::openOrCreateFork(item, item.MacType(), fork);
    if (err == 0)
        err = ItemWrites::putResource(*fork, QStringLiteral("TEXT"), kTextId, text);
    if (err == 0 && webLocation)
        err = ItemWrites::putResource(*fork, QStringLiteral("url "), kTextId, text);
    // Also when there are none: the styles of the old text no longer fit the new.
    if (err == 0)
        err = ItemWrites::putResource(*fork, QStringLiteral("styl"), kTextId, styles);
    if (err == 0)
        err = fork->Close();
    return err;
}

int writeStyles(const FolderItem& item, const QByteArray& styles)
{
    // A new fork leaves the file's type and creator as they are: they live beside it.
    std::unique_ptr<ItemResourceFork> fork;
    int err = ItemWrites::openOrCreateFork(item, QStringLiteral("TEXT"), fork);
    if (err == 0)
        err = ItemWrites::putResource(*fork, QStringLiteral("styl"), kStylesId, styles);
    if (err == 0)
        err = fork->Close();
    return err;
}

// The text in place of the item's data with the styles in its new sidecar, put in together:
// a kill leaves the old text with its old styles or the new with the new. kParamErr where the
// two cannot go in together (an item reached through a link, no journal): nothing changed.
int replaceDataWithStyles(const FolderItem& item, const QByteArray& text, const QByteArray& styles,
                          const ItemStamp::Fields* loaded, QWidget* window, bool& stylesWritten)
{
    FileReplacement replacement(item);
    if (replacement.status() != 0)
        return replacement.status();
    if (!replacement.canCommitWithSidecar())
        return ResultCodes::kParamErr;
    if (!mayReplace(replacement, item, loaded, window))
        return Textsaver::kRefused;
    if (const int error = replacement.write(text); error != 0)
        return error;
    return replacement.commitWithSidecar(
        [&](QByteArray& sidecar) {
            std::unique_ptr<ItemResourceFork> fork;
            int err = ItemWrites::openOrCreateFork(item, QStringLiteral("TEXT"), fork);
            if (err == 0)
                err = ItemWrites::putResource(*fork, QStringLiteral("styl"), kStylesId, styles);
            if (err == 0)
                err = fork->CloseInto(sidecar);
            return err;
        },
        stylesWritten);
}

int save(const FolderItem& item, RtfEditField* rtfSource, const QByteArray& text, const QByteArray& styles,
         int textType, bool unsupported, bool notLoaded, bool importing, QWidget* window,
         const ItemStamp::Fields* loaded)
{
    if (item.isNil() || !item.Exists()) {
        SystemBeep::current().beep();
        return Textsaver::kItemMissing;
    }
    QString suffix;
    SFolderitemManager::MGetOSXSuffix(item, suffix);
    if (const int writable = FolderitemExt2::isFileSaveable(item); writable != 0) {
        alert(window, MacErrors::MreturnTextForErrNumber(writable, kSaveOperation, item), QStringLiteral("OK"));
        return Textsaver::kToldUser;
    }
    if (notLoaded) {
        alert(window,
              QStringLiteral("The text did not load completely. To load the text, click on the \"Load Text\" button"),
              QStringLiteral("OK"));
        return Textsaver::kRefused;
    }
    if (importing) {
        alert(window,
              QStringLiteral("The RTF-data has not been processed completely. Please wait until the progrss has "
                             "completed."),
              QStringLiteral("OK"));
        return Textsaver::kRefused;
    }
    if (item.isResourceForkOpen() || savesInFlight().contains(item.nativePath()))
        return notSaved(window);

    if (textType == 3 || textType == 5) {
        const int answer = alert(window,
                                 QStringLiteral("This text is only the ascii-display of the actual file. If you save "
                                                "now, the file could possibly be damaged. Do you want to proceed?"),
                                 QStringLiteral("OK"), QStringLiteral("Cancel"),
                                 textType == 5 ? QStringLiteral("Reload") : QString());
        if (answer == 3 && textType == 5)
            return Textsaver::kReloadAscii;
        if (answer != 1)
            return Textsaver::kRefused;
    } else if (Masse::ErtfWarner && unsupported) {
        const int answer = alert(window,
                                 QStringLiteral("The text possibly contains unsopported elements like embedded "
                                                "images.These elements will be lost while saving. Do you want to "
                                                "proceed?"),
                                 QStringLiteral("OK"), QStringLiteral("Cancel"));
        if (answer != 1)
            return Textsaver::kRefused;
    }
    // The text views show a file's styles unless "Show styles" is off.
    if (Masse::EstyledText == 2 && hasOwnStyles(item)) {
        const int answer = alert(window,
                                 QStringLiteral("This file contains styles. If you save this file now, the styles will "
                                                "be deleted. (To show styles, check this option in the prefs)"),
                                 QStringLiteral("Save"), QStringLiteral("Cancel"));
        if (answer != 1)
            return Textsaver::kRefused;
    }

    const InFlight inFlight(item.nativePath());
    if (textType == 6) {
        if (!rtfSource)
            return notSaved(window);
        QByteArray bytes;
        int exported = 0;
        {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            const auto arrow = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
            rtfSource->setShowProgress(true);
            exported = rtfSource->exportRTF(bytes);
        }
        if (exported == RtfEditField::kExportCancelled)
            return Textsaver::kRefused;
        if (exported != 0) {
            alert(window, MacErrors::MreturnTextForErrNumber(exported, kSaveOperation, item), QStringLiteral("OK"));
            return Textsaver::kToldUser;
        }
        const int written = replaceData(item, bytes, loaded, window);
        if (written == Textsaver::kRefused)
            return written;
        return written == 0 ? Textsaver::kSaved : notSaved(window, item, written);
    }
    if (FileTypes::isClipping(item, suffix) || FileTypes::isURL(item, suffix)) {
        const bool webLocation = !FileTypes::isClipping(item, suffix);
        const int written = writeClipping(item, text, styles, webLocation);
        return written == 0 ? Textsaver::kSaved : notSaved(window, item, written);
    }
    // The text and its styles go in together where they can; elsewhere the data commit first
    // and styles follow only new data, never a file left as it was.
    bool stylesWritten = styles.isEmpty();
    int paired = ResultCodes::kParamErr;
    if (!styles.isEmpty())
        paired = replaceDataWithStyles(item, text, styles, loaded, window, stylesWritten);
    if (paired == ResultCodes::kParamErr) {
        if (const int written = replaceData(item, text, loaded, window); written != 0)
            return written == Textsaver::kRefused ? written : notSaved(window, item, written);
        stylesWritten = styles.isEmpty() || writeStyles(item, styles) == 0;
    } else if (paired == Textsaver::kRefused) {
        return paired;
    } else if (paired != 0) {
        return notSaved(window, item, paired);
    }
    if (!stylesWritten) {
        alert(window, kTextOnlyText, QStringLiteral("OK"));
        return Textsaver::kTextOnly;
    }
    return Textsaver::kSaved;
}

}

int Textsaver::textsave(const FolderItem& item, RtfEditField* rtfSource, const QByteArray& text,
                        const QByteArray& styles, int textType, bool unsupported, bool notLoaded, bool importing,
                        QWidget* window, ItemStamp::Fields* loaded)
{
    try {
        const int result = save(item, rtfSource, text, styles, textType, unsupported, notLoaded, importing, window,
                                loaded);
        // What is in the file now is the view's own: the next save compares with that.
        if (loaded && (result == kSaved || result == kTextOnly))
            *loaded = ItemStamp::fieldsOf(item.nativePath(), true);
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), "Textsaver.textsave");
        return kNotSaved;
    }
}
