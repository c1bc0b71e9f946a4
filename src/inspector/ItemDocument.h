#pragma once

#include "infolist/AttributeStates.h"
#include "infolist/MultiSelectionSummary.h"
#include "metadata/ItemMetadata.h"
#include "items/FolderItem.h"
#include "items/ItemStamp.h"
#include "preview/PictureFitRequest.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class PPictureClass;

// The shown item as one document, read once per display. Every item carries one snapshot,
// taken when the display opens the document, that every reader asks instead of the disk; the
// file's data is read once, on a worker, for the header readers and then the picture decode;
// the results come back to the window thread stage by stage. A newer display supersedes an
// older one by its generation: the older one's reads are cancelled and what they still bring
// back is dropped.
class ItemDocument : public QObject {
    Q_OBJECT
public:
    explicit ItemDocument(QObject* parent = nullptr);
    ~ItemDocument() override;

    // A new display of item (nil in a group display or when nothing is shown) and the group's
    // items, each with a snapshot taken now.
    void open(const FolderItem& item, const QList<FolderItem>& group = {});
    // What a worker that read a group also worked out for the group's views from the snapshots:
    // the attribute boxes' states and the info list's shared label and folder.
    struct GroupFacts {
        AttributeStates attributes;
        MultiSelectionSummary::Summary summary;
    };
    // A new group display whose items carry the snapshots a worker took for it just now.
    void openRead(const QList<FolderItem>& group, const GroupFacts& facts);
    // The facts of the group shown, when a worker read it; else the views work them out.
    const std::optional<GroupFacts>& groupFacts() const { return m_groupFacts; }
    quint64 generation() const { return m_generation; }
    const FolderItem& item() const { return m_item; }
    const QList<FolderItem>& group() const { return m_group; }
    // The document's copy of item, with the display's snapshot, when the display holds it; else
    // item itself. Readers of the display take these; what runs later (a command, a key) asks
    // the plain item the set keeps, and so the disk.
    FolderItem read(const FolderItem& item) const;
    QList<FolderItem> read(const QList<FolderItem>& items) const;

    // What the last display that got past the skip test recorded: the shown item's stamp (the
    // item it was taken of), or the group's stamps in set order. The program's own writes to
    // what is shown record them again (restamp), so they never count as a change.
    const ItemStamp& shownStamp() const { return m_shownStamp; }
    const QList<ItemStamp>& groupStamps() const { return m_groupStamps; }
    void setStamps(const FolderItem& stamped, const ItemStamp& stamp);
    void setGroupStamps(const QList<ItemStamp>& stamps) { m_groupStamps = stamps; }
    void restamp(const QList<FolderItem>& group);
    void forgetStamps();

    // What the header readers found in the item: empty until metadataRead. The info lists of
    // the display share it and edit its IPTC record.
    const std::shared_ptr<ItemMetadata>& metadata() const { return m_metadata; }
    bool metadataLoaded() const { return m_metadataLoaded; }

    // What the display asks of the worker: the metadata (the QuickTime texts in languageCode),
    // and item's picture for views of at most bounds, into holder. load() hands what was asked
    // since open() to the worker in one job; a picture asked for after that, or of an item the
    // document does not hold, is read by a job of its own.
    void readMetadata(int languageCode);
    void readPicture(const FolderItem& item, const std::shared_ptr<PPictureClass>& holder, QSize bounds);
    void load();
    // A view's request its holder wanted the file opened for (PPictureClass::openElsewhere),
    // answered on the worker; done runs here once the holder holds the answer. A newer request
    // of the same asker, or a newer display, drops it, and cancels the read under way.
    void readRequest(const std::shared_ptr<PPictureClass>& holder, const PictureFitRequest& request,
                     const void* asker, std::function<void()> done);
    // Other work of the display that may take longer than a frame (a movie opened for its
    // views): work runs on the worker, then take here, unless a newer display came meanwhile.
    void readAside(std::function<void()> work, std::function<void()> take);
    // Whether a job of the current display is still under way.
    bool loading() const { return m_pending > 0; }

    // The reads under way are cancelled and waited for: at quit, before the libraries go.
    void cancel();

signals:
    void metadataRead();
    void pictureReady();
    // The worker has nothing left to do for the current display.
    void loaded();

private:
    class Inbox;
    struct Job;
    void begin(const FolderItem& item, const QList<FolderItem>& group);
    void start(Job job);
    void takeMetadata(quint64 generation, const ItemMetadata& read);
    void takePicture(const Job& job);
    void jobDone(quint64 generation);

    quint64 m_generation = 0;
    ItemStamp m_shownStamp;
    FolderItem m_stampedItem;
    QList<ItemStamp> m_groupStamps;
    FolderItem m_item;
    QList<FolderItem> m_group;
    std::optional<GroupFacts> m_groupFacts;
    std::shared_ptr<ItemMetadata> m_metadata = std::make_shared<ItemMetadata>();
    bool m_metadataLoaded = false;

    bool m_started = false;
    bool m_wantMetadata = false;
    int m_languageCode = 0;
    std::weak_ptr<PPictureClass> m_holder;
    QSize m_bounds;
    int m_pending = 0;

    std::shared_ptr<Inbox> m_inbox;
    std::vector<std::shared_ptr<std::atomic<bool>>> m_cancels;
    std::map<const void*, std::shared_ptr<std::atomic<bool>>> m_askers;
    QThreadPool m_pool;
};
