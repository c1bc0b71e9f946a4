/*
 * Carries settings between global variables and a flat list of resources, each with a type, an id,
 * a name and bytes. collect() writes the globals out and apply() reads them back through a
 * ForkIndex; both rely on the same types and ids, so a change to one needs the same change in the
 * other. Lists take one resource per entry with ids from 0 without gaps, since apply() counts a
 * type and then asks for ids 0 to count - 1. It appends to the lists, so entries already there
 * stay in front.
 */
#include "prefs/PrefsResources.h"

#include "infolist/InfoListboxModul.h"
#include "metadata/MetaDataManager.h"
#include "items/FolderItem.h"
#include "prefs/PrefsDataFork.h"
#include "settings/Masse.h"
#include "windows/Win.h"

#include <QHash>

namespace {

// The text lists, each under its type and name.
struct TextList {
    const char* type;
    const char* name;
    // Points at the global list itself: collect() reads it and apply() appends to it, so one new
    // line in kTextLists covers both directions.
    QStringList* list;
};
const TextList kTextLists[] = {
    {"SEAT", "searchtypes", &Masse::Esearchtypes},
    {"SEAC", "searchcreators", &Masse::Esearchcreators},
    {"SEAN", "searchcreatorsnames", &Masse::Esearchcreatorsnames},
    {"FWIN", "Floatingwindows", &Win::WinFloatingWindowsNames},
};

// Types must have four characters, as ForkIndex skips resources with any other length.
constexpr char kIptcType[] = "IPTC";
// Holds two unlike things told apart by id: 0 is a text, 1 a decimal number.
constexpr char kQuickTimeType[] = "QTUD";
constexpr char kHotKeyType[] = "SKEY";
constexpr char kFolderType[] = "TEXT";
constexpr char kColourType[] = "INCO";
constexpr char kHiddenType[] = "INVI";
constexpr char kRenamerType[] = "GRNS";

QByteArray decimal(qint64 value) { return QByteArray::number(value); }

// Numbers as the file has them; anything else counts as 0.
qint64 numberOf(const QByteArray& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// Looked up by type and id as numbers: a start reads some five hundred resources, and a text
// key made for each lookup cost more than the rest of the read.
class ForkIndex {
public:
    // The index keeps pointers to the data inside fork, so the list must outlive it unchanged. Of
    // two resources with the same type and id, the later one is found.
    explicit ForkIndex(const QList<PrefsResources::Resource>& fork)
    {
        m_byKey.reserve(fork.size());
        for (const PrefsResources::Resource& r : fork) {
            // Every type the settings use has four characters; no other can match one.
            if (r.type.size() != 4)
                continue;
            m_byKey.insert(key(code(r.type), r.id), &r.data);
            ++m_counts[code(r.type)];
        }
    }
    // Empty when missing.
    QByteArray data(const char* type, int id) const
    {
        const QByteArray* found = m_byKey.value(key(code(type), id));
        return found ? *found : QByteArray();
    }
    int count(const char* type) const { return m_counts.value(code(type)); }

private:
    // Packs the type with its first character highest: "TEXT" becomes 0x54455854. The cast to
    // quint8 keeps a character above 127 from spreading its sign over the others.
    static quint32 code(QByteArrayView type)
    {
        quint32 value = 0;
        for (qsizetype i = 0; i < 4 && i < type.size(); ++i)
            value = value << 8 | quint8(type[i]);
        return value;
    }
    // Type in the upper half, id in the lower. Without the cast to quint32 a negative id would be
    // sign-extended and overwrite the type.
    static quint64 key(quint32 type, int id) { return quint64(type) << 32 | quint32(id); }

    QHash<quint64, const QByteArray*> m_byKey;
    QHash<quint32, int> m_counts;
};

}

QList<PrefsResources::Resource> PrefsResources::collect()
{
    QList<Resource> out;
    qsizetype lists = 0;
    for (const TextList& list : kTextLists)
        lists += list.list->size();
    // The 5 are the single entries: one each of IPTC, SKEY and GRNS, and two of QTUD. Colours and
    // visibility add one per info field each.
    out.reserve(5 + Masse::EsearchfolderlistAlias.size() + lists + 2 * InfoListboxModul::kInfoFieldCount);
    const auto add = [&out](const char* type, int id, const char* name, const QByteArray& data) {
        out.append({QByteArray(type), id, QByteArray(name), data});
    };
    add(kIptcType, 0, "", MetaDataManager::IptcStandardfile.toUtf8());
    add(kQuickTimeType, 0, "", MetaDataManager::QTUDstandardfile.toUtf8());
    add(kQuickTimeType, 1, "", decimal(InfoListboxModul::QTLcode));
    add(kHotKeyType, 0, "", Masse::EZoomHotkeystring.toUtf8());
    // The stored record goes out byte for byte, not made anew from the folder.
    for (qsizetype i = 0; i < Masse::EsearchfolderlistAlias.size(); ++i)
        add(kFolderType, int(i), "", Masse::EsearchfolderlistAlias[i]);
    for (const TextList& list : kTextLists)
        for (qsizetype i = 0; i < list.list->size(); ++i)
            add(list.type, int(i), list.name, list.list->at(i).toUtf8());
    for (int i = 0; i < InfoListboxModul::kInfoFieldCount; ++i)
        add(kColourType, i, "", decimal(PrefsDataFork::colourToInteger(InfoListboxModul::EEinfocellColor[i])));
    for (int i = 0; i < InfoListboxModul::kInfoFieldCount; ++i)
        add(kHiddenType, i, "", decimal(InfoListboxModul::EEInfovisible[i]));
    add(kRenamerType, 0, "", Masse::EglobalRenamerString.toUtf8());
    return out;
}

// A missing single text becomes empty and a missing QTLcode becomes 0, whatever was set before.
// Colours and visibility beyond the resources present keep their values.
void PrefsResources::apply(const QList<Resource>& fork, const FolderResolver& resolve)
{
    const ForkIndex index(fork);
    MetaDataManager::IptcStandardfile = QString::fromUtf8(index.data(kIptcType, 0));
    MetaDataManager::QTUDstandardfile = QString::fromUtf8(index.data(kQuickTimeType, 0));
    InfoListboxModul::QTLcode = int(numberOf(index.data(kQuickTimeType, 1)));
    Masse::EZoomHotkeystring = QString::fromUtf8(index.data(kHotKeyType, 0));

    // Folders that no longer resolve are dropped, so the next write leaves them out.
    for (int i = 0; i < index.count(kFolderType); ++i) {
        const QByteArray record = index.data(kFolderType, i);
        const FolderItem folder = resolve(record);
        if (folder.isNil())
            continue;
        // The three lists grow together, so one index means the same folder in all of them; a
        // skipped folder is left out of each.
        Masse::EsearchfolderlistAlias.append(record);
        Masse::Esearchfolderlist.append(folder);
        Masse::EsearchfolderlistActivated.append(1);
    }
    for (const TextList& list : kTextLists)
        for (int i = 0; i < index.count(list.type); ++i)
            list.list->append(QString::fromUtf8(index.data(list.type, i)));

    // More entries than the info list has fields: the rest is ignored.
    for (int i = 0; i < index.count(kColourType) && i < InfoListboxModul::kInfoFieldCount; ++i)
        InfoListboxModul::EEinfocellColor[i] =
            PrefsDataFork::integerToColour(std::int32_t(numberOf(index.data(kColourType, i))));
    for (int i = 0; i < index.count(kHiddenType) && i < InfoListboxModul::kInfoFieldCount; ++i)
        InfoListboxModul::EEInfovisible[i] = int(numberOf(index.data(kHiddenType, i)));

    Masse::EglobalRenamerString = QString::fromUtf8(index.data(kRenamerType, 0));
}

// Reads the record as a UTF-8 path and gives an empty item unless an existing folder is there,
// which apply() takes as the sign to drop the entry.
FolderItem PrefsResources::resolveFolderRecord(const QByteArray& record)
{
    const FolderItem folder = FolderItem::fromPath(QString::fromUtf8(record));
    return !folder.isNil() && folder.Exists() && folder.Directory() ? folder : FolderItem();
}
