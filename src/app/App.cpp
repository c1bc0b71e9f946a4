#include "app/App.h"

#include "filesystem/FinderCommentStore.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "platform/AlertPresenter.h"
#include "platform/Launcher.h"
#include "platform/ResultCodes.h"
#include "platform/WebBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace App {

int Mfile_SetFileComment(const FolderItem& item, const QString& comment)
{
    try {
        if (item.isNil())
            return ResultCodes::kFileNotFound;
        FinderCommentStore* store = FinderCommentStore::current();
        if (!store)
            return ResultCodes::kIOError;
        // File managers watch the disk, so nothing else needs telling.
        return store->setComment(item, comment);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mfile_SetFileComment"));
        return ResultCodes::kIOError;
    }
}

void MSHowHelp(const QString& topic)
{
    try {
        const QDir help(QDir(ApplicationFolder::path()).filePath(QStringLiteral("Help")));
        if (!QFileInfo(help.path()).isDir()) {
            AlertPresenter::current().inform(QStringLiteral("The helpfolder could not be found."));
            return;
        }
        const QString page = help.filePath(topic.isEmpty() ? QStringLiteral("index.htm") : QStringLiteral("fset.htm"));
        QUrl address = QUrl::fromLocalFile(page);
        if (!topic.isEmpty())
            address.setQuery(QStringLiteral("Hilfe_") + topic + QStringLiteral(".htm"));
        if (!WebBrowser::open(address)) {
            constexpr int kOpening = 21;
            AlertPresenter::current().inform(
                MacErrors::MreturnTextForErrNumber(Launcher::kNoTool, kOpening, FolderItem::fromPath(page)));
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MSHowHelp"));
    }
}

}
