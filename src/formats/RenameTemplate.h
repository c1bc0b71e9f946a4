#pragma once

#include <QString>

// A rename template: one line of tagged text ("<tag>value</tag>", no escaping) holding up to
// six rule groups, as the pick lists of stored templates keep them. Tags and keyword values
// are found in any letter case; values keep their letters as stored. A group whose value is
// empty or missing is off.
struct RenameTemplate {
    // "RNRepArea": characters start to end (from 1, decimal texts) replaced.
    struct Area {
        bool on = false;
        QString start;
        QString end;
        QString replacement;
        bool operator==(const Area&) const = default;
    };
    // "RNReplaceString": occurrence "RNRepAll" (or empty), "RNRepFirst" or "RNRepLast".
    struct Strings {
        bool on = false;
        QString search;
        QString replacement;
        bool caseSensitive = false;
        QString occurrence;
        bool operator==(const Strings&) const = default;
    };
    // "RNRepChar": each character of find replaced by the one at its position in replacement.
    struct Characters {
        bool on = false;
        QString find;
        QString replacement;
        bool caseSensitive = false;
        bool operator==(const Characters&) const = default;
    };
    // "RNSequence": base + number + after, the number start + index * step written with at least
    // as many digits as start has characters; position "RNseqrepO", "RNSeqPre" or "RNSeqAppS".
    struct Sequence {
        bool on = false;
        QString base;
        QString start;
        QString step;
        QString after;
        QString position;
        bool operator==(const Sequence&) const = default;
    };

    Area area;
    Strings strings;
    Characters characters;
    Sequence sequence;
    QString prepend;       // "RNPrepend"
    QString append;        // "RNAppend"
    bool upperCase = false;    // "RNUppercase" holding "RNTrue"
    bool lowerCase = false;    // "RNLowerCase"
    bool capitalize = false;   // "RNCapitalize"

    // The first occurrence of each group wins; text outside the groups and the "RNMenuName"
    // of a stored row are ignored.
    static RenameTemplate parse(const QString& text);
    // The groups that are on, in the fixed order, without separators; sub-elements "RNCaseS",
    // "RNRepOcc" and "RNSeqPos" only when set, the prepend and append texts only when not empty.
    QString written() const;

    bool operator==(const RenameTemplate&) const = default;
};

// The tag helpers of the tagged text. Tag names are found without regard to letter case.
namespace RenamerModul {

QString XMLsTag(const QString& name);
QString XMLeTag(const QString& name);
// The value between the first start tag and the first end tag at or after it; found tells
// whether both were there, also for an empty value.
QString XMLgetTagB(const QString& text, const QString& name, bool& found);
QString XMLgetTag(const QString& text, const QString& name);
// The start tag occurs and the end tag at or after it.
bool XMLExistsTag(const QString& text, const QString& name);
// text without any start tag + value + end tag.
QString XMLDeleteTag(const QString& text, const QString& name, const QString& value);

}
