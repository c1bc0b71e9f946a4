#include "filesystem/TreeDeletion.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/TrashAndDelete.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "items/HiddenList.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Enough to keep a disk busy with unlinks; more only contend for the journal.
constexpr int kThreads = 4;
// How often the caller, waiting for the threads, looks at the cancel keys.
constexpr auto kCancelCheck = std::chrono::milliseconds(20);

}

int TreeDeletion::run(const FolderItem& top, FolderItem& failed)
{
    if (stopped(true))
        return -1;
    if (!FolderitemExt2::FSExists(top))
        return ResultCodes::kFileNotFound;
    if (top.isVolume())
        return 0;
    int error = 0;
    if (!top.Directory() || top.MacVRefNum() != m_volume) {
        error = deleteItem(top, true);
    } else {
        const QList<FolderItem> children = top.childrenToDelete();
        QList<FolderItem> folders;
        QList<FolderItem> others;
        for (const FolderItem& child : children) {
            if (child.Exists())
                (child.Directory() && !child.isVolume() ? folders : others).append(child);
        }
        error = folders.size() < 2 ? deleteChildren(children, true) : deleteAcross(folders, others);
        if (error == 0) {
            if (const int own = FolderitemExt::FFSpDelete(top, m_unlock); own != 0)
                error = fail(top, own);
        }
    }
    if (m_error != 0) {
        failed = m_failed;
        return m_error;
    }
    return error;
}

int TreeDeletion::deleteItem(const FolderItem& item, bool onCaller)
{
    if (stopped(onCaller))
        return -1;
    if (!FolderitemExt2::FSExists(item))
        return fail(item, ResultCodes::kFileNotFound);
    if (item.isVolume())
        return 0;
    if (item.Directory()) {
        // Another volume mounted inside the tree is not ours to empty.
        if (item.MacVRefNum() != m_volume)
            return fail(item, ResultCodes::kFileBusy);
        // One pass over the folder tells each child's kind, lock and bookkeeping; deleting one
        // child leaves what was seen of the others true.
        if (const int error = deleteChildren(item.childrenToDelete(), onCaller); error != 0)
            return error;
    }
    if (const int error = FolderitemExt::FFSpDelete(item, m_unlock); error != 0)
        return fail(item, error);
    return 0;
}

int TreeDeletion::deleteChildren(const QList<FolderItem>& children, bool onCaller)
{
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        if (!children[i].Exists())
            continue;
        if (const int error = deleteItem(children[i], onCaller); error != 0)
            return error;
    }
    return 0;
}

int TreeDeletion::deleteAcross(const QList<FolderItem>& folders, const QList<FolderItem>& others)
{
    // A volume mounted inside the tree stops the delete before anything goes.
    for (qsizetype i = folders.size() - 1; i >= 0; --i) {
        if (folders[i].MacVRefNum() != m_volume)
            return fail(folders[i], ResultCodes::kFileBusy);
    }
    for (qsizetype i = folders.size() - 1; i >= 0; --i)
        m_queue.push_back(folders[i]);
    std::vector<std::thread> threads;
    try {
        const auto wanted = std::min<qsizetype>(kThreads, folders.size());
        for (qsizetype i = 0; i < wanted; ++i)
            threads.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // Fewer threads, or none: the caller empties what is left after its own items.
    }
    int error = deleteChildren(others, true);
    if (error != 0)
        m_stop = true;
    if (threads.empty())
        work();
    {
        std::unique_lock lock(m_mutex);
        while (!m_drained.wait_for(lock, kCancelCheck, [this] { return (m_queue.empty() || m_stop) && m_underWay == 0; })) {
            lock.unlock();
            const bool cancel = !m_stop && stopped(true);
            lock.lock();
            if (cancel) {
                m_stop = true;
                m_queue.clear();
            }
        }
    }
    for (std::thread& thread : threads)
        thread.join();
    if (error != 0)
        return error;
    if (m_cancelled)
        return -1;
    if (m_error != 0)
        return m_error;
    // The emptied folders go from here: their sidecars and the top's hidden list have one writer.
    for (qsizetype i = folders.size() - 1; i >= 0; --i) {
        if (const int own = FolderitemExt::FFSpDelete(folders[i], m_unlock); own != 0)
            return fail(folders[i], own);
    }
    return 0;
}

void TreeDeletion::work()
{
    for (;;) {
        FolderItem folder;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty() || m_stop)
                return;
            folder = m_queue.front();
            m_queue.pop_front();
            ++m_underWay;
        }
        try {
            // This thread's own changes to hidden lists, each written once.
            HiddenList::Batch hiddenNames;
            if (const int error = deleteChildren(folder.childrenToDelete(), false); error != 0)
                m_stop = true;
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("TreeDeletion"));
            fail(folder, ResultCodes::kIOError);
        }
        std::lock_guard lock(m_mutex);
        // The caller waits for none under way: only the last one to end can satisfy it.
        if (--m_underWay == 0)
            m_drained.notify_all();
    }
}

bool TreeDeletion::stopped(bool onCaller)
{
    if (m_stop)
        return true;
    // The keys are the window thread's to read.
    if (onCaller && globalrunning::GCancel(false)) {
        m_cancelled = true;
        m_stop = true;
        return true;
    }
    return false;
}

int TreeDeletion::fail(const FolderItem& item, int error)
{
    std::lock_guard lock(m_mutex);
    if (m_error == 0) {
        m_error = error;
        m_failed = item;
    }
    m_stop = true;
    return error;
}
