/*
 * Turns a movie file into a still picture, either its poster or the frame at a position. Both
 * methods reset m_idc, open the movie and hold its size against the allocation budget before a
 * frame is decoded; one then fits the frame into a box, the other keeps it as decoded. A return of
 * 0 does not promise a picture, since a frame that could not be decoded is stored as nullptr.
 */
#include "preview/TembryGetPicture.h"

#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "formats/QuickTimeMovieHeader.h"
#include "formats/ResultCodes.h"
#include "metadata/QuickTimeMovieFile.h"
#include "multimedia/MovieStill.h"

#include <cmath>
#include <exception>

namespace {

constexpr int kMovieNotOpened = -41856;
constexpr int kMovieFrameNotOpened = -91400;
constexpr int kMovieNoItem = -77777;
constexpr int kMovieLargestBox = 2048;

// W x H fitted into w x h (both above 0) keeping its proportions, never enlarged.
QSize movieBoxFit(int W, int H, int w, int h)
{
    // Only a movie smaller on both sides skips the scaling; one that equals the box on a side goes
    // on and fills that side.
    if (W < w && H < h)
        return {W, H};
    // The flatter shape is limited by width: 1600 x 900 in 400 x 400 compares 0.5625 with 1 and
    // gives 400 x 225. Turned upright, it is limited by height and gives 225 x 400.
    if (double(H) / W < double(h) / w)
        return {w, int(H * (double(w) / W))};
    return {int(W * (double(h) / H)), h};
}

// The moment the movie's header names as its poster; the start for a file without one.
double moviePosterSeconds(const FolderItem& item)
{
    QuickTimeMovieFile file;
    if (QuickTimeMovieFile::open(item, file) != 0)
        return 0.0;
    QuickTimeMovieHeader header;
    if (QuickTimeMovieHeader::decode(file.movie(), header) != 0)
        return 0.0;
    return header.posterSeconds();
}

PictureRef movieStillPicture(const QImage& image)
{
    return image.isNull() ? nullptr : std::make_shared<Picture>(image);
}

}

int TembryGetPicture::IopenAsPictureQTMov(const FolderItem& item, int w, int h, PictureRef& picture, double position)
{
    try {
        if (item.isNil() || !item.Exists())
            return 0;
        // Reset before the open, so a failure does not leave the measurements of an earlier file.
        m_idc = TembryImagedescription();
        const std::unique_ptr<MovieStill> movie = MovieStill::open(item.nativePath());
        if (!movie)
            return kMovieNotOpened;
        const int MW = movie->size().width();
        const int MH = movie->size().height();
        // Stored before the budget test, so the measurements are there even for a movie that is
        // refused.
        m_idc.width = MW;
        m_idc.height = MH;
        m_idc.hres = 72;
        m_idc.vres = 72;
        // Nothing to decode: a sound without pictures, or one too large to hold.
        if (!MovieStill::withinAllocationBudget(movie->size())) {
            picture = nullptr;
            return movie->size().isEmpty() ? ResultCodes::kParamErr : kMovieNotOpened;
        }
        // At 72 dpi the print size equals the pixel size, so -1 needs only the cap: 1280 x 720
        // stays as it is, 4096 x 2160 becomes 2048 x 1080. This must come before fits is worked
        // out.
        if (w == -1 || h == -1) {
            w = kMovieLargestBox;
            h = kMovieLargestBox;
        }
        if ((w == 0 || h == 0) && FileTypes::SizeLargerThanMax(kMovieLargestBox, MW, MH)) {
            w = kMovieLargestBox;
            h = kMovieLargestBox;
        }
        const bool fits = w > 0 && h > 0;
        const QSize target = fits ? movieBoxFit(MW, MH, w, h) : movie->size();
        // Cutting toward zero can lose a side: 10000 x 2 in a box of 100 x 100 gives a height of
        // 0.02, cut to 0.
        if (target.isEmpty()) {
            picture = nullptr;
            return ResultCodes::kParamErr;
        }
        // The poster is asked for at the target size directly, while the branch below takes the
        // frame without a target and resizes it afterwards.
        if (position == -1)
            picture = movieStillPicture(movie->frameAt(moviePosterSeconds(item), target));
        if (!picture || position >= 0) {
            // With a duration of 8, both 0 and 9 become 1, while 8 is kept.
            if (position == 0 || position > movie->duration())
                position = 1;
            picture = movieStillPicture(movie->frameAt(position));
            // The frame is fitted by its longer side, as any picture is.
            if (picture && fits && (w < MW || h < MH))
                picture = ResizePic(picture, w, h, false);
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryGetPicture.IopenAsPictureQTMov"));
        picture = nullptr;
        return ResultCodes::kIOError;
    }
}

int TembryGetPicture::IGetNthMovieFrame(const FolderItem& item, double position, int unused1, int unused2, PictureRef& picture)
{
    Q_UNUSED(unused1) Q_UNUSED(unused2)
    try {
        if (item.isNil() || !item.Exists())
            return kMovieNoItem;
        m_idc = TembryImagedescription();
        const std::unique_ptr<MovieStill> movie = MovieStill::open(item.nativePath());
        if (!movie)
            return kMovieFrameNotOpened;
        if (!MovieStill::withinAllocationBudget(movie->size())) {
            picture = nullptr;
            return movie->size().isEmpty() ? ResultCodes::kParamErr : kMovieFrameNotOpened;
        }
        // The fraction goes first, so 0.4 becomes 0 and then 1, while 3.7 becomes 3.
        double at = std::trunc(position);
        if (at == 0)
            at = 1;
        picture = movieStillPicture(movie->frameAt(at));
        m_idc.hres = 72;
        m_idc.vres = 72;
        // Here the measurements come from the decoded frame; without one, width and height stay as
        // the reset left them.
        if (picture) {
            m_idc.width = picture->width();
            m_idc.height = picture->height();
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryGetPicture.IGetNthMovieFrame"));
        picture = nullptr;
        return ResultCodes::kIOError;
    }
}
