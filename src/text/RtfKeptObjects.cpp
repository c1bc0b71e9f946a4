/*
 * Carries RTF groups inside character formats as custom properties and reads them back from there.
 * objectFormat builds the format for the object character of one group, and group restores the
 * group from it. withHidden and hidden do the same for lists of groups that ride on the format of
 * an ordinary character. drawIn gives a document's layout a Drawer, which sizes and paints a
 * group's frame from the properties objectFormat stored, so the two must agree on their meaning.
 */
#include "text/RtfKeptObjects.h"

#include "formats/RtfPicture.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>

#include <algorithm>
#include <array>
#include <atomic>

namespace RtfKeptObjects {

namespace {

// Destinations that hold a picture or an object a reader of the document sees. A nonshppict
// group is the stand-in for readers that do not know the picture beside it.
constexpr auto kSeen = std::to_array<const char*>({
    "pict", "shppict", "object", "macpict", "pmmetafile", "wmetafile", "dibitmap", "wbitmap",
});

// Twips at 96 pixels an inch; a hostile size is held to a sane one.
constexpr int kTwipsPerPixel = 15;
constexpr int kLargestSide = 4096;
constexpr int kFrameSide = 32;

bool seen(const QByteArray& destination)
{
    // The match is exact and case-sensitive, so a destination missing from the list counts as not
    // seen and takes no room.
    for (const char* name : kSeen) {
        if (destination == name)
            return true;
    }
    return false;
}

// Pixels of a goal size in twips at a scale in percent; 0 when not given.
int pixels(int twips, int scale)
{
    if (twips <= 0)
        return 0;
    // The product is taken in 64 bits, so large twips times scale cannot overflow. For example,
    // 2880 twips at 50 percent give 1440, which is 96 pixels. The lower bound of 1 keeps a tiny
    // goal apart from the 0 that means not given: 10 twips divide to 0 and become 1.
    const qint64 value = qint64(twips) * std::clamp(scale, 1, 1000) / 100 / kTwipsPerPixel;
    return static_cast<int>(std::clamp<qint64>(value, 1, kLargestSide));
}

// A format's list of groups: bytes, kind and field number of each.
QVariantList encoded(const QList<RtfKept>& groups)
{
    QVariantList list;
    // decodedGroups reads these three parts by position, so their order and number must change in
    // both places together.
    for (const RtfKept& group : groups)
        list.append(QVariant(QVariantList{group.bytes, static_cast<int>(group.kind), group.field}));
    return list;
}

QList<RtfKept> decodedGroups(const QVariant& value)
{
    QList<RtfKept> groups;
    for (const QVariant& entry : value.toList()) {
        const QVariantList parts = entry.toList();
        // An entry of another shape is skipped, so the indexing below stays in range.
        if (parts.size() != 3)
            continue;
        RtfKept group;
        group.bytes = parts[0].toByteArray();
        group.kind = static_cast<RtfKept::Kind>(parts[1].toInt());
        group.field = parts[2].toInt();
        groups.append(group);
    }
    return groups;
}

int nextNumber()
{
    // The counter is atomic, so callers on different threads get different numbers; the first one
    // given out is 1.
    static std::atomic<int> number = 0;
    return ++number;
}

QImage decoded(const RtfPicture& picture)
{
    // A null image, from another kind or from data that fails to decode, is what makes
    // objectFormat fall back to a frame.
    switch (picture.kind) {
    case RtfPicture::Kind::Png: return QImage::fromData(picture.data, "PNG");
    case RtfPicture::Kind::Jpeg: return QImage::fromData(picture.data, "JPEG");
    default: return QImage();
    }
}

}

bool takesRoom(const RtfKept& group)
{
    return group.kind == RtfKept::Kind::Group && seen(group.destination);
}

QTextCharFormat objectFormat(const RtfKept& group, const QTextCharFormat& around, QImage& picture)
{
    // The caller's image is cleared first, so a null picture afterwards reliably means that no
    // image format was made.
    picture = QImage();
    const bool shown = takesRoom(group);
    const RtfPicture found = shown ? RtfPicture::find(group.bytes) : RtfPicture();
    if (shown)
        picture = decoded(found);
    const int width = pixels(found.goalWidth, found.scaleX);
    const int height = pixels(found.goalHeight, found.scaleY);
    QTextCharFormat format = around;
    if (!picture.isNull()) {
        QTextImageFormat image;
        image.merge(around);
        // The goal size is used only when both sides are known; without it the image is laid out
        // at its own size.
        if (width > 0 && height > 0) {
            image.setWidth(width);
            image.setHeight(height);
        }
        format = image;
    } else {
        format.setObjectType(kObjectType);
        format.setProperty(kShownProperty, shown);
        // One known side is not enough here either: a goal of 1440 by 0 twips gives a 32 by 32
        // frame, not 96 by 32.
        format.setProperty(kWidthProperty, width > 0 && height > 0 ? width : kFrameSide);
        format.setProperty(kHeightProperty, width > 0 && height > 0 ? height : kFrameSide);
    }
    // These are set on images and frames alike, so group can restore the bytes from either.
    format.setProperty(kBytesProperty, group.bytes);
    format.setProperty(kKindProperty, static_cast<int>(group.kind));
    format.setProperty(kFieldProperty, group.field);
    // Formats that differ only in their bytes would share one hash in the document's table.
    format.setProperty(kNumberProperty, nextNumber());
    return format;
}

QTextCharFormat withHidden(const QTextCharFormat& format, const QList<RtfKept>& before, const QList<RtfKept>& after)
{
    QTextCharFormat carrying = format;
    carrying.setProperty(kHiddenBeforeProperty, encoded(before));
    carrying.setProperty(kHiddenAfterProperty, encoded(after));
    carrying.setProperty(kHiddenNumberProperty, nextNumber());
    return carrying;
}

std::optional<Hidden> hidden(const QTextFormat& format)
{
    // The number is the mark of a carrying format, since withHidden sets it even when both lists
    // are empty.
    if (!format.hasProperty(kHiddenNumberProperty))
        return std::nullopt;
    return Hidden{decodedGroups(format.property(kHiddenBeforeProperty)), decodedGroups(format.property(kHiddenAfterProperty)),
                  format.intProperty(kHiddenNumberProperty)};
}

std::optional<RtfKept> group(const QTextFormat& format)
{
    if (!format.hasProperty(kBytesProperty))
        return std::nullopt;
    RtfKept kept;
    kept.bytes = format.property(kBytesProperty).toByteArray();
    kept.kind = static_cast<RtfKept::Kind>(format.intProperty(kKindProperty));
    kept.field = format.intProperty(kFieldProperty);
    return kept;
}

QString newPictureName()
{
    static std::atomic<quint64> next = 0;
    return QStringLiteral("pendrimory-picture:%1").arg(++next);
}

void drawIn(QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // The layout is the Drawer's parent and deletes it. The check above makes a repeated call for
    // the same layout harmless.
    if (!layout->handlerForObject(kObjectType))
        layout->registerHandler(kObjectType, new Drawer(layout));
}

QSizeF Drawer::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    if (!format.boolProperty(kShownProperty))
        return {0, 0};
    return QSizeF(format.intProperty(kWidthProperty), format.intProperty(kHeightProperty));
}

void Drawer::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format)
{
    if (!format.boolProperty(kShownProperty) || rect.isEmpty())
        return;
    painter->save();
    // A pen of width 0 is cosmetic: it stays one pixel wide at any painter scale.
    painter->setPen(QPen(Qt::gray, 0));
    painter->setBrush(QColor(240, 240, 240));
    // An outline is drawn on the right and bottom edges of its rectangle, so the frame is made one
    // pixel smaller to stay within the object's space.
    const QRectF frame = rect.adjusted(0, 0, -1, -1);
    painter->drawRect(frame);
    painter->drawLine(frame.topLeft(), frame.bottomRight());
    painter->drawLine(frame.topRight(), frame.bottomLeft());
    painter->restore();
}

}
