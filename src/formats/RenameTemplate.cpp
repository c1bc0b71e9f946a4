/*
 * Translates a rename template between one line of tagged text and the fields of RenameTemplate,
 * using tag helpers that pass their work on to PickListText. parse cuts out the value of each
 * group first and looks for the group's sub-elements only inside it. written builds the same
 * nesting from the inside out, in a fixed order, and leaves out what is off or empty.
 */
#include "formats/RenameTemplate.h"

#include "formats/PickListText.h"

namespace RenamerModul {

QString XMLsTag(const QString& name)
{
    return PickListText::startTag(name);
}

QString XMLeTag(const QString& name)
{
    return PickListText::endTag(name);
}

QString XMLgetTagB(const QString& text, const QString& name, bool& found)
{
    return PickListText::tagText(text, name, found);
}

QString XMLgetTag(const QString& text, const QString& name)
{
    // The flag is dropped here, so a caller that must tell a missing tag from an empty value needs
    // XMLgetTagB.
    bool found = false;
    return PickListText::tagText(text, name, found);
}

bool XMLExistsTag(const QString& text, const QString& name)
{
    // The end tag is searched from the start tag onwards, so an end tag that stands only before
    // the start tag does not count.
    const qsizetype open = text.indexOf(XMLsTag(name), 0, Qt::CaseInsensitive);
    return open >= 0 && text.indexOf(XMLeTag(name), open, Qt::CaseInsensitive) >= 0;
}

QString XMLDeleteTag(const QString& text, const QString& name, const QString& value)
{
    QString result = text;
    // Takes out every occurrence, not just the first. The case rule covers the whole search
    // string, so the value too matches in any letter case.
    return result.remove(XMLsTag(name) + value + XMLeTag(name), Qt::CaseInsensitive);
}

}

namespace {

using RenamerModul::XMLgetTag;

const QString kTrue = QStringLiteral("RNTrue");

// A value that is not the keyword counts as false, an empty one included; "rntrue" counts as true.
bool holdsTrue(const QString& text, const QString& tag)
{
    return XMLgetTag(text, tag).compare(kTrue, Qt::CaseInsensitive) == 0;
}

// The value may itself be a run of elements, which is how written nests the sub-elements in their
// group.
QString element(const QString& tag, const QString& value)
{
    return RenamerModul::XMLsTag(tag) + value + RenamerModul::XMLeTag(tag);
}

}

RenameTemplate RenameTemplate::parse(const QString& text)
{
    RenameTemplate rules;
    // Sub-elements are read inside their own group: "RNCaseS" and "RNRepCharRS" appear in two.
    if (const QString group = XMLgetTag(text, QStringLiteral("RNRepArea")); !group.isEmpty()) {
        // The braces fill the struct by position, with true for its on flag, so the values here
        // and in the groups below must stand in the order the fields are declared.
        rules.area = {true, XMLgetTag(group, QStringLiteral("RNRepAreaStart")),
                      XMLgetTag(group, QStringLiteral("RNRepAreaEnd")), XMLgetTag(group, QStringLiteral("RNRepCharRS"))};
    }
    if (const QString group = XMLgetTag(text, QStringLiteral("RNReplaceString")); !group.isEmpty()) {
        rules.strings = {true, XMLgetTag(group, QStringLiteral("RNRepSS")), XMLgetTag(group, QStringLiteral("RNRepRS")),
                         holdsTrue(group, QStringLiteral("RNCaseS")), XMLgetTag(group, QStringLiteral("RNRepOcc"))};
    }
    if (const QString group = XMLgetTag(text, QStringLiteral("RNRepChar")); !group.isEmpty()) {
        rules.characters = {true, XMLgetTag(group, QStringLiteral("RNRepCharSS")),
                            XMLgetTag(group, QStringLiteral("RNRepCharRS")), holdsTrue(group, QStringLiteral("RNCaseS"))};
    }
    if (const QString group = XMLgetTag(text, QStringLiteral("RNSequence")); !group.isEmpty()) {
        // The numbers stay texts: a start of "007" also carries the digit width 3, which a
        // conversion to a number would lose.
        rules.sequence = {true,
                          XMLgetTag(group, QStringLiteral("RNSeqBase")),
                          XMLgetTag(group, QStringLiteral("RNSeqstartnum")),
                          XMLgetTag(group, QStringLiteral("RNSeqInc")),
                          XMLgetTag(group, QStringLiteral("RNSeqAppS")),
                          XMLgetTag(group, QStringLiteral("RNSeqPos"))};
    }
    // These two have no on flag; an empty text means there is nothing to add.
    rules.prepend = XMLgetTag(text, QStringLiteral("RNPrepend"));
    rules.append = XMLgetTag(text, QStringLiteral("RNAppend"));
    rules.upperCase = holdsTrue(text, QStringLiteral("RNUppercase"));
    rules.lowerCase = holdsTrue(text, QStringLiteral("RNLowerCase"));
    rules.capitalize = holdsTrue(text, QStringLiteral("RNCapitalize"));
    return rules;
}

QString RenameTemplate::written() const
{
    QString text;
    if (area.on) {
        // The inner elements are written even when their values are empty. That keeps the group's
        // own value from being empty, which parse would read as the group being off.
        text += element(QStringLiteral("RNRepArea"), element(QStringLiteral("RNRepAreaStart"), area.start)
                                                         + element(QStringLiteral("RNRepAreaEnd"), area.end)
                                                         + element(QStringLiteral("RNRepCharRS"), area.replacement));
    }
    if (strings.on) {
        QString group = element(QStringLiteral("RNRepSS"), strings.search) + element(QStringLiteral("RNRepRS"), strings.replacement);
        // A flag that is not set is left out, since holdsTrue reads anything but the keyword as
        // false.
        if (strings.caseSensitive)
            group += element(QStringLiteral("RNCaseS"), kTrue);
        if (!strings.occurrence.isEmpty())
            group += element(QStringLiteral("RNRepOcc"), strings.occurrence);
        text += element(QStringLiteral("RNReplaceString"), group);
    }
    if (characters.on) {
        QString group = element(QStringLiteral("RNRepCharSS"), characters.find)
                        + element(QStringLiteral("RNRepCharRS"), characters.replacement);
        if (characters.caseSensitive)
            group += element(QStringLiteral("RNCaseS"), kTrue);
        text += element(QStringLiteral("RNRepChar"), group);
    }
    if (sequence.on) {
        QString group = element(QStringLiteral("RNSeqBase"), sequence.base) + element(QStringLiteral("RNSeqstartnum"), sequence.start)
                        + element(QStringLiteral("RNSeqInc"), sequence.step) + element(QStringLiteral("RNSeqAppS"), sequence.after);
        if (!sequence.position.isEmpty())
            group += element(QStringLiteral("RNSeqPos"), sequence.position);
        text += element(QStringLiteral("RNSequence"), group);
    }
    if (!prepend.isEmpty())
        text += element(QStringLiteral("RNPrepend"), prepend);
    if (!append.isEmpty())
        text += element(QStringLiteral("RNAppend"), append);
    if (upperCase)
        text += element(QStringLiteral("RNUppercase"), kTrue);
    if (lowerCase)
        text += element(QStringLiteral("RNLowerCase"), kTrue);
    if (capitalize)
        text += element(QStringLiteral("RNCapitalize"), kTrue);
    return text;
}
