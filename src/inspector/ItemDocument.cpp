#include "inspector/ItemDocument.h"

#include "foundation/Exc.h"
#include "metadata/MetaData.h"
#include "platform/Cancellation.h"
#include "platform/FreedMemory.h"
#include "items/ItemBytes.h"
#include "preview/PPictureClass.h"
#include "preview/PPictureClassGlobals.h"

#include <QCoreApplication>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

// Where a worker hands its results: to the document while it lives, queued to its thread.
class ItemDocument::Inbox {
public:
    explicit Inbox(ItemDocument* document) : m_document(document) {}

    // The document is going: what workers post from now on is dropped.
    void close()
    {
        const QMutexLocker locker(&m_lock);
        m_document = nullptr;
    }

    template <class Deliver>
    void post(Deliver deliver)
    {
        const QMutexLocker locker(&m_lock);
        if (m_document)
            QMetaObject::invokeMethod(
                m_document, [target = m_document, deliver = std::move(deliver)]() mutable { deliver(*target); },
                Qt::QueuedConnection);
    }

private:
    QMutex m_lock;
    ItemDocument* m_document;
};

struct ItemDocument::Job {
    quint64 generation = 0;
    FolderItem item;
    bool metadata = false;
    int languageCode = 0;
    bool picture = false;
    std::weak_ptr<PPictureClass> holder;
    std::shared_ptr<PPictureClass> work;    // the holder's copy the worker loads and asks
    QSize bounds;
    int maxOriginal = 0;
    // A view's own request instead of the display's read for bounds, and what runs after it.
    std::optional<PictureFitRequest> request;
    std::function<void()> done;
    std::function<void()> aside;
    std::shared_ptr<std::atomic<bool>> cancelled;
};

namespace {

// What the worker does for one job, in the order the stages are shown: the header readers
// first, the picture last. The item's data is opened only when a reader needs it.
void runJob(const FolderItem& item, bool metadata, int languageCode, PPictureClass* picture, QSize bounds,
            int maxOriginal, const std::optional<PictureFitRequest>& request,
            const std::atomic<bool>& cancelled, ItemMetadata& read, bool& pictureRead)
{
    // Every reader of this job that opens the item's data reads through one open of it.
    const ItemBytes::Share share(item.nativePath());
    std::optional<ItemBytes> bytes;
    const auto data = [&]() -> ItemBytes& {
        if (!bytes)
            bytes.emplace(item.nativePath());
        return *bytes;
    };
    const bool plainFile = !item.isNil() && item.Exists() && !item.Directory();
    if (metadata && !cancelled)
        MetaData::readItem(item, plainFile && MetaData::isIPTCHolder(item) ? &data() : nullptr, languageCode, read);
    pictureRead = false;
    if (picture && plainFile && !cancelled) {
        if (request)
            picture->readForRequest(*request);
        else
            picture->readForView(bounds, maxOriginal);
        pictureRead = !cancelled;
    }
}

}

ItemDocument::ItemDocument(QObject* parent)
    : QObject(parent)
    , m_inbox(std::make_shared<Inbox>(this))
{
    // One worker: a display's stages come back in order, and stepping through many items
    // queues no reads, since each new display cancels the one before.
    m_pool.setMaxThreadCount(1);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ItemDocument::cancel);
}

ItemDocument::~ItemDocument()
{
    m_inbox->close();
    cancel();
}

void ItemDocument::cancel()
{
    for (const auto& flag : m_cancels)
        flag->store(true);
    m_cancels.clear();
    m_pool.waitForDone();
}

void ItemDocument::open(const FolderItem& item, const QList<FolderItem>& group)
{
    QList<FolderItem> taken = group;
    FolderItem::takeSnapshots(taken);
    // A look the caller has just taken stands; any other item is looked at now.
    begin(item.isNil() ? item : item.withCurrentSnapshot(), taken);
}

void ItemDocument::openRead(const QList<FolderItem>& group, const GroupFacts& facts)
{
    begin(FolderItem(), group);
    m_groupFacts = facts;
}

void ItemDocument::begin(const FolderItem& item, const QList<FolderItem>& group)
{
    for (const auto& flag : m_cancels)
        flag->store(true);
    m_cancels.clear();
    m_askers.clear();
    ++m_generation;
    m_item = item;
    m_group = group;
    m_groupFacts.reset();
    // A new record, so an edit still open in a list of the last display stays with that one;
    // its item stays nil until read, so an edit begun before the read reads the record first.
    m_metadata = std::make_shared<ItemMetadata>();
    m_metadataLoaded = false;
    m_started = false;
    m_wantMetadata = false;
    m_holder.reset();
    m_bounds = QSize();
    m_pending = 0;
    // What the last display held goes now or with its views; once the program is quiet, the
    // heap gives it back.
    FreedMemory::shared().giveBackSoon();
}

FolderItem ItemDocument::read(const FolderItem& item) const
{
    if (item.isNil())
        return item;
    if (item == m_item)
        return m_item;
    for (const FolderItem& member : m_group) {
        if (member == item)
            return member;
    }
    return item;
}

QList<FolderItem> ItemDocument::read(const QList<FolderItem>& items) const
{
    if (items == m_group)
        return m_group;
    QList<FolderItem> copies;
    copies.reserve(items.size());
    for (const FolderItem& item : items)
        copies.append(read(item));
    return copies;
}

void ItemDocument::setStamps(const FolderItem& stamped, const ItemStamp& stamp)
{
    m_stampedItem = stamped;
    m_shownStamp = stamp;
}

