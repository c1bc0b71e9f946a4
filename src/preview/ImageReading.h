#pragma once

#include "items/FolderItem.h"
#include "items/ItemBytes.h"

#include <QImageReader>
#include <QString>

#include <memory>

// What every picture reader of the program shares: the allocation budget a decode runs under,
// the result code of a reader that failed, a resolution in dots per inch and whether the file
// states one.
namespace ImageReading {

// Megabytes one decoded image may take; a file declaring more pixels fails before anything
// is allocated for them.
inline constexpr int kAllocationBudgetMB = 512;

// QuickTime's codes, which the error texts know.
inline constexpr int kCodecErr = -8960;          // the decoder failed without saying why
inline constexpr int kCodecBadData = -8969;      // damaged data, or more pixels than the budget
inline constexpr int kCantFindHandler = -2003;   // no reader for the file's format

// A picture file opened by its name's bytes, so any name opens; a FIFO, device or folder
// named like a picture is never read. What the reader reads within the first keep bytes is
// kept for the header readers (the head by default); the device's own copy of the rest lasts
// as long as the decode.
class Source {
public:
    explicit Source(const FolderItem& item, qint64 keep = ItemBytes::kHeadBytes);
    // 0, or the open's code (a missing file or one that is no plain file: kFileNotFound).
    int error() const;
    ItemBytes& bytes() { return m_bytes; }
    QIODevice* device() { return m_device.get(); }

private:
    ItemBytes m_bytes;
    std::unique_ptr<QIODevice> m_device;
};

// A reader of source under the budget; format "" lets the reader guess from the content.
void prepare(QImageReader& reader, Source& source, const QByteArray& format = {});
// The format to read item as: one of our own that its first bytes cannot tell for sure (a
// TGA file, whose header other readers may take for theirs) when its name extension names it
// and its head fits it; else "", the content decides.
QByteArray formatByName(const FolderItem& item, QByteArrayView head);
// The reader's failure as a result code, never 0.
int errorCode(const QImageReader& reader);
// Whether every pixel is fully opaque: a decoder that keeps every picture with alpha (PCX)
// still tells an opaque one as RGB.
bool opaqueEverywhere(const QImage& image);
// Dots per metre as whole dots per inch, to the nearest; a picture that states no resolution
// counts 72 dpi.
int dotsPerInch(int dotsPerMetre);
inline constexpr int kDotsPerMetreAt72 = 2835;

// Whether a file of format (as its reader names it), whose data bytes holds, states the
// resolution its reader gives the decoded picture: a JPEG's JFIF density, a PNG's pHYs chunk in
// metres, a TIFF's first directory, a BMP's header; our own readers start at 72 dpi and take
// what the file states. Qt's readers give a picture of a file that states none the screen's
// resolution, and a GIF never states one. Where the head cannot tell (cut short), the reader's
// answer holds.
bool statesResolution(QByteArrayView format, ItemBytes& bytes);
// A TIFF's resolution in dots per inch from its first directory, read where it lies: 0, both
// 0 when it states none; else the reading's failure code.
int tiffResolution(ItemBytes& bytes, int& horizontal, int& vertical);

}
