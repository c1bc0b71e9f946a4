#include "icons/TembryIcon.h"

#include "foundation/Exc.h"
#include "icons/IconFamilies.h"
#include "platform/FileIcons.h"
#include "platform/FolderItem.h"

#include <QPainter>

#include <exception>

namespace {

using Member = IconFamily::Member;

constexpr Member kLargeData[] = {Member::Large32BitData, Member::Large8BitData, Member::Large4BitData,
                                 Member::Large1BitData};

// The data and mask drawicon composes, in its order of preference.
void choose(const IconFamily& family, QImage& data, QImage& mask)
{
    data = family.member(Member::Thumbnail32BitData);
    mask = family.member(Member::Thumbnail8BitMask);
    if (!data.isNull() && !mask.isNull())
        return;
    data = QImage();
    for (Member member : kLargeData) {
        data = family.member(member);
        if (!data.isNull())
            break;
    }
    if (!data.isNull()) {
        mask = family.member(Member::Large8BitMask);
        if (mask.isNull())
            mask = family.member(Member::Large1BitMask);
        return;
    }
    data = family.member(Member::Small8BitData);
    mask = family.member(Member::Small8BitMask);
}

QImage composed(const IconFamily& family, int size)
{
    if (size <= 0 || !family.isValid())
        return {};
    QImage data;
    QImage mask;
    choose(family, data, mask);
    if (data.isNull())
        return {};
    // Small members keep their size, centred; the others fill the square.
    const QRect target = data.width() < size
        ? QRect((size - data.width()) / 2, (size - data.height()) / 2, data.width(), data.height())
        : QRect(0, 0, size, size);
    QImage colours(size, size, QImage::Format_RGB32);
    colours.fill(Qt::white);
    QImage opacity(size, size, QImage::Format_Grayscale8);
    opacity.fill(0);
    {
        QPainter painter(&colours);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, data, data.rect());
    }
    {
        QPainter painter(&opacity);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (mask.isNull()) {
            // No mask: the member is drawn opaque rather than vanishing.
            painter.fillRect(target, Qt::white);
        } else {
            QImage inverted = mask.convertToFormat(QImage::Format_Grayscale8);
            inverted.invertPixels();
            painter.drawImage(target, inverted, QRect(QPoint(0, 0), data.size()));
        }
    }
    QImage out(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        const auto* rgb = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        const uchar* alpha = opacity.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = (rgb[x] & 0x00FFFFFF) | (QRgb(alpha[x]) << 24);
    }
    return out;
}

}

QImage TembryIcon::drawicon(const IconFamily& family, int size) const
{
    try {
        return composed(family, size);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIcon.drawicon"));
        return {};
    }
}

QImage TembryIcon::drawMaskedIcon(const FolderItem& item, int size) const
{
    try {
        IconFamily family;
        if (item.isNil() || IconFamilies::ofItem(item, family) != 0 || !family.isValid())
            return {};
        const QImage picture = composed(family, size);
        return picture.isNull() ? FileIcons::imageFor(item, size) : picture;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIcon.drawMaskedIcon"));
        return {};
    }
}

QImage TembryIcon::drawmaskediconfileicon(const FolderItem& item, int size) const
{
    try {
        IconFamily family;
        if (item.isNil() || IconFamilies::ofIconFile(item, family) != 0 || !family.isValid())
            return {};
        const QImage picture = composed(family, size);
        return picture.isNull() ? FileIcons::imageFor(item, size) : picture;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIcon.drawmaskediconfileicon"));
        return {};
    }
}
