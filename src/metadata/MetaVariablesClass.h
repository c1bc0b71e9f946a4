#pragma once

#include "items/FolderItem.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

// The values of the pattern variables for one item. Every value is an empty text for a nil
// item or one that cannot be read.
class MetaVariablesClass {
public:
    // Every record-2 dataset value of iim, and url, with its variables replaced for the item;
    // a value that comes out empty drops its dataset; datasets of other records go through
    // unchanged and stray bytes between datasets are left out. Date Created becomes CCYYMMDD where it reads as a date. Always 0.
    int ReplaceAllVariables(const FolderItem& item, QByteArray& iim, QByteArray& url) const;
    // The text with its variables replaced for the item.
    QString RepReplace(const FolderItem& item, const QString& text) const;

    // What "now" is; tests set a fixed moment. Unset: the system clock.
    static inline std::function<QDateTime()> clock;
    static QDateTime now();

    QString RepDateToday(bool longDate) const;
    QString RepTimeNow(bool longTime) const;
    // Short date, with withTime followed by ", " and the long time.
    QString RepCreated(const FolderItem& item, bool withTime) const;
    QString RepModificated(const FolderItem& item, bool withTime) const;
    // The name's extension, dot included; empty for folders and names without one.
    QString RepSuffix(const FolderItem& item) const;
    // kind 1 the name, 2 the display name, 0 the name without its extension.
    QString RepFileName(const FolderItem& item, int kind) const;
    QString RepFolderName(const FolderItem& item) const;
    // Data and resource fork together: "k" kilobytes ("0.0"), "b" bytes ("0"), anything else
    // megabytes ("0.00"); no unit is written.
    QString Repsize(const FolderItem& item, const QString& unit) const;
};
