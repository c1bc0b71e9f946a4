#include "infolist/FolderitemcounterThread.h"

#include "foundation/Exc.h"

#include <QSet>

#include <utility>

namespace {

// Whether a folder above path is one of the given items.
bool insideOneOf(const QSet<QByteArray>& items, const QByteArray& path)
{
    for (qsizetype slash = path.lastIndexOf('/', path.size() - 2); slash > 0; slash = path.lastIndexOf('/', slash - 1)) {
        if (items.contains(path.left(slash)))
            return true;
    }
    return items.contains(QByteArrayLiteral("/")) && path != "/";
}

}

FolderitemcounterThread::FolderitemcounterThread(QList<QByteArray> items, std::uint64_t stamp,
                                                 std::function<void()> wake)
    : farray(std::move(items)), myticks(stamp), m_wake(std::move(wake))
{
}

FolderitemcounterThread::~FolderitemcounterThread()
{
    Cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void FolderitemcounterThread::Run()
{
    m_thread = std::thread([this] {
        Result result;
        try {
            result = count();
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("FolderitemcounterThread.Run"));
            result = Result{{}, true};
        }
        m_result = result;
        m_ended.store(true, std::memory_order_release);
        m_wake();
    });
}

bool FolderitemcounterThread::takeResult(Result& out)
{
    if (!m_ended.load(std::memory_order_acquire))
        return false;
    out = m_result;
    return true;
}

FolderitemcounterThread::Result FolderitemcounterThread::count()
{
    Result result;
    TreeSizeWalker ds(mycancel);
    // An item inside another selected folder is counted with that folder, and an item given
    // twice once: the folder's walk already sees it.
    const QSet<QByteArray> selected(farray.cbegin(), farray.cend());
    QSet<QByteArray> counted;
    for (const QByteArray& path : farray) {
        if (mycancel.load(std::memory_order_relaxed))
            break;
        if (path.isEmpty() || insideOneOf(selected, path) || counted.contains(path))
            continue;
        counted.insert(path);
        // An item gone or unreadable since it was selected is left out, and said so.
        if (ds.add(path, result.sums) != 0)
            ++result.sums.unreadable;
    }
    // A single folder does not count itself, and a single file counts no items.
    if (farray.size() == 1 && result.sums.items > 0)
        --result.sums.items;
    result.cancelled = mycancel.load(std::memory_order_relaxed);
    return result;
}
