// The special data of TIFF, NEF, Photoshop and JPEG files.
#include "metadata/MetaDataSpecial.h"

#include "formats/JpegSpecial.h"
#include "formats/PhotoshopHeader.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "metadata/MetaDataExif.h"
#include "metadata/PhotoshopFile.h"
#include "items/ItemBytes.h"

#include <optional>

namespace MetaData {

namespace {

// The segments ahead of a JPEG's scan are read in growing steps: most fit the first read.
constexpr qint64 kJpegReaches[] = {ItemBytes::kHeadBytes, 1 << 20, 16 << 20};
// A TIFF's directories may lie anywhere; regions past this are not read.
constexpr qint64 kTiffReach = 64 << 20;

ItemBytes& bytesOf(const FolderItem& item, ItemBytes* given, std::optional<ItemBytes>& own)
{
    return given ? *given : own.emplace(item.nativePath());
}

// The colour mode's text and the colour channels not counted as alpha; -1: no alpha count.
struct PhotoshopMode {
    int mode;
    const char* text;
    int colourChannels;
};
constexpr PhotoshopMode kPhotoshopModes[] = {
    {0, "Bitmap", -1}, {1, "Greyscale", -1}, {2, "Indexed", -1}, {3, "RGB", 3},
    {4, "CMYK", 4},    {7, "Multichannel", -1}, {8, "Duotone", -1}, {9, "Lab", 3},
};

}

int MgetSpecialDataTIFF(const FolderItem& item, bool nef, SpecialData& into, ItemBytes* bytes)
{
    try {
        std::optional<ItemBytes> own;
        ItemBytes& data = bytesOf(item, bytes, own);
        if (data.error() != 0)
            return data.error();
        // The walk says how far its directories reach; the file is read on to there and walked
        // again, once: a region claimed past the end or past the reach stays unread.
        QByteArray irb;
        qint64 needed = 0;
        SpecialData walked = into;
        int code = MgetEXIF(data.bytes(), nef, walked, irb, &needed);
        if (needed > data.bytes().size() && !data.complete()) {
            if (const int err = data.ensure(std::min(needed, kTiffReach)); err != 0)
                return err;
            walked = into;
            irb.clear();
            code = MgetEXIF(data.bytes(), nef, walked, irb, nullptr);
        }
        into = walked;
        MGetPhotoShopInfofromIRB(irb, into);
        into.SDDataformat = QStringLiteral("TIFF");
        // Tags it lacks or does not know are no failure; a structure cut short is.
        return code == ResultCodes::kDamagedFork ? code : 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetSpecialDataTIFF"));
        return ResultCodes::kIOError;
    }
}

int MgetSpecialData8BPS(const FolderItem& item, SpecialData& into, ItemBytes* bytes)
{
    try {
        std::optional<ItemBytes> own;
        ItemBytes& data = bytesOf(item, bytes, own);
        if (data.error() != 0)
            return data.error();
        if (const int err = data.ensure(PhotoshopHeader::kSize); err != 0)
            return err;
        PhotoshopHeader header;
        const int headerErr = PhotoshopHeader::read(data.bytes(), header);
        if (headerErr != 0)
            return headerErr == PhotoshopHeader::kNotPhotoshop ? kNotOfKind : headerErr;
        into.SDalpha = QString::number(header.channels);
        into.SDheight = QString::number(header.height);
        into.SDwidth = QString::number(header.width);
        into.SDbitdepth = QString::number(header.depth);
        for (const PhotoshopMode& m : kPhotoshopModes) {
            if (m.mode != header.mode)
                continue;
            into.SDPhotometricInterpretation = QLatin1String(m.text);
            into.SDalpha = m.colourChannels < 0 ? QString() : QString::number(header.channels - m.colourChannels);
        }
        if (into.SDalpha == QLatin1String("0"))
            into.SDalpha.clear();
        // The resources' lengths are checked against the file: a section past its end is damage.
        QByteArray section;
        const int sectionErr = PhotoshopFile::readResourceSection(data, section);
        if (sectionErr == 0)
            MGetPhotoShopInfofromIRB(section, into);
        into.SDDataformat = QStringLiteral("8BIM");
        return sectionErr;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetSpecialData8BPS"));
        return ResultCodes::kIOError;
    }
}

int MgetSpecialDataJPEG(const FolderItem& item, SpecialData& into, ItemBytes* bytes)
{
    try {
        std::optional<ItemBytes> own;
        ItemBytes& data = bytesOf(item, bytes, own);
        if (data.error() != 0)
            return data.error();
        JpegSpecial jpeg;
        int code = JpegSpecial::read(data.bytes(), jpeg);
        for (const qint64 reach : kJpegReaches) {
            if (code != ResultCodes::kDamagedFork || data.complete())
                break;
            if (const int err = data.ensure(reach); err != 0)
                return err;
            code = JpegSpecial::read(data.bytes(), jpeg);
        }
        if (code == JpegSpecial::kNotJpeg)
            return kNotOfKind;
        if (!jpeg.exif.isEmpty()) {
            QByteArray irb;
            MgetEXIF(jpeg.exif, true, into, irb);
        }
        // Photoshop's resolution resource comes after EXIF's and overrides it.
        if (!jpeg.app13.isEmpty())
            MGetPhotoShopInfofromIRB(jpeg.app13, into);
        if (!into.SDImagewidth.isEmpty())
            into.SDwidth = into.SDImagewidth;
        if (!into.SDImageheight.isEmpty())
            into.SDheight = into.SDImageheight;

        if (into.SDwidth.isEmpty() || into.SDheight.isEmpty()) {
            if (jpeg.frame) {
                into.SDbitdepth = QString::number(jpeg.precision);
                into.SDheight = QString::number(jpeg.lines);
                into.SDwidth = QString::number(jpeg.samples);
                if (jpeg.components == 1)
                    into.SDPhotometricInterpretation = QStringLiteral("Greyscale");
                else if (jpeg.components == 3)
                    into.SDPhotometricInterpretation = QStringLiteral("RGB");
                else if (jpeg.components == 4)
                    into.SDPhotometricInterpretation = QStringLiteral("CMYK");
            }
            if (jpeg.jfif) {
                if (into.SDResolutionunit.isEmpty() && jpeg.units == 1)
                    into.SDResolutionunit = QStringLiteral("dpi");
                else if (into.SDResolutionunit.isEmpty() && jpeg.units == 2)
                    into.SDResolutionunit = QStringLiteral("dpcm");
                if (into.SDXresolution.isEmpty()) {
                    into.SDXresolution = QString::number(jpeg.xDensity);
                    into.SDYresolution = QString::number(jpeg.yDensity);
                }
            }
        }
        // Segments cut short: what came before them is shown, the damage reported.
        return code;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetSpecialDataJPEG"));
        return ResultCodes::kIOError;
    }
}

}
