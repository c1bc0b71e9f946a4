/*
 * Keeps a single list window in step with a history object: a path change there rebuilds the rows,
 * and a double-clicked row is turned back into a folder by climbing parents from the history's
 * current item. Rows hold just a name and an icon, so the row number alone ties a row to its
 * level, and openRow depends on the order in which showRows adds them.
 */
#include "inspector/path.h"

#include "controls/Listbox.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/TembryAEModul.h"
#include "foundation/Exc.h"
#include "inspector/History.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "multimedia/SystemBeep.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <QPixmap>
#include <QPointer>

#include <exception>

namespace {

// The QPointer becomes null by itself when the window is deleted. As the window deletes itself on
// closing, the next instance() call then makes a new one instead of using a dead pointer.
QPointer<path>& thePathWindow()
{
    static QPointer<path> window;
    return window;
}

QIcon computerIcon()
{
    const PictureRef picture = Computer();
    if (!picture)
        return {};
    return QIcon(QPixmap::fromImage(picture->composed()));
}

}

path::path()
    : NavigationListWindow(QStringLiteral("Path"), QSize(205, 193), QSize(800, 600),
                           {&Masse::ezupath, &Masse::ew8x, &Masse::ew8y, &Masse::ew8W, &Masse::ew8h})
{
    bbb()->DoubleClick = [this](int, int) {
        if (Efocus())
            openRow(bbb()->ListIndex());
    };
    connect(m_history.data(), &History::pathChanged, this, &path::showRows);
}

path::~path() = default;

path* path::instance()
{
    QPointer<path>& window = thePathWindow();
    if (!window) {
        window = new path();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->openWindow();
    }
    return window;
}

path* path::existing()
{
    return thePathWindow();
}

void path::opened()
{
    bbb()->setColumnCount(3);
    bbb()->setColumnWidths(QStringLiteral("100%,0%,0%"));
    XZelmoArray* set = ItemSet::shared().rules();
    const FolderItem current = set ? set->currF() : FolderItem();
    // Without an existing current item the rows are built from what the history already holds.
    if (m_history && !current.isNil() && FolderitemExt2::FSExists(current))
        m_history->Mpath(current);
    else
        showRows();
}

void path::Mresized()
{
    if (bbb())
        bbb()->setColumnWidths(QStringLiteral("100%,0%,0%"));
}

void path::showRows()
{
    try {
        bbb()->DeleteAllRows();
        if (!m_history)
            return;
        for (const History::PathRow& row : m_history->pathRows()) {
            bbb()->AddRow(row.name);
            // A nil item marks the computer's row. ListCount() - 1 is the row just added, so this
            // must follow AddRow directly.
            bbb()->setRowTag(bbb()->ListCount() - 1, row.item.isNil() ? computerIcon() : rowIcon(row.item));
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("path.showRows"));
    }
}

void path::openRow(int row)
{
    try {
        const int rows = bbb()->ListCount();
        if (row < 0 || row >= rows)
            return;
        if (row == 0) {
            FolderitemExt::MAEfinderToFront();
            TembryAEModul::ASMakeNewFinderwindow();
            return;
        }
        FolderItem level = m_history ? m_history->EPathcurrf() : FolderItem();
        if (level.isNil() || !FolderitemExt2::FSExists(level)) {
            SystemBeep::current().beep();
            return;
        }
        // The rows stand from the volume down, so the row lies this many levels above the item.
        for (int k = rows - 1 - row; k > 0; --k) {
            // With 5 rows and row 2 clicked, k starts at 5 - 1 - 2 = 2 and two parents are
            // climbed; the last row gives 0 and opens the item itself. A nil parent leaves the
            // level unchanged.
            const FolderItem parent = level.Parent();
            if (!parent.isNil())
                level = parent;
        }
        FolderitemExt::MAEfinderToFront();
        FolderitemExt::MAELaunchInFinder(level);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("path.DoubleClick"));
    }
}
