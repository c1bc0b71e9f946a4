// The special data of EPS, PICT, GIF and other pictures, and the empty readers of movies and
// sounds.
#include "metadata/MetaDataSpecial.h"

#include "formats/EpsDocument.h"
#include "formats/GifInfo.h"
#include "formats/PictHeader.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "items/BinaryStream.h"
#include "items/ItemBytes.h"
#include "items/ItemResourceFork.h"

#include <QImageReader>

namespace MetaData {

namespace {

// Animated GIFs are walked to their end for the frame count; past this the frames are
// counted as far as read.
constexpr qint64 kLargestGif = 64 * 1024 * 1024;
// A PICT's clipping path is shown by the name of this resource; its data is not read here.
const QString kClippingPathType = QStringLiteral("8BIM");
constexpr int kClippingPathId = 2000;

// An empty value means that nothing was found, so the text already in the field stays. This keeps
// the rule that a reader leaves alone whatever it cannot set.
void setIf(QString& field, const QString& value)
{
    if (!value.isEmpty())
        field = value;
}

QString number(qint64 value) { return QString::number(value); }

// Unlike setIf this overwrites all three texts, so x and y must be real values in dots per inch.
void setScreenResolution(SpecialData& into, int x, int y)
{
    into.SDXresolution = number(x);
    into.SDYresolution = number(y);
    into.SDResolutionunit = QStringLiteral("dpi");
}

}

// Reads the start of the comments and, on request, the end of the file, so a large EPS is never
// loaded whole. Parsing is left to EpsDocument; this method supplies the bytes and copies the
// texts found.
int MgetSpecialDataEPS(const FolderItem& item, SpecialData& into)
{
    try {
        int err = 0;
        const std::unique_ptr<BinaryStream> stream = BinaryStream::open(item.nativePath(), BinaryStream::Mode::Read, &err);
        if (!stream)
            return err;
        qint64 at = 0;
        // The first ten bytes decide whether this is an EPS and set `at` to where its comments
        // begin. Only kNotEps is turned into kNotOfKind; other codes go to the caller unchanged.
        if (const int signature = EpsDocument::commentStart(stream->Read(10), at); signature != 0)
            return signature == EpsDocument::kNotEps ? kNotOfKind : signature;
        const qint64 length = stream->Length();
        // A DOS header pointing past the file is damage, not an empty document.
        if (at > length)
            return ResultCodes::kDamagedFork;
        // The signature check has moved the position to 10, so it must be set to `at` before the
        // head is read.
        stream->setPosition(at);
        const QByteArray head = stream->Read(EpsDocument::kCommentHeadBytes);
        // The end is read only if readComments calls this. The lower bound of 0 matters for a file
        // shorter than kCommentTailBytes, where the subtraction is negative and the whole file is
        // read.
        const auto tail = [&] {
            stream->setPosition(std::max<qint64>(0, length - EpsDocument::kCommentTailBytes));
            return stream->Read(EpsDocument::kCommentTailBytes);
        };
        // This covers the signature and head reads only. A failure inside `tail` happens later and
        // is reported by the final return, when the texts found have already been stored.
        if (stream->LastError() != 0)
            return stream->LastError();
        EpsDocument::Comments c;
        EpsDocument::readComments(head, tail, c);
        // Each text goes through setIf, so a comment missing from the file does not blank what the
        // caller had.
        setIf(into.SDwidth, c.width);
        setIf(into.SDheight, c.height);
        setIf(into.SDbitdepth, c.bitDepth);
        setIf(into.SDPhotometricInterpretation, c.colourUsage);
        setIf(into.SDDataformat, c.dataFormat);
        setIf(into.SDDCS, c.dcs);
        setIf(into.SDEMBedd, c.embedded);
        setIf(into.SDPages, c.pages);
        setIf(into.SDPageOrder, c.pageOrder);
        setIf(into.SDorientation, c.orientation);
        setIf(into.SDTitle, c.title);
        setIf(into.SDCreationDate, c.creationDate);
        setIf(into.SDCreator, c.creator);
        setIf(into.SDFor, c.forWhom);
        setIf(into.SDfilesIncluded, c.filesIncluded);
        setIf(into.SDDocumentfiles, c.documentFiles);
        setIf(into.SDDocumentfilesnames, c.documentFileNames);
        setIf(into.SDDocumentFonts, c.fonts);
        setIf(into.SDDocumentNeededFonts, c.neededFonts);
        setIf(into.SDDocumentSuppliedFonts, c.suppliedFonts);
        setIf(into.SDDocumentProcessColors, c.processColours);
        setIf(into.SDDocumentCustomColors, c.customColours);
        setIf(into.SDCMYKCustomColor, c.cmykCustomColour);
        setIf(into.SDDocumentResources, c.resources);
        setIf(into.SDDocumentNeededResources, c.neededResources);
        setIf(into.SDDocumentSuppliedResources, c.suppliedResources);
        return stream->LastError();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetSpecialDataEPS"));
        return ResultCodes::kIOError;
    }
}

// Walks the resources of the type by index, from 0, and returns the name of the first whose id
// matches. No item, no fork, an unreadable fork and an absent resource all give an empty name,
// which the PICT reader passes to setIf without further tests.
QString GetResourceName(const FolderItem& item, const QString& type, int id)
{
    try {
        // The nil test must come first, as the length is asked of the item. A file without a
        // resource fork is done here, before any fork is read.
        if (item.isNil() || item.ResourceForkLength() == 0)
            return QString();
        const std::unique_ptr<ItemResourceFork> fork = ItemResourceFork::read(item.nativePath());
        if (!fork)
            return QString();
        for (int i = 0; i < fork->ResourceCount(type); ++i)
            if (fork->ResourceID(type, i) == id)
                return fork->ResourceName(type, i);
        return QString();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.GetResourceName"));
        return QString();
    }
}

// Size and resolution come from the data fork, the clipping path from the resource fork. A header
// that is not understood leaves size and resolution as they were, while the other two steps still
// run.
int MgetSpecialDataPICT(const FolderItem& item, SpecialData& into)
{
    try {
        int err = 0;
        const std::unique_ptr<BinaryStream> stream = BinaryStream::open(item.nativePath(), BinaryStream::Mode::Read, &err);
        if (!stream)
            return err;
        const QByteArray head = stream->Read(PictHeader::kSearchedBytes);
        if (stream->LastError() != 0)
            return stream->LastError();
        PictHeader header;
        if (PictHeader::read(head, header)) {
            into.SDwidth = number(header.width);
            into.SDheight = number(header.height);
            setScreenResolution(into, header.xResolution, header.yResolution);
        }
        // A fork a job has open is being changed: its names are not read meanwhile.
        if (!ItemResourceFork::isOpen(item.nativePath()))
            setIf(into.SDClippingpath, GetResourceName(item, kClippingPathType, kClippingPathId));
        into.SDDataformat = QStringLiteral("PICT");
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetSpecialDataPICT"));
        return ResultCodes::kIOError;
    }
}

// Reads the bytes once, lets GifInfo walk them, then turns the result into texts. The code of the
// walk is kept to the end, so that facts found before any damage are still stored.
int MgetspecialDataGif(const FolderItem& item, SpecialData& into)
{
    try {
        int err = 0;
        const std::unique_ptr<BinaryStream> stream = BinaryStream::open(item.nativePath(), BinaryStream::Mode::Read, &err);
        if (!stream)
            return err;
        // A file of 100 MiB gives only its first 67108864 bytes; a smaller one is read whole. The
        // last test compares bytes.size() with the length to tell these cases apart.
        const QByteArray bytes = stream->Read(std::min(stream->Length(), kLargestGif));
        if (stream->LastError() != 0)
            return stream->LastError();
        GifInfo gif;
        const int code = GifInfo::read(bytes, gif);
        // A file that is no GIF shows zeros, as a damaged one shows what came before the damage.
        into.SDwidth = number(gif.width);
        into.SDheight = number(gif.height);
        setScreenResolution(into, 72, 72);
        // With 256 colours and transparency the text becomes "256 colors with transparency".
        into.SDPhotometricInterpretation = number(gif.colours) + QStringLiteral(" colors");
        if (gif.transparent)
            into.SDPhotometricInterpretation += QStringLiteral(" with transparency");
        // A loop count of 0 means endless repetition, so it needs its own text; a count of 3 gives
        // "3 Loops". Without loop data the text stays empty and adds nothing below.
        QString loop;
        if (gif.loops && gif.loopCount == 0)
            loop = QStringLiteral("Loop forever");
        else if (gif.loops && gif.loopCount > 0)
            loop = number(gif.loopCount) + QStringLiteral(" Loops");
        into.SDDataformat = gif.interlaced ? QStringLiteral("GIF, Interlaced") : QStringLiteral("GIF");
        // A single frame is not mentioned. With 12 frames and a loop count of 0 the two steps give
        // "12 Frames, Loop forever"; with one frame and empty SDPages only the loop text is set. A
        // text already in SDPages would be kept in front, so the caller has to empty it first.
        if (gif.frames > 1)
            into.SDPages = number(gif.frames) + QStringLiteral(" Frames");
        if (!loop.isEmpty())
            into.SDPages = into.SDPages.isEmpty() ? loop : into.SDPages + QStringLiteral(", ") + loop;
        // Frames past the cap were not counted: the count stands for what was read.
        if (code == ResultCodes::kDamagedFork && bytes.size() < stream->Length())
            return 0;
        return code == GifInfo::kNotGif ? kNotOfKind : code;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetspecialDataGif"));
        return ResultCodes::kIOError;
    }
}

// Qt picks the format from the content and supplies the facts. A nil item gives 0 and sets
// nothing.
int MgetspecialDataAnyPicture(const FolderItem& item, SpecialData& into)
{
    try {
        if (item.isNil())
            return 0;
        ItemBytes bytes(item.nativePath());
        if (bytes.error() != 0)
            return bytes.error();
        // QImageReader does not own the device, so bytes, device and reader are declared in this
        // order: they are destroyed in reverse, and the reader goes first.
        const std::unique_ptr<QIODevice> device = bytes.device();
        QImageReader reader(device.get());
        // Only the header is asked for: size, kind and frames come without decoding.
        if (!reader.canRead())
            return reader.error() == QImageReader::UnsupportedFormatError ? ResultCodes::kNoImageDecoder
                                                                           : ResultCodes::kDamagedFork;
        // A format handler that cannot tell the size without decoding gives an invalid QSize;
        // width and height then stay as they were.
        const QSize size = reader.size();
        if (size.isValid()) {
            into.SDwidth = number(size.width());
            into.SDheight = number(size.height());
        }
        // Bits per whole pixel, not per channel: a 32-bit RGB format gives 32.
        const QImage::Format format = reader.imageFormat();
        if (format != QImage::Format_Invalid)
            into.SDbitdepth = number(QImage::toPixelFormat(format).bitsPerPixel());
        // A format "png" without a subtype gives "PNG"; a subtype is added after a slash in its
        // own letter case.
        QString kind = QString::fromLatin1(reader.format()).toUpper();
        if (!reader.subType().isEmpty())
            kind += QLatin1Char('/') + QString::fromLatin1(reader.subType());
        into.SDDataformat = kind;
        // Qt gives 0 for a format without animation support and -1 on an error, and neither is
        // shown as a count.
        if (reader.imageCount() > 0)
            into.SDPages = number(reader.imageCount());
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetspecialDataAnyPicture"));
        return ResultCodes::kIOError;
    }
}

// Both succeed without opening the file, so the caller can treat these kinds like the others and
// finds its texts unchanged.
int MgetSpecialDataMovie(const FolderItem&, SpecialData&) { return 0; }
int MgetspecialDataSound(const FolderItem&, SpecialData&) { return 0; }

}

namespace colorsyncInfoModul {

// Both names are cleared, so a caller that reuses its strings does not show the profile of an
// earlier item.
int ColorSyncGetProfile(const FolderItem&, QString& profile, QString& second)
{
    profile.clear();
    second.clear();
    return 0;
}

}
