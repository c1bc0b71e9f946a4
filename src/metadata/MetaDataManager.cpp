// Which special data an item has: its kind flags and the reader of its kind.
#include "metadata/MetaDataManager.h"

#include "filesystem/FolderitemExt.h"
#include "filesystem/SFolderitemManager.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "metadata/MetaDataSpecial.h"
#include "items/BinaryStream.h"
#include "items/ItemBytes.h"

namespace MetaDataManager {

namespace {

// Finds out what kind of data an item holds, adds the matching flags to the caller's kind and
// fills a SpecialData through the reader for that kind. MGetSpecial is the entry: it tries PDF,
// picture, movie and sound in turn, and the first that holds ends the search. For pictures, a
// table of type and suffix tests gives a candidate, which the first bytes of the file may overrule
// before runReader hands the item to a MetaData reader.
constexpr int kNoItem = -1;
// A sound carries the movie flag too, so a test for kSpecialMovie alone also matches sounds.
constexpr int kSound = kSpecialMovie | kSpecialSound;

enum class Reader { TIFF, NEF, EPS, PSD, JPEG, PICT, GIF, AnyPicture };

// Flag, reader and profile wish sit in one row, so exchanging the row changes all three together.
struct KindTest {
    bool (*test)(const QString& macType, const QString& suffix);
    int flag;
    Reader reader;
    bool profile;  // its colour profile is asked for
};

// The order decides: a TIFF test that holds hides the NEF test.
constexpr KindTest kKindTests[] = {
    {FileTypes::isTiff, kSpecialTIFF, Reader::TIFF, true},
    {FileTypes::isNEF, kSpecialNEF, Reader::NEF, false},
    {FileTypes::isEPSF, kSpecialEPS, Reader::EPS, false},
    {FileTypes::is8BPS, kSpecialPSD, Reader::PSD, false},
    {FileTypes::isJpeg, kSpecialJPEG, Reader::JPEG, true},
    {FileTypes::isPict, kSpecialPICT, Reader::PICT, false},
    {FileTypes::isGIFF, kSpecialGIF, Reader::GIF, true},
};

// The kind test whose reader the file's first bytes are written for; nullptr when they carry
// no signature of ours (PICT has none). A TIFF structure fits both TIFF and NEF.
const KindTest* bySignature(QByteArrayView first, const KindTest* chosen)
{
    const auto test = [](Reader reader) {
        for (const KindTest& k : kKindTests)
            if (k.reader == reader)
                return &k;
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // requires.
        return static_cast<const KindTest*>(nullptr);
    };
    // The length is spelled out because the signatures contain a zero byte, where a view of the
    // bare literal would end. The bytes cannot tell NEF from TIFF, so NEF stays only if the name
    // tests chose it.
    if (first.startsWith(QByteArrayView("II*\0", 4)) || first.startsWith(QByteArrayView("MM\0*", 4)))
        return chosen && chosen->reader == Reader::NEF ? chosen : test(Reader::TIFF);
    if (first.startsWith("\xFF\xD8"))
        return test(Reader::JPEG);
    if (first.startsWith("8BPS"))
        return test(Reader::PSD);
    if (first.startsWith("%!PS-Adobe") || first.startsWith("\xC5\xD0\xD3\xC6"))
        return test(Reader::EPS);
    if (first.startsWith("GIF87a") || first.startsWith("GIF89a"))
        return test(Reader::GIF);
    // The caller then keeps the choice made by type and suffix.
    return nullptr;
}

QByteArray firstBytes(const FolderItem& item, ItemBytes* bytes)
{
    // Ten bytes cover the longest signature, "%!PS-Adobe". Shorter bytes in hand serve only if
    // they are the complete data; otherwise the file is opened.
    if (bytes && bytes->error() == 0 && (bytes->bytes().size() >= 10 || bytes->complete()))
        return bytes->bytes().first(std::min<qsizetype>(10, bytes->bytes().size()));
    const std::unique_ptr<BinaryStream> stream = BinaryStream::open(item.nativePath(), BinaryStream::Mode::Read);
    return stream ? stream->Read(10) : QByteArray();
}

int runReader(Reader reader, const FolderItem& item, SpecialData& into, ItemBytes* bytes)
{
    switch (reader) {
    case Reader::TIFF: return MetaData::MgetSpecialDataTIFF(item, false, into, bytes);
    case Reader::NEF: return MetaData::MgetSpecialDataTIFF(item, true, into, bytes);
    case Reader::EPS: return MetaData::MgetSpecialDataEPS(item, into);
    case Reader::PSD: return MetaData::MgetSpecialData8BPS(item, into, bytes);
    case Reader::JPEG: return MetaData::MgetSpecialDataJPEG(item, into, bytes);
    case Reader::PICT: return MetaData::MgetSpecialDataPICT(item, into);
    case Reader::GIF: return MetaData::MgetspecialDataGif(item, into);
    case Reader::AnyPicture: return MetaData::MgetspecialDataAnyPicture(item, into);
    }
    return 0;
}

}

// Flags are added to kind, so the caller must initialise it; only a nil or missing item resets it
// to 0. They are set before the reader runs and remain when it fails.
int MGetSpecial(const FolderItem& item, int& kind, SpecialData& into, ItemBytes* bytes)
{
    try {
        if (item.isNil() || !item.Exists()) {
            kind = 0;
            return kNoItem;
        }
        QString suffix;
        SFolderitemManager::MGetOSXSuffix(item, suffix);
        const QString type = item.MacType();
        if (FolderitemExt::MisPDF(item)) {
            kind |= kSpecialImage;
            kind |= kSpecialPDF;
            return 0;
        }
        if (FileTypes::McheckMacTypeImg(item)) {
            kind |= kSpecialImage;
            const KindTest* chosen = nullptr;
            for (const KindTest& k : kKindTests) {
                if (k.test(type, suffix)) {
                    chosen = &k;
                    break;
                }
            }
            // A name can lie about the content (a camera's ".THM" is a JPEG): the bytes decide
            // which reader runs, and which kind is reported.
            if (!item.Directory())
                if (const KindTest* signed_ = bySignature(firstBytes(item, bytes), chosen))
                    chosen = signed_;
            if (!chosen)
                return MetaData::MgetspecialDataAnyPicture(item, into);
            // If the table says JPEG but the data start with "8BPS", the PSD row applies:
            // kSpecialPSD is reported and no profile is fetched.
            kind |= chosen->flag;
            const int result = runReader(chosen->reader, item, into, bytes);
            // The profile is fetched even after the reader failed; the reader's result is still
            // what is returned.
            if (chosen->profile) {
                QString profile, second;
                colorsyncInfoModul::ColorSyncGetProfile(item, profile, second);
                into.SDColorProfile = profile;
            }
            return result;
        }
        if (FileTypes::McheckMacTypeMoov(item)) {
            kind |= kSpecialMovie;
            return MetaData::MgetSpecialDataMovie(item, into);
        }
        if (FileTypes::McheckMacTypeAudio(item)) {
            kind |= kSound;
            return MetaData::MgetspecialDataSound(item, into);
        }
        // These types only get a flag; no reader runs and into stays as it was.
        if (type.compare(QLatin1String("IPTC"), Qt::CaseInsensitive) == 0
            || type.compare(QLatin1String("XTip"), Qt::CaseInsensitive) == 0)
            kind |= kSpecialImage;
        else if (type.compare(QLatin1String("QTUD"), Qt::CaseInsensitive) == 0
                 || type.compare(QLatin1String("XTqt"), Qt::CaseInsensitive) == 0)
            kind |= kSpecialMovie;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaDataManager.MGetSpecial"));
        return ResultCodes::kIOError;
    }
}

// Goes through inches and centimetres to millimetres: 72 pixels are 1 inch, 2.54 cm, 25.4 mm.
double pixToMMAt72dpi(double pixels) { return pixels / 72.0 * 2.54 * 10.0; }

double pixToInchAt72dpi(double pixels) { return pixels / 72.0; }

}
