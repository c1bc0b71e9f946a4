#pragma once

#include "infolist/InfoListboxModul.h"

#include "items/FolderItem.h"

#include <QByteArray>

#include <array>

// The info list's field labels, area order and stored field names. It keeps nothing between
// calls: make one for each use.
class MetaStd {
public:
    using Labels = std::array<QString, InfoListboxModul::kInfoFieldCount>;

    // The built-in labels of every field and the ends of the metadata ranges.
    void SetStandardbezeichner();
    void MinfosortTostandard();
    // The start-up step after the preferences: IPTC identifiers, the area order repaired when
    // it has a 0 or two areas share a base, every area present.
    void MInfoLIstboxOpen();

    // The field rules of the item about to be shown, as fifty digits: the batch rules in group
    // editing, else the template's own (resource 'PROP' 0), else none.
    void MetaTemplateCheck(const FolderItem& item, bool groupEdit);
    // Sets the rule of one IPTC or QuickTime user-data field: in the batch rules while they are
    // shown, else in the template's resource, always as fifty digits. -1 for a field without a
    // rule, -50 for a rule that is no digit, -43 when the template's fork does not open, -108541
    // for an item that is no template.
    int MetaTemplateWrite(const FolderItem& item, int fieldId, int rule);

    // "FieldNames.plist" in the support folder: the labels the user gave the fields.
    void GetStoredFieldnames();
    // Replaces the file whole; a failure is shown in an alert and answered as a result code,
    // so the caller can offer the save again.
    int SaveStoredFieldnames();

    // The file's document for labels 0 to 239, and its reading: each non-empty name, by the
    // position of its entry, replaces the label. Nothing changes unless the whole document
    // reads; documents with a DTD (and so with entities of their own) are refused.
    static QByteArray storedFieldnamesDocument(const Labels& labels);
    static int applyStoredFieldnames(const QByteArray& document, Labels& labels);

    // Whether an area order may stand: no base 0 and no base twice.
    static bool isUsableSorting(const std::array<int, 16>& sorting);
};
