#pragma once

#include "platform/FolderItem.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>

class ItemBytes;

// The pictures of one item for the views that show it: the picture read for the size of the
// view that asked last, never larger than that view, and what kind of item it is. A holder
// may wait for its picture: the item display has it decoded on a worker and hands it in.
class PPictureClass {
public:
    // Kinds as the display passes them: 1 image, 2 movie, 3 audio, 9 other (its icon),
    // 10 PDF, 12 icon file.
    int kind() const { return m_kind; }
    const FolderItem& item() const { return m_item; }
    // The picture read last; null when none could be read for the item, or while it is read.
    const QImage& picture() const { return m_picture; }
    // The image views render a PDF document itself, not its stored preview.
    bool gshowpdfimmediately = false;

    // Clears the holder and reads the item's picture for a view of width x height: a picture
    // file is decoded at that size (keeping its proportions, never enlarged). 0, or the
    // reader's result code.
    int PPgetpreview(const FolderItem& item, const QString& suffix, int width, int height, int zoom, int maxSize,
                     int kind);
    // Clears the holder and attaches the item without reading pictures.
    void PPloadfile(const FolderItem& item, const QString& suffix, int maxOriginal, int kind);
    // Stores a preview in the item; the stored previews are not built here, so it answers that
    // the service is missing and stores nothing.
    int PPCreatePreview(const FolderItem& item, const QString& suffix, bool overwrite, bool earlier, bool sharpen,
                        int minSize, int kind);

    // The picture decoded elsewhere for the item the holder is attached to.
    void setPicture(const QImage& picture) { m_picture = picture; }

    // Decodes the picture in bytes for a view of bounds (keeping its proportions, never
    // enlarged, turned as its EXIF orientation says). Thread-safe. A read answers a failure,
    // and the decode stops, once cancelled reads as true. 0, or kIOError.
    static int readPicture(ItemBytes& bytes, QSize bounds, QImage& out, const std::atomic<bool>* cancelled = nullptr);

private:
    void clear();

    FolderItem m_item;
    int m_kind = 0;
    QImage m_picture;
};
