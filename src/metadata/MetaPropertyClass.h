#pragma once

#include "metadata/MetaData.h"

#include "items/FolderItem.h"

#include <QByteArray>
#include <QString>

#include <array>

// One merge of an IPTC template into an item's own IPTC, field by field by the rule digit of
// each field: 0 replaced always, 1 not replaced, 2 not replaced if the item has a value,
// 3 added. Made for one item and dropped.
class MetaPropertyClass {
public:
    // What the merged record is written in: the item's own UTF-8 where its record says so,
    // else the IPTC write encoding; or the write encoding always ("Change IPTC Encoding").
    enum class Output { ItemsEncoding, WriteEncoding };

    // On entry iim and url are the template's record and URL; on return the merged record
    // and URL, in the write encoding. 0, or the code of the item's record that could not be read (iim and url then
    // as given: nothing is to be written). The item's and the template's texts are each read
    // as UTF-8 where their record's 1:90 says so, else in the IPTC read encoding.
    //
    // Whatever the item holds beyond the field table (record 1, 2:00, other datasets and
    // records) and every field its rule leaves as it was keep their bytes, re-encoded only
    // when the encoding read and the one written differ; 1:90 marks UTF-8 exactly when the
    // texts are written as UTF-8. Records come in order, datasets ascending within each.
    int Replace(const FolderItem& item, QByteArray& iim, QByteArray& url, const QString& rules);
    // The same written as output says, with the template's pattern variables replaced for
    // item first (withVariables), in its decoded texts and URL. A failure inside answers
    // kIOError, iim and url then as given.
    int Replace(const FolderItem& item, QByteArray& iim, QByteArray& url, const QString& rules, bool withVariables,
                Output output);
    // A record-2 dataset of the field table (the URL is none).
    static bool isFieldDataSet(int dataset);
    // The rule digit at position (from 0) of a template's rule string, shared by the IPTC and
    // the QuickTime templates: a character that is no digit is rule 0, a position past the
    // end is pastEnd.
    static int RuleAt(const QString& rules, qsizetype position, int pastEnd);
    // Merges one dataset's template value into LocalIPTCArray.
    void Subfunction1(int rule, int dataset, const QString& templateValue);
    // url: the template's URL on entry, the merged URL on return.
    void subfunction2(int rule, QString& url);

    // The item's values by dataset (the URL in MetaData::kURLDataSet), then the merged ones.
    std::array<QString, MetaData::kIPTCDataSets> LocalIPTCArray;
    // The rule of each dataset plus 1; 0 where the dataset has none.
    std::array<int, MetaData::kIPTCDataSets> LocalPropertiesArray{};
};
