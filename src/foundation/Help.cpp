/*
 * Chooses a help page, checks that it is there, opens it and turns a failed launch into an alert.
 */
#include "foundation/Help.h"

#include "foundation/ApplicationFolder.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "desktop/AlertPresenter.h"
#include "items/FolderItem.h"
#include "desktop/Launcher.h"
#include "desktop/WebBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Help {

namespace {

constexpr int kOpeningAnItem = 21;   // the error texts' operation for opening an item

}

void MSHowHelp(const QString& topic)
{
    try {
        const QString folder = ApplicationFolder::path();
        const QString page = QDir(folder).filePath(topic.isEmpty() ? QStringLiteral("Help/index.htm")
                                                                   : QStringLiteral("Help/fset.htm"));
        // An empty folder is tested as well, because QDir would then resolve the page against the
        // current directory.
        if (folder.isEmpty() || !QFileInfo(page).isFile()) {
            AlertPresenter::current().inform(QStringLiteral("The helpfolder could not be found."));
            return;
        }
        int err = 0;
        if (topic.isEmpty()) {
            err = Launcher::current().openDocument(page);
        } else {
            // The frame page shows the topic page named in its query.
            QUrl address = QUrl::fromLocalFile(page);
            // Topic "Sort" gives the address "fset.htm?Hilfe_Sort.htm".
            address.setQuery(QStringLiteral("Hilfe_") + topic + QStringLiteral(".htm"));
            // The browser answers yes or no; kNoTool turns a no into an error number, so both ways
            // share the report below.
            err = WebBrowser::current().open(address) ? 0 : Launcher::kNoTool;
        }
        // Zero needs its own test because MisAllowedLaunchServicesError is true for it; the
        // numbers that function refuses stay without an alert.
        if (err != 0 && MacErrors::MisAllowedLaunchServicesError(err))
            AlertPresenter::current().inform(
                MacErrors::MreturnTextForErrNumber(err, kOpeningAnItem, FolderItem::fromPath(page)));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MSHowHelp"));
    }
}

}