void ItemDocument::restamp(const QList<FolderItem>& group)
{
    if (!m_stampedItem.isNil())
        m_shownStamp = ItemStamp::of(m_stampedItem.nativePath());
    if (!m_groupStamps.isEmpty()) {
        m_groupStamps.clear();
        for (const FolderItem& item : group)
            m_groupStamps.append(ItemStamp::of(item.nativePath()));
    }
}

void ItemDocument::forgetStamps()
{
    m_shownStamp = {};
    m_stampedItem = FolderItem();
    m_groupStamps = {};
}

void ItemDocument::readMetadata(int languageCode)
{
    m_wantMetadata = true;
    m_languageCode = languageCode;
}

void ItemDocument::readPicture(const FolderItem& item, const std::shared_ptr<PPictureClass>& holder, QSize bounds)
{
    if (!holder || item.isNil())
        return;
    if (m_started || !(item == m_item)) {
        Job job;
        job.item = read(item);
        job.picture = true;
        job.holder = holder;
        job.work = holder->workingCopy();
        job.bounds = bounds;
        job.maxOriginal = PPictureClassGlobals::EmaxOriginalsize;
        start(std::move(job));
        return;
    }
    m_holder = holder;
    m_bounds = bounds;
}

void ItemDocument::readRequest(const std::shared_ptr<PPictureClass>& holder, const PictureFitRequest& request,
                               const void* asker, std::function<void()> done)
{
    if (!holder || holder->item().isNil())
        return;
    Job job;
    job.item = read(holder->item());
    job.picture = true;
    job.holder = holder;
    job.work = holder->workingCopy();
    job.request = request;
    job.done = std::move(done);
    start(std::move(job));
    std::shared_ptr<std::atomic<bool>>& last = m_askers[asker];
    if (last)
        last->store(true);
    last = m_cancels.back();
}

void ItemDocument::readAside(std::function<void()> work, std::function<void()> take)
{
    Job job;
    job.aside = std::move(work);
    job.done = std::move(take);
    start(std::move(job));
}

void ItemDocument::load()
{
    if (m_started)
        return;
    m_started = true;
    Job job;
    job.item = m_item;
    job.metadata = m_wantMetadata;
    job.languageCode = m_languageCode;
    job.holder = m_holder;
    if (const std::shared_ptr<PPictureClass> holder = m_holder.lock())
        job.work = holder->workingCopy();
    job.picture = job.work != nullptr;
    job.bounds = m_bounds;
    job.maxOriginal = PPictureClassGlobals::EmaxOriginalsize;
    if (!job.metadata && !job.picture)
        return;
    start(std::move(job));
}

void ItemDocument::start(Job job)
{
    job.generation = m_generation;
    job.cancelled = std::make_shared<std::atomic<bool>>(false);
    m_cancels.push_back(job.cancelled);
    ++m_pending;
    m_pool.start([job = std::move(job), inbox = m_inbox] {
        try {
            // Readers deep in a decode (the file's device, Ghostscript) stop when the job is
            // cancelled.
            const Cancellation::Scope scope(job.cancelled.get());
            if (job.aside) {
                job.aside();
                const quint64 generation = job.generation;
                if (!*job.cancelled)
                    inbox->post([generation, take = job.done](ItemDocument& document) {
                        if (generation == document.m_generation && take)
                            take();
                    });
                inbox->post([generation](ItemDocument& document) { document.jobDone(generation); });
                return;
            }
            ItemMetadata read;
            bool pictureRead = false;
            runJob(job.item, job.metadata, job.languageCode, job.picture ? job.work.get() : nullptr, job.bounds,
                   job.maxOriginal, job.request, *job.cancelled, read, pictureRead);
            const quint64 generation = job.generation;
            if (job.metadata)
                inbox->post([generation, read](ItemDocument& document) { document.takeMetadata(generation, read); });
            if (pictureRead)
                inbox->post([job](ItemDocument& document) { document.takePicture(job); });
            inbox->post([generation](ItemDocument& document) { document.jobDone(generation); });
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("ItemDocument.job"));
        }
    });
}

void ItemDocument::takeMetadata(quint64 generation, const ItemMetadata& read)
{
    if (generation != m_generation)
        return;
    // An IPTC edit made while the worker read keeps the record it was made on.
    if (m_metadata->FileHasBeenChanged != 0 && m_metadata->item == read.item) {
        ItemMetadata merged = read;
        merged.record = m_metadata->record;
        merged.IPTCData = m_metadata->IPTCData;
        merged.iptcResult = m_metadata->iptcResult;
        merged.FileHasBeenChanged = m_metadata->FileHasBeenChanged;
        *m_metadata = merged;
    } else {
        *m_metadata = read;
    }
    m_metadataLoaded = true;
    emit metadataRead();
}

void ItemDocument::takePicture(const Job& job)
{
    // Dropped when a newer display or request came, or the holder went on to another item
    // meanwhile.
    const std::shared_ptr<PPictureClass> target = job.holder.lock();
    if (job.generation != m_generation || job.cancelled->load() || !target || !(target->item() == job.item))
        return;
    target->takeOver(*job.work);
    if (job.request) {
        if (job.done)
            job.done();
        return;
    }
    emit pictureReady();
}

void ItemDocument::jobDone(quint64 generation)
{
    if (generation != m_generation || m_pending == 0)
        return;
    if (--m_pending == 0)
        emit loaded();
}
