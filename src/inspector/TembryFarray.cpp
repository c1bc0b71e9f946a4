#include "inspector/TembryFarray.h"

#include "foundation/Exc.h"
#include "items/CatalogInfo.h"
#include "items/ItemKinds.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// Each item's key is read once; texts and numbers compare as what they are, so dates of any
// era and sizes of any length order correctly.
struct SortKey {
    QString text;
    qint64 number = 0;
};

qint64 secondsOf(const std::optional<Date>& date)
{
    // An item that cannot be read sorts before every date.
    return date ? date->unixSeconds() : std::numeric_limits<qint64>::min();
}

qint64 physicalSizeOf(const FolderItem& item)
{
    MemoryBlock block;
    if (CatalogInfo::read(item, CatalogRecord::kDataSizes | CatalogRecord::kRsrcSizes, block) != 0)
        return 0;
    CatalogRecord record;
    if (CatalogRecord::decode(block.bytes(), record) != 0)
        return 0;
    return qint64(record.dataPhysicalSize() + record.rsrcPhysicalSize());
}

SortKey keyOf(const FolderItem& item, int key)
{
    switch (key) {
    case TembryFarray::kCreated:
        return {{}, secondsOf(item.CreationDate())};
    case TembryFarray::kModified:
        return {{}, secondsOf(item.ModificationDate())};
    case TembryFarray::kSize:
        return {{}, physicalSizeOf(item)};
    case TembryFarray::kKind:
        // The kind the info list shows for the item.
        return {item.isNil() ? QString() : ItemKinds::contentTypeOf(item).comment(), 0};
    case TembryFarray::kExactName:
        return {item.DisplayName(), 0};
    case TembryFarray::kComment:
        return {item.comment(), 0};
    default:
        return {item.DisplayName().toLower(), 0};
    }
}

bool isNumeric(int key)
{
    return key == TembryFarray::kCreated || key == TembryFarray::kModified || key == TembryFarray::kSize;
}

}

TembryFarray::TembryFarray(const QList<FolderItem>& items)
    : m_arr(items)
{
}

void TembryFarray::sort(int key, int direction)
{
    try {
        std::vector<SortKey> keys;
        keys.reserve(std::size_t(m_arr.size()));
        for (const FolderItem& item : m_arr)
            keys.push_back(keyOf(item, key));

        std::vector<qsizetype> order(keys.size());
        std::iota(order.begin(), order.end(), 0);
        const bool numeric = isNumeric(key);
        // Strict weak order: equal keys compare equal, and the stable sort keeps their order.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const SortKey& x = keys[std::size_t(a)];
            const SortKey& y = keys[std::size_t(b)];
            return numeric ? x.number < y.number : QString::compare(x.text, y.text, Qt::CaseSensitive) < 0;
        });
        if (direction != 0)
            std::reverse(order.begin(), order.end());

        QList<FolderItem> sorted;
        sorted.reserve(m_arr.size());
        for (const qsizetype index : order)
            sorted.append(m_arr.at(index));
        m_arr = sorted;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryFarray.sort"));
    }
}

void TembryFarray::GetArray(QList<FolderItem>& items) const
{
    items = m_arr;
}
