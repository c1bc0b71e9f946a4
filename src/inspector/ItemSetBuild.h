#pragma once

#include "items/FolderItem.h"
#include "items/ItemIdentity.h"

#include <QList>
#include <QStringList>

#include <atomic>
#include <functional>

class LatestJob;
class XZelmoArray;

// A new item set made from what a message or a fetch named, without the window thread looking
// at each item: path texts turned into byte paths, what does not exist left out where asked,
// the items put in the file manager's order, compared with the set shown now, and given the
// alias data that finds each item again. A selection of a few items is built at once; a bigger
// one on a worker, where a newer selection cancels it. What it finds comes back to the window
// thread, which keeps it only while the set is still the one the build began from: a set the
// user changed meanwhile (a drop, the history) is newer than the selection.
namespace ItemSetBuild {

// Up to this many items the window thread builds the set itself: a few milliseconds at most.
inline constexpr qsizetype kBuiltAtOnce = 200;

struct Request {
    QStringList texts;               // path texts as messages carry them (items/PathTexts)
    QList<FolderItem> items;         // items already made; the texts' items follow them
    bool existingOnly = false;       // leave out what does not exist
    bool sort = false;               // in the file manager's order (TembryFarray)
    int sortKey = 1;
    int sortDirection = 0;
    bool group = false;              // the set's group flag: a group of two or more has no alias data
    bool compare = false;            // say whether the items differ from current
    QList<FolderItem> current;       // the set the build began from, as stored
    QStringList currentAliases;      // and its alias data, which finds a moved entry again
};

struct Result {
    Result() = default;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result(Result&&) = default;      // the moved-from result holds no alias data any more
    Result& operator=(Result&&) = delete;
    ~Result();                       // alias data never taken into a set is released

    QList<FolderItem> items;
    QStringList aliases;             // one per item; made only when the items differ
    QList<ItemIdentity> identities;  // one per item: what each is as it is picked
    bool differs = true;
    bool taken = false;
};

// The build itself, run by the window thread or a worker; it stops early when cancelled.
void build(const Request& request, const std::atomic<bool>& cancelled, Result& result);

// The result becomes the set's items with their alias data and identities.
void takeInto(XZelmoArray& set, Result& result);

// The build for set: at once for a few items, else on the shared worker, whose newer build
// supersedes this one. done runs on the window thread with the result, unless the set changed
// meanwhile; it may take the result into the set (XZelmoArray::take).
using Done = std::function<void(Result& result)>;
void start(XZelmoArray& set, Request request, Done done);
// A set is being built on the worker and has not come back yet.
bool running();
void cancel();

}
