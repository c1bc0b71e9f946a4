// The same header reads as pendrimory_metadatareads with libexiv2, in one process, for
// bench/metadata.py: each file's metadata read, the EXIF tags the info list shows printed as
// texts, every IPTC dataset as its text.
// Usage: pendrimory_exiv2read LIST RUNS   LIST holds one path a line; RUNS passes over it
// Prints one line per pass: seconds, 0 (no item layer), bytes the process read (rchar of
// /proc/self/io), files with EXIF texts, files with IPTC texts, failed reads.
#include <exiv2/exiv2.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

long long processReadBytes()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value) {
        if (name == "rchar:")
            return value;
    }
    return -1;
}

// The tags behind the info list's EXIF and picture rows.
const char* const kExifKeys[] = {
    "Exif.Image.Make", "Exif.Image.Model", "Exif.Image.Artist", "Exif.Image.Software", "Exif.Image.Orientation",
    "Exif.Image.XResolution", "Exif.Image.YResolution", "Exif.Image.ResolutionUnit", "Exif.Photo.ExifVersion",
    "Exif.Photo.FlashpixVersion", "Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized",
    "Exif.Photo.ExposureTime", "Exif.Photo.FNumber", "Exif.Photo.ShutterSpeedValue", "Exif.Photo.ApertureValue",
    "Exif.Photo.ExposureBiasValue", "Exif.Photo.ExposureProgram", "Exif.Photo.ExposureIndex",
    "Exif.Photo.FocalLength", "Exif.Photo.MeteringMode", "Exif.Photo.Flash", "Exif.Photo.BrightnessValue",
    "Exif.Photo.LightSource", "Exif.Photo.SubjectDistance", "Exif.Photo.SensingMethod",
    "Exif.Photo.ISOSpeedRatings", "Exif.Photo.CustomRendered", "Exif.Photo.ExposureMode",
    "Exif.Photo.WhiteBalance", "Exif.Photo.DigitalZoomRatio", "Exif.Photo.FocalLengthIn35mmFilm",
    "Exif.Photo.SceneCaptureType", "Exif.Photo.GainControl", "Exif.Photo.Contrast", "Exif.Photo.Saturation",
    "Exif.Photo.Sharpness", "Exif.Photo.SubjectDistanceRange", "Exif.Photo.PixelXDimension",
    "Exif.Photo.PixelYDimension",
};

struct Counts {
    int exif = 0, iptc = 0, failed = 0;
};

void readOne(const std::string& path, const std::vector<Exiv2::ExifKey>& keys, Counts& counts)
{
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        bool anyExif = false;
        for (const Exiv2::ExifKey& key : keys) {
            const auto found = exif.findKey(key);
            if (found != exif.end()) {
                found->print(&exif);
                anyExif = true;
            }
        }
        const Exiv2::IptcData& iptc = image->iptcData();
        for (const Exiv2::Iptcdatum& datum : iptc)
            datum.toString();
        counts.exif += anyExif ? 1 : 0;
        counts.iptc += iptc.empty() ? 0 : 1;
    } catch (...) {
        ++counts.failed;
    }
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: pendrimory_exiv2read LIST RUNS\n", stderr);
        return 2;
    }
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    std::vector<std::string> paths;
    std::ifstream list(argv[1]);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty())
            paths.push_back(line);
    }
    std::vector<Exiv2::ExifKey> keys;
    for (const char* key : kExifKeys)
        keys.emplace_back(key);
    const int runs = std::atoi(argv[2]);
    for (int run = 0; run < runs; ++run) {
        Counts counts;
        const long long readBefore = processReadBytes();
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& path : paths)
            readOne(path, keys, counts);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const long long readAfter = processReadBytes();
        std::printf("%.6f 0 %lld %d %d %d\n", took.count(), readAfter - readBefore, counts.exif, counts.iptc,
                    counts.failed);
    }
    return 0;
}
