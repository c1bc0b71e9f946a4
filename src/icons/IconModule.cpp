/*
 * Passes each request to a temporary TembryIcon, so nothing is kept from one call to the next.
 */
#include "icons/IconModule.h"

#include "icons/TembryIcon.h"

namespace IconModule {

QImage drawMaskedIcon(const FolderItem& item, int size)
{
    return TembryIcon().drawMaskedIcon(item, size);
}

QImage drawMaskedIconfileicon(const FolderItem& item, int size)
{
    return TembryIcon().drawmaskediconfileicon(item, size);
}

}
