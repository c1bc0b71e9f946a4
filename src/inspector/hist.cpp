/*
 * Fills a three-column list from the bound history and keeps it in step with the history's
 * signals. rowsChanged makes showRows rebuild the whole list, while selectionChanged only moves
 * the list index. opened() sets up the columns before it calls MHistoryIni on the history. Icons
 * pass from one rebuild to the next through m_icons, which showRows replaces with those keptIcon
 * gathered for the current entries.
 */
#include "inspector/hist.h"

#include "controls/Listbox.h"
#include "foundation/Exc.h"
#include "inspector/History.h"
#include "settings/Masse.h"

#include <QPointer>

#include <exception>
#include <utility>

namespace {

constexpr int kHistoryNameWidth = 100;
constexpr int kHistoryResizedNameWidth = 200;

QPointer<hist>& theHistoryWindow()
{
    static QPointer<hist> window;
    return window;
}

// "100,44,0%": the name column, the path over the rest, the index never seen.
QString historyWidths(int nameWidth, int listWidth)
{
    // A list 80 wide with a 100 name column gives "100,0%,0%", as the rest would be negative; one
    // 300 wide gives "100,200,0%".
    if (listWidth < nameWidth)
        return QString::number(nameWidth) + QStringLiteral(",0%,0%");
    return QString::number(nameWidth) + QLatin1Char(',') + QString::number(listWidth - nameWidth)
        + QStringLiteral(",0%");
}

}

hist::hist()
    : NavigationListWindow(QStringLiteral("History"), QSize(142, 210), QSize(800, 800),
                           {&Masse::ezuHist, &Masse::ew7x, &Masse::ew7y, &Masse::ew7W, &Masse::eW7H})
{
    bbb()->DoubleClick = [this](int, int) { showHistoryRow(); };
    connect(m_history.data(), &History::rowsChanged, this, &hist::showRows);
    connect(m_history.data(), &History::selectionChanged, this, [this](int row) { bbb()->setListIndex(row); });
}

hist::~hist() = default;

hist* hist::instance()
{
    QPointer<hist>& window = theHistoryWindow();
    // The QPointer turns null when a closed window is deleted, so the next call makes a new one.
    if (!window) {
        window = new hist();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->openWindow();
    }
    return window;
}

hist* hist::existing()
{
    return theHistoryWindow();
}

int hist::CompareRows(const QStringList& row1, const QStringList& row2, int column)
{
    if (column != 2 || row1.size() <= 2 || row2.size() <= 2)
        return QString::compare(row1.value(column), row2.value(column));
    // Equal numbers are equal: a sort needs a strict order, and rows keep theirs.
    const qint64 a = row1.at(2).toLongLong();
    // As numbers 9 comes before 10; as text "10" would come before "9".
    const qint64 b = row2.at(2).toLongLong();
    return a < b ? -1 : (a > b ? 1 : 0);
}

QIcon hist::keptIcon(const FolderItem& entry, QHash<QByteArray, KeptIcon>& kept) const
{
    if (entry.isNil())
        return {};
    const QByteArray& path = entry.nativePath();
    // Entries with the same path share one icon within a rebuild, without a second snapshot check.
    if (const auto known = kept.constFind(path); known != kept.cend())
        return known->icon;
    // An icon from the last rebuild is reused only while its snapshot is still current; otherwise
    // it is made again below.
    if (const auto known = m_icons.constFind(path); known != m_icons.cend() && known->seen.currentSnapshot()) {
        kept.insert(path, *known);
        return known->icon;
    }
    // The snapshot first: a change made while the icon is drawn then makes it again next time.
    KeptIcon made{entry.withSnapshot(), {}};
    made.icon = rowIcon(entry);
    kept.insert(path, made);
    return made.icon;
}

void hist::opened()
{
    bbb()->setColumnCount(3);
    bbb()->setColumnWidths(historyWidths(kHistoryNameWidth, bbb()->width()));
    if (m_history)
        m_history->MHistoryIni();
}

void hist::Mresized()
{
    if (bbb() && isOpened())
        bbb()->setColumnWidths(historyWidths(kHistoryResizedNameWidth, bbb()->width()));
}

void hist::showRows()
{
    try {
        bbb()->DeleteAllRows();
        if (!m_history)
            return;
        const QList<FolderItem>& entries = m_history->EHistory0();
        QHash<QByteArray, KeptIcon> kept;
        for (const History::HistoryRow& row : m_history->historyRows()) {
            bbb()->AddRow(QStringList{row.name, row.path, QString::number(row.index)});
            const FolderItem entry =
                row.index >= 0 && row.index < entries.size() ? entries.at(row.index) : FolderItem();
            bbb()->setRowTag(bbb()->ListCount() - 1, keptIcon(entry, kept));
        }
        // Entries gone from the list take their icons with them.
        m_icons = std::move(kept);
        // Newest first, whatever order the rows came in.
        bbb()->model().Sort(2, [](const QStringList& a, const QStringList& b, int column) {
            // The swapped arguments turn the ascending order around: indexes 0, 1, 2 come out as
            // 2, 1, 0.
            return CompareRows(b, a, column);
        });
        // Set after the sort, since the sort moves the rows and the selected row counts in the
        // sorted list.
        bbb()->setListIndex(m_history->historySelectedRow());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("hist.showRows"));
    }
}
