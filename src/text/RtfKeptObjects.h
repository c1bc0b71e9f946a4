#pragma once

#include "formats/RtfState.h"

#include <QImage>
#include <QObject>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <optional>

// The groups of an RTF document the field does not show as text, carried by the field so a save
// writes them back where they stood. A picture Qt can decode shows as that picture, another
// picture or an object as an empty frame, each an object character that carries the group's
// bytes. The rest takes no room and is no character: it rides on the format of the character
// before it (of the document's first one when it came before all of them).
namespace RtfKeptObjects {

// The object type of a kept group that is not shown as a picture.
constexpr int kObjectType = QTextFormat::UserObject + 1;
// Where a format carries its group.
constexpr int kBytesProperty = QTextFormat::UserProperty + 2;
constexpr int kKindProperty = QTextFormat::UserProperty + 3;
constexpr int kFieldProperty = QTextFormat::UserProperty + 4;
constexpr int kShownProperty = QTextFormat::UserProperty + 5;
constexpr int kWidthProperty = QTextFormat::UserProperty + 6;
constexpr int kHeightProperty = QTextFormat::UserProperty + 7;
constexpr int kNumberProperty = QTextFormat::UserProperty + 8;
// Where a character's format carries the groups that take no room before and after it, under a
// number of their own: text typed next to the character takes its format, and they go back once.
constexpr int kHiddenBeforeProperty = QTextFormat::UserProperty + 11;
constexpr int kHiddenAfterProperty = QTextFormat::UserProperty + 12;
constexpr int kHiddenNumberProperty = QTextFormat::UserProperty + 13;

struct Hidden {
    QList<RtfKept> before;
    QList<RtfKept> after;
    int number = 0;
};

// Whether group shows as a picture or a frame; the rest takes no room.
bool takesRoom(const RtfKept& group);
// The format of the object character that stands for group in text of format around; picture
// gets the decoded picture when it shows as one, and the format is then an image format that
// still needs a name.
QTextCharFormat objectFormat(const RtfKept& group, const QTextCharFormat& around, QImage& picture);
// The group an object character's format carries, if any.
std::optional<RtfKept> group(const QTextFormat& format);
// format carrying groups that take no room before and after its character.
QTextCharFormat withHidden(const QTextCharFormat& format, const QList<RtfKept>& before, const QList<RtfKept>& after);
// The groups that take no room a character's format carries, if any.
std::optional<Hidden> hidden(const QTextFormat& format);
// A name for a picture's resource, one no other has.
QString newPictureName();
// Lets document draw the objects of kept groups.
void drawIn(QTextDocument& document);

// Draws a picture or object that cannot be shown as an empty frame, and nothing for the rest.
class Drawer : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;
};

}
