#include "inspector/ItemSetBuild.h"

#include "filesystem/FolderitemExt2.h"
#include "inspector/ItemSet.h"
#include "inspector/LatestJob.h"
#include "inspector/TembryFarray.h"
#include "inspector/XZelmoArray.h"
#include "items/ItemAliases.h"
#include "items/PathTexts.h"

#include <QPointer>

#include <memory>

namespace ItemSetBuild {

namespace {

// How many items pass between two looks at the cancel flag.
constexpr qsizetype kCancelStride = 256;

bool cancelledAt(qsizetype index, const std::atomic<bool>& cancelled)
{
    return index % kCancelStride == 0 && cancelled;
}

// The same file-system objects in the same order, the set's entries found again as item()
// finds them; as XZelmoArray::refill compares.
bool sameObjects(const Request& request, const QList<FolderItem>& items, const std::atomic<bool>& cancelled)
{
    if (items.size() != request.current.size())
        return false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (cancelledAt(i, cancelled))
            return false;
        const FolderItem entry = XZelmoArray::foundAgain(request.current.at(i), request.currentAliases.value(i));
        if (FolderitemExt2::FSZCompareFSRefs(entry, items.at(i)) != 0)
            return false;
    }
    return true;
}

LatestJob& worker()
{
    static LatestJob job;
    return job;
}

}

Result::~Result()
{
    if (taken)
        return;
    for (const QString& alias : aliases)
        ItemAliases::release(alias);
}

void build(const Request& request, const std::atomic<bool>& cancelled, Result& result)
{
    QList<FolderItem> items;
    items.reserve(request.items.size() + request.texts.size());
    const auto add = [&](const FolderItem& item) {
        if (!item.isNil() && (!request.existingOnly || item.Exists()))
            items.append(item);
    };
    for (qsizetype i = 0; i < request.items.size(); ++i) {
        if (cancelledAt(i, cancelled))
            return;
        add(request.items.at(i));
    }
    // The bytes the text names: a name that is no UTF-8 arrives as a file: URI.
    for (qsizetype i = 0; i < request.texts.size(); ++i) {
        if (cancelledAt(i, cancelled))
            return;
        add(FolderItem::fromNativePath(PathTexts::nativeOf(request.texts.at(i))));
    }
    if (request.sort && items.size() >= 2) {
        TembryFarray sorter(items);
        sorter.sort(request.sortKey, request.sortDirection);
        sorter.GetArray(items);
    }
    if (cancelled)
        return;
    result.differs = !request.compare || !sameObjects(request, items, cancelled);
    // A group of two or more keeps no alias data; a set that stays keeps its own.
    if (result.differs && !(request.group && items.size() > 1)) {
        result.aliases.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (cancelledAt(i, cancelled))
                return;
            result.aliases.append(ItemAliases::make(items.at(i)));
        }
    }
    // Also for a set that stays: picked again, what stands there now is what was picked.
    result.identities.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (cancelledAt(i, cancelled))
            return;
        result.identities.append(ItemIdentity::of(items.at(i).nativePath()));
    }
    result.items = items;
}

void takeInto(XZelmoArray& set, Result& result)
{
    set.take(result.items, result.aliases, result.identities);
    result.taken = true;
}

void start(XZelmoArray& set, Request request, Done done)
{
    // A newer selection: what is still being built for an older one is not wanted.
    worker().cancel();
    ItemSet& model = set.model();
    request.current = set.arr();
    request.currentAliases = set.Aarr();
    if (request.items.size() + request.texts.size() <= kBuiltAtOnce) {
        Result result;
        const std::atomic<bool> never{false};
        build(request, never, result);
        done(result);
        return;
    }
    const QPointer<ItemSet> watched(&model);
    worker().start([request = std::move(request), watched, done = std::move(done)](
                       const std::atomic<bool>& cancelled) -> LatestJob::Delivery {
        auto result = std::make_shared<Result>();
        build(request, cancelled, *result);
        if (cancelled)
            return {};
        return [result, watched, began = request.current, done] {
            // The user chose another set meanwhile (a drop, the history): that one stands.
            if (watched && watched->items() == began)
                done(*result);
        };
    });
}

bool running()
{
    return worker().running();
}

void cancel()
{
    worker().cancel();
}

}
