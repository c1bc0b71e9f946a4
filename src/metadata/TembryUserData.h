#pragma once

#include "formats/QuickTimeUserData.h"
#include "formats/QuickTimeUserDataList.h"
#include "metadata/QuickTimeMovieFile.h"
#include "items/FolderItem.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QStringList>

#include <cstdint>

// The user data of one opened movie: its texts read in one region (language) at a time, and
// its items changed in memory and saved into the movie file as a whole.
class TembryUserData {
public:
    TembryUserData(const QuickTimeUserData& data, const QuickTimeMovieFile& file, const QuickTimeUserDataList& items)
        : m_data(data), m_file(file), m_items(items)
    {
    }

    // Template results of the program's own.
    static constexpr int kNoRuleResource = -99943;   // the template's rule resource cannot be read
    static constexpr int kNoRules = -77777;           // the template holds no rule string
    static constexpr int kTemplateItemUnread = -99911;

    int Lcode = 0;                  // the region whose texts are read
    bool returnalways00 = false;    // a type without text in Lcode gives its texts of region 0
    QByteArray separator = QByteArrayLiteral(", ");   // joins several texts of one type

    // texts gets one entry per TembryMovieManager::QTUDTags, then one per extra type (four
    // Mac Roman characters): every text of the type in the region, joined, in the file's
    // encoding, as the items stand now. 0.
    int GetAllText(const QStringList& extraTypes, QList<QByteArray>& texts) const;
    // Every non-empty text of type in region Lcode, item by item, joined by separator; with
    // returnalways00, those of region 0 when Lcode gives none. The bytes as they stand.
    QByteArray GetTag(std::uint32_t type) const;

    // Applies the template movie's texts by its rule digits (resource 'PROP' 0, one per known
    // type), its pattern variables expanded for item, and saves into item. 0 or a code; on
    // any failure the movie file is as it was.
    int CopyUserData(const FolderItem& item, const FolderItem& templateFile);
    // A new template movie at target (never replacing a file there: kDuplicateName) whose user
    // data holds a copy of every item of the known types, in their order. flag and n have no
    // effect. 0 or the code of a failed write, target then left as it was.
    int MakeUDTemplate(const FolderItem& target, bool flag, int n) const;
    // Removes the items of the known types, all of them for region -1, else those with a text
    // in region, and saves into item. Items of other types stay.
    int DeleteAllUserdata(const FolderItem& item, int region);

    // Replaces the texts of type in region by the parts of value (bytes as stored in that
    // region) split at separator, one new item per non-empty part, and saves into item. The
    // texts of other regions stay. 0 or a code; after any failure nothing is saved and the
    // movie is as it was.
    int SetTag(const FolderItem& item, const QByteArray& value, std::uint32_t type, int region);

    // Whether an item of type holds a text in region.
    bool DoesUDExist(std::uint32_t type, int region) const;
    // Takes the texts of region out of the items of type; an item left without a text goes. 0.
    int DeleteTag(std::uint32_t type, int region);
    int DeleteTagAllLanguages(std::uint32_t type);
    // out: the text of region with its pattern variables replaced for item; bytes without one
    // stay exact. 0, or TextUtilitiesModul::kNotInMacRoman for a value the region cannot hold.
    int ReplaceQTUDVariables(const QByteArray& text, int region, const FolderItem& item, QByteArray& out) const;
    // The items as changed so far written into item, the movie file they were read from; the
    // object then stands for the saved file, so that it can be changed and saved again.
    int SaveAMovieChanges(const FolderItem& item);

    const QuickTimeUserDataList& items() const { return m_items; }

private:
    int applyRule(int rule, std::uint32_t type, const QuickTimeUserDataList& from, const FolderItem& item,
                  QSet<quint64>& cleared);

    QuickTimeUserData m_data;
    QuickTimeMovieFile m_file;
    QuickTimeUserDataList m_items;
};
