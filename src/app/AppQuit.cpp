#include "app/App.h"

#include "formats/ResultCodes.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/Exc.h"
#include "foundation/Types.h"
#include "foundation/globalrunning.h"
#include "items/BinaryStream.h"
#include "items/TempFile.h"
#include "prefs/PrefsAutosave.h"
#include "prefs/TembryPrefs.h"
#include "settings/StringKonstanten.h"
#include "windows/AlertWindow.h"
#include "windows/HotcornerWin.h"
#include "windows/WindowParking.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// At quit no window is left to say it, so the failure goes to the logs and into a note that
// the next start shows; otherwise every later start would silently be a first start again.
void reportUnsavedPreferences(int err)
{
    const FolderItem file = TembryPrefs::prefsFile(false);
    const QString path = file.isNil() ? QString() : file.path();
    Exc::MR(std::exception_ptr(), QStringLiteral("App.MQuit PrefsWrite %1").arg(err));
    globalrunning::WriteToConsoleSub(
        QStringLiteral("pendrimory: the settings could not be saved to %1 (error %2)").arg(path).arg(err));
    TembryPrefs::noteFailedWrite(err, path);
}

// The raw-text list lives in "Libs" beside the application; a "Libs" the user cannot write
// to keeps its copy in the support folder, where the reader looks first.
QString rawTypesPath()
{
    const QString libs = ApplicationFolder::path() + QStringLiteral("/Libs");
    if (!QFileInfo(libs).isDir())
        return {};
    if (QFileInfo(libs).isWritable())
        return libs + QStringLiteral("/RawTextFileType");
    const QString support = ApplicationFolder::supportFolder() + QStringLiteral("/Libs");
    if (!QDir().mkpath(support))
        return {};
    return support + QStringLiteral("/RawTextFileType");
}

}

void App::MQuit()
{
    try {
        StringKonstanten::Estartupfertig = false;
        // The quit's own write below is the last one.
        PrefsAutosave::shared().stop();
        if (!vnull) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (qsizetype i = windows.size() - 1; i >= 0; --i) {
                // A parked window is hidden but still open: it stores its frame when it closes.
                if (WindowParking::isShown(windows[i]))
                    windows[i]->close();
            }
            Mwriterawtexttypes();
            if (const int err = TembryPrefs().writePrefsFile(); err != 0)
                reportUnsavedPreferences(err);
        }
        zoomcornermodul::hidezoomcorner();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MQuit"));
    }
}

void App::Mwriterawtexttypes()
{
    try {
        if (!rawTypesRead)
            return;
        const QString path = rawTypesPath();
        if (path.isEmpty())
            return;
        const QByteArray wanted = Types::ErawTypes.toUtf8();
        int error = 0;
        if (const auto file = BinaryStream::open(QFile::encodeName(path), BinaryStream::Mode::Read, &error)) {
            if (file->Read(file->Length()) == wanted)
                return;    // an unchanged list keeps its date
        } else if (error != ResultCodes::kFileNotFound) {
            return;        // not a plain file we can read: left alone
        }
        // Replaced whole, so a failed write leaves the old list.
        TempFile temp(QFile::encodeName(path));
        if (temp.write(wanted) == 0)
            temp.commit();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mwriterawtexttypes"));
    }
}

void App::finalQuit()
{
    EFinalQuit = true;
    // As Ctrl+Q: a window closed while the flag still stands would be stored closed.
    StringKonstanten::Estartupfertig = false;
    // Nobody is left to answer: a question up now counts as cancelled, and no other is asked.
    AlertWindow::endAll();
    if (requestQuit) {
        requestQuit();
        return;
    }
    // Every loop ends, the nested ones of a dialog, a menu or a wait too, and none starts until
    // the main one has: no window can refuse this quit. MQuit closes the windows.
    QCoreApplication::exit(0);
}
