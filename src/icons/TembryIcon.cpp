/*
 * Turns icon families, items and icon files into pictures of a wanted size, getting the families
 * from IconFamilies and the composing from IconFamily. Failure has one form for callers, a null
 * image, and exceptions are turned into it too.
 */
#include "icons/TembryIcon.h"

#include "foundation/Exc.h"
#include "icons/IconFamilies.h"
#include "desktop/FileIcons.h"
#include "items/FolderItem.h"

#include <exception>

QImage TembryIcon::drawicon(const IconFamily& family, int size) const
{
    try {
        return family.composed(size);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIcon.drawicon"));
        return {};
    }
}

QImage TembryIcon::drawMaskedIcon(const FolderItem& item, int size) const
{
    try {
        IconFamily family;
        // The desktop's icon further down stands in for a valid family that composes to nothing,
        // not for a family that could not be had.
        if (item.isNil() || IconFamilies::ofItem(item, family) != 0 || !family.isValid())
            return {};
        const QImage picture = family.composed(size);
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
        const QImage picture = family.composed(size);
        return picture.isNull() ? FileIcons::imageFor(item, size) : picture;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIcon.drawmaskediconfileicon"));
        return {};
    }
}
