/*
 * Times sorting a large selection by name and by modification date, and filling an item set with
 * it. The benchmarks draw on one shared list of real files, built by whichever runs first, outside
 * its timed loop. They only read that list, so each iteration starts from the same shuffled order.
 */
#include "inspector/ItemSet.h"
#include "inspector/TembryFarray.h"
#include "inspector/XZelmoArray.h"
#include "items/FolderItem.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kItems = 100000;

// 100,000 empty files with shuffled names and modification dates, made once.
const QList<FolderItem>& selection()
{
    // Static, so the files stay on disk between benchmarks; the folder is removed when this is
    // destroyed at exit.
    static std::unique_ptr<QTemporaryDir> folder;
    static QList<FolderItem> items;
    if (!items.isEmpty())
        return items;
    folder = std::make_unique<QTemporaryDir>();
    const QByteArray root = QFile::encodeName(folder->path());
    // The fixed seed repeats the same names, dates and order from run to run, which keeps timings
    // comparable.
    QRandomGenerator random(25);
    for (int i = 0; i < kItems; ++i) {
        // The index keeps names unique when the random number repeats: 512 drawn at i = 7 and i =
        // 9 gives "item 512-7.jpg" and "item 512-9.jpg". O_EXCL would refuse a duplicate.
        const QByteArray path = root + "/item " + QByteArray::number(random.bounded(1000000)) + "-"
                                + QByteArray::number(i) + ".jpg";
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            continue;
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(random.bounded(2000000000)), 0}};
        ::futimens(fd, times);
        ::close(fd);
        items << FolderItem::fromNativePath(path);
    }
    std::shuffle(items.begin(), items.end(), random);
    return items;
}

void sortBy(benchmark::State& state, int key)
{
    const QList<FolderItem>& items = selection();
    for (auto _ : state) {
        // Built anew inside the loop, so its construction counts towards the time.
        TembryFarray sorter(items);
        sorter.sort(key, 0);
        benchmark::DoNotOptimize(sorter.arr().data());
    }
    // Uses the list's real size, since files that could not be created are skipped.
    state.SetItemsProcessed(state.iterations() * items.size());
}

}

static void BM_SortByName(benchmark::State& state)
{
    sortBy(state, TembryFarray::kName);
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);

static void BM_SortByModificationDate(benchmark::State& state)
{
    sortBy(state, TembryFarray::kModified);
}
BENCHMARK(BM_SortByModificationDate)->Unit(benchmark::kMillisecond);

// Every item gets its alias data (a descriptor, the oldest closed beyond the limit).
static void BM_FillItemSet(benchmark::State& state)
{
    const QList<FolderItem>& items = selection();
    // Both outlive the loop, so from the second iteration on the fill meets a set filled before.
    ItemSet model;
    XZelmoArray set(model);
    for (auto _ : state) {
        set.fill(items);
        benchmark::DoNotOptimize(set.count());
    }
    state.SetItemsProcessed(state.iterations() * items.size());
}
BENCHMARK(BM_FillItemSet)->Unit(benchmark::kMillisecond);
