#pragma once

#include <QString>

// IPTC text options.
namespace Lan_IPTCproModul {

inline QString EiptcSeparator;  // separator for IPTC fields with several entries ("Separator for fields with multiple entries")
// The separator put between the values of a repeatable field: ", " while none is set.
inline QString separator()
{
    return EiptcSeparator.isEmpty() ? QStringLiteral(", ") : EiptcSeparator;
}
// 1: a value picked for a repeatable field goes in behind the separator, 0: behind one blank.
// Not stored: every start begins with 0.
inline int iptcaddseparatorauto = 0;

// The record-2 datasets that may occur several times: Sup. Category, Keywords, By-Line,
// By-Line Title, Writer.
inline bool IsRepeatableFieldNum(int dataset)
{
    return dataset == 20 || dataset == 25 || dataset == 80 || dataset == 85 || dataset == 122;
}

// The same five fields by the names the info list shows, in any letter case.
inline bool IsRepeatableField(const QString& name)
{
    for (const char* repeatable : {"Writer", "Keywords", "Sup. Category", "By-Line", "By-Line Title"}) {
        if (name.compare(QLatin1String(repeatable), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The caption's row of the info list.
inline bool iscaptionField(int fieldId)
{
    return fieldId == 81;
}
// The rows of the repeatable datasets: Sup. Category, Writer, By-Line, By-Line Title, Keywords.
inline bool isRepeatableField(int fieldId)
{
    return fieldId == 83 || fieldId == 84 || fieldId == 85 || fieldId == 86 || fieldId == 91;
}

}
