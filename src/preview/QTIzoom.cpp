/*
 * Cuts a rectangle out of a decoded image and scales it into a square picture. The decoded source
 * and the output picture are kept apart between calls, so moving the rectangle costs one clear and
 * one draw, while a new size adds only a new output picture.
 */
#include "preview/QTIzoom.h"

#include "foundation/Exc.h"
#include "multimedia/Graphics.h"
#include "preview/ImageReading.h"

#include <QImageReader>

PictureRef QTIzoom::getzoom(const FolderItem& item, int size, int x, int y, int w, int h)
{
    try {
        if (item.isNil() || size <= 0)
            return nullptr;
        // Another item: the source is read again. Another loupe size only needs another picture.
        if (!opened || !(item == m_item)) {
            // Cleared before the read, so any early return or exception below leaves opened false
            // and the next call reads the file again.
            opened = false;
            p = nullptr;
            m_source = nullptr;
            ImageReading::Source source(item);
            if (source.error() != 0)
                return nullptr;
            QImageReader reader;
            ImageReading::prepare(reader, source);
            const QImage decoded = reader.read();
            if (decoded.isNull())
                return nullptr;
            m_source = std::make_shared<Picture>(decoded);
            m_item = item;
            opened = true;
        }
        if (!p || p->width() != size)
            p = newPicture(size, size);
        if (w <= 0 || h <= 0 || !p)
            return nullptr;
        Graphics& g = p->graphics();
        // The picture is reused, so the last cut must be wiped before the new one goes in.
        g.clearRect(0, 0, p->width(), p->height());
        g.drawPicture(*m_source, 0, 0, size, size, x, y, w, h);
        return p;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("QTIzoom"));
        return nullptr;
    }
}
