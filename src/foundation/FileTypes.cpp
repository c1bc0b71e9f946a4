/*
 * Sorts files into kinds by looking up their Mac type and name suffix in text lists, and makes the
 * scaled picture copies and icons that go with them. The kind checks end in a whole-code
 * comparison or in a position search that ignores letter case, where 0 means not found. KindOfText
 * and isValidJPEGsub look into the file itself instead. OpenAsPictureFull hands its work to the
 * installed pictureOpener, and MakeIconFamFromPic scales through ResizePicture. The functions that
 * catch exceptions log them through Exc::MR and return their failure value.
 */
#include "foundation/FileTypes.h"

#include "formats/IconFamily.h"
#include "foundation/Exc.h"
#include "foundation/TembryStringTools.h"
#include "foundation/Types.h"
#include "foundation/globalrunning.h"
#include "multimedia/Graphics.h"
#include "items/ItemBytes.h"
#include "items/ItemResourceFork.h"

#include <QPainter>

#include <initializer_list>

namespace FileTypes {

namespace {

const QString kLocation = QStringLiteral("FileTypes");
// In bytes of the item's length; a file of exactly this size still counts as short enough.
constexpr qint64 kLongestStyledText = 32000;
// Side in pixels of the square an icon family is built from.
constexpr int kIconSide = 128;

// Where find stands in s, counted from 1 and ignoring letter case; 0 when absent or empty. The
// editor's text search gives the same answer; the kind lists must not wait for the editor.
int instrWoNull(const QString& s, const QString& find)
{
    // The -1 of a failed search becomes 0. The empty case needs its own answer because indexOf
    // finds an empty string at the start, which would make a file without a type match each list.
    return find.isEmpty() ? 0 : int(s.indexOf(find, 0, Qt::CaseInsensitive)) + 1;
}

bool sameCode(const QString& code, const char* literal)
{
    // Compares the whole code, blanks included, unlike the list search, which accepts a match
    // anywhere in the list.
    return code.compare(QLatin1String(literal), Qt::CaseInsensitive) == 0;
}

bool typeIsOneOf(const QString& macType, std::initializer_list<const char*> codes)
{
    for (const char* code : codes) {
        if (sameCode(macType, code))
            return true;
    }
    return false;
}

bool inList(const QString& list, const QString& macType, const QString& suffix)
{
    // The type may stand anywhere in the list, while the suffix has to be a closed entry with its
    // comma. An empty type or suffix matches nothing, so the other one decides.
    return instrWoNull(list, macType) > 0 || InstrSuff(list, suffix) > 0;
}


}

int InstrSuff(const QString& list, const QString& suffix)
{
    try {
        if (suffix.isEmpty())
            return 0;
        // The comma closes the entry, so a suffix does not match the start of a longer one. In
        // ".JPEG,.jpg,.jpe," the search for ".jpe" passes over ".JPEG," and answers 12.
        return instrWoNull(list, suffix + QLatin1Char(','));
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return 0;
    }
}

int InstrSuffRaw(const QString& list, const QString& suffix)
{
    if (suffix.isEmpty())
        return 0;
    // The raw-text list closes a suffix with a hyphen, so InstrSuff would not find its entries.
    return instrWoNull(list, suffix + QLatin1Char('-'));
}

QString suffixOf(const FolderItem& item)
{
    if (item.isNil() || item.Directory())
        return {};
    return TembryStringTools::GetSuffixFromString(item.Name());
}

bool isJpeg(const QString& macType, const QString& suffix)
{
    return sameCode(macType, "JPEG") || InstrSuff(QStringLiteral(".JPEG,.jpg,.jpe,.jfif,"), suffix) > 0;
}

bool isPict(const QString& macType, const QString& suffix)
{
    return sameCode(macType, "PICT") || InstrSuff(QStringLiteral(".PICT,.pct,.PCT,"), suffix) > 0;
}

bool isTiff(const QString& macType, const QString& suffix)
{
    return sameCode(macType, "TIFF") || InstrSuff(QStringLiteral(".TIFF,.tif,.tiff,"), suffix) > 0;
}

bool is8BPS(const QString& macType, const QString& suffix)
{
    return sameCode(macType, "8BPS") || InstrSuff(QStringLiteral(".psd,"), suffix) > 0;
}

bool isGIFF(const QString& macType, const QString& suffix)
{
    return typeIsOneOf(macType, {"GIFF", "GIFf", "GIF "}) || InstrSuff(QStringLiteral(".gif,.giff,"), suffix) > 0;
}

bool isEPSF(const QString& macType, const QString& suffix)
{
    // Mac type codes are four characters long, so a three-letter code needs its trailing blank to
    // match.
    return typeIsOneOf(macType, {"EPSF", "EPS "}) ||
           InstrSuff(QStringLiteral(".ps,.eps,.epi,.epsf,.epsi,"), suffix) > 0;
}

bool isNEF(const QString& macType, const QString& suffix)
{
    return sameCode(macType, "NEF ") || InstrSuff(QStringLiteral(".nef,"), suffix) > 0 ||
           InstrSuff(QStringLiteral(".THM,"), suffix) > 0;
}

bool isPCX(const QString& macType, const QString& suffix)
{
    return sameCode(macType, "PCX ") || InstrSuff(QStringLiteral(".pcx,"), suffix) > 0;
}

bool isJPEG(const FolderItem& item)
{
    if (item.isNil() || !item.Exists())
        return false;
    return isJpeg(item.MacType(), suffixOf(item));
}

bool McheckMacTypeAudio(const FolderItem& item, const QString& suffix)
{
    // The nil test stands first so that a nil item is not asked for its type; the other list
    // checks keep this order.
    return !item.isNil() && inList(Types::Eaudiotypes, item.MacType(), suffix);
}

bool McheckMacTypeAudio(const FolderItem& item)
{
    // For a folder suffixOf gives an empty suffix, so the type alone decides.
    return McheckMacTypeAudio(item, suffixOf(item));
}

bool MCheckMacTypeImg(const FolderItem& item, const QString& suffix)
{
    return !item.isNil() && inList(Types::Eimagetypes, item.MacType(), suffix);
}

bool McheckMacTypeImg(const FolderItem& item)
{
    return MCheckMacTypeImg(item, suffixOf(item));
}

bool MCheckMacTypeMoov(const FolderItem& item, const QString& suffix)
{
    return !item.isNil() && inList(Types::Emoovietypes, item.MacType(), suffix);
}

bool McheckMacTypeMoov(const FolderItem& item)
{
    return MCheckMacTypeMoov(item, suffixOf(item));
}

bool MCheckMacTypeRTF(const FolderItem& item, const QString& suffix)
{
    return !item.isNil() && inList(Types::Ertftypes, item.MacType(), suffix);
}

bool MCheckMacTypeText(const FolderItem& item, const QString& suffix)
{
    if (item.isNil())
        return false;
    const QString creator = item.MacCreator();
    // Both exclusions win over a match in the text list. An empty creator or suffix cannot exclude
    // the item, since searching for it gives 0.
    return inList(Types::Etexttypes, item.MacType(), suffix) &&
           InstrSuff(Types::Enontexttypes, suffix) == 0 &&
           instrWoNull(Types::Enontextcreators, creator) == 0 &&
           creator != QLatin1String("????");
}

bool McheckMacTypeTExt(const FolderItem& item)
{
    return MCheckMacTypeText(item, suffixOf(item));
}

bool MCheckMacTyperaw(const FolderItem& item, const QString& suffix)
{
    if (item.isNil())
        return false;
    const QString macType = item.MacType();
    // The dollar sign marks a type entry in the raw-text list: type "TEXT" is looked up as
    // "$TEXT".
    const QString type = QLatin1Char('$') + macType;
    globalrunning::qq(QStringLiteral("raw types ") + Types::ErawTypes);
    globalrunning::qq(QStringLiteral("thetype ") + type);
    globalrunning::qq(QStringLiteral("suffix ") + suffix);
    // "$" alone stands in every line: a file without a type (most files here) would count as
    // raw text as soon as the list held anything, and never reach the hex view.
    const bool byType = !macType.isEmpty() && instrWoNull(Types::ErawTypes, type) > 0;
    return byType || InstrSuffRaw(Types::ErawTypes, suffix) > 0;
}

bool McheckMacTypePDF(const FolderItem& item, const QString& suffix)
{
    try {
        // A nil item is refused even when the suffix is ".pdf"; isClipping and isURL let the
        // suffix decide in that case.
        if (item.isNil())
            return false;
        return sameCode(item.MacType(), "PDF ") || sameCode(suffix, ".pdf");
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return false;
    }
}

bool isClipping(const FolderItem& item, const QString& suffix)
{
    return (!item.isNil() && sameCode(item.MacType(), "clpt")) || sameCode(suffix, ".textclipping");
}

bool isURL(const FolderItem& item, const QString& suffix)
{
    return (!item.isNil() && sameCode(item.MacType(), "ilht")) || sameCode(suffix, ".webloc");
}

int KindOfText(const FolderItem& item)
{
    // Long files are answered by their length alone, without opening the resource fork.
    if (item.isNil() || item.Length() > kLongestStyledText)
        return 1;
    const std::unique_ptr<ItemResourceFork> fork = item.OpenResourceFork();
    if (!fork)
        return 1;
    const bool styled = fork->ResourceCount(QStringLiteral("styl")) > 0 ||
                        fork->ResourceCount(QStringLiteral("TEXT")) > 0;
    // The counts are taken before the fork is closed; styled holds the answer from here on.
    fork->Close();
    return styled ? 0 : 1;
}

bool isValidJPEGsub(const FolderItem& item)
{
    try {
        if (item.isNil())
            return false;
        // Read as the picture readers read it: a display's readers share one open of the data.
        ItemBytes data(item.nativePath(), 2);
        // 0xFF 0xD8 is the JPEG start marker. Data shorter than two bytes fails here, so the
        // offset of the last two bytes below does not become negative.
        if (data.error() != 0 || !data.bytes().startsWith(QByteArrayView("\xFF\xD8", 2)))
            return false;
        QByteArray end;
        // The end marker has to be the very last two bytes, so a file with anything after it is
        // refused. A file holding just the start marker fails too, because its last two bytes are
        // 0xFF 0xD8.
        return data.region(data.size() - 2, 2, end) == 0 && end == QByteArray("\xFF\xD9", 2);
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return false;
    }
}

PictureRef ResizePicture(const PictureRef& p, int w, int h, bool force)
{
    return fittedPicture(p, w, h, force);
}

PictureRef ResizePictureTo(const PictureRef& p, int w, int h, bool b)
{
    Q_UNUSED(b);
    try {
        // An empty or negative size is answered with no picture before newPicture is asked for
        // one.
        if (!p || w <= 0 || h <= 0)
            return nullptr;
        PictureRef copy = newPicture(w, h);
        // The whole source is stretched over the target without keeping its proportions: 200 x 100
        // drawn into 50 x 50 is squeezed to half its relative width.
        copy->graphics().drawPicture(*p, 0, 0, w, h, 0, 0, p->width(), p->height());
        return copy;
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return nullptr;
    }
}

PictureRef simpleResizePicture(const PictureRef& p, int size)
{
    // One size serves for both sides, so a picture that is not square comes out distorted.
    return ResizePictureTo(p, size, size, false);
}

PictureRef DragPicture(const PictureRef& p)
{
    if (!p)
        return nullptr;
    // The copy has its own pixels at the source's size, so drawing on it leaves p unchanged.
    PictureRef copy = newPicture(p->width(), p->height());
    copy->graphics().drawPicture(*p, 0, 0);
    return copy;
}

bool SizeLargerThanMax(int limit, int width, int height)
{
    // A side equal to the limit is not larger: 128 x 128 passes a limit of 128.
    return width > limit || height > limit;
}

int OpenAsPictureFull(const FolderItem& item, int w, int h, PictureRef& picture, int index)
{
    try {
        // Calling an empty std::function throws, so the missing opener is answered here without a
        // logged exception.
        if (!pictureOpener)
            return kNoWorkingPicture;
        return pictureOpener(item, w, h, picture, index);
    } catch (...) {
        Exc::MR(std::current_exception(), kLocation);
        return kNoWorkingPicture;
    }
}

int MakeIconFamFromPic(const PictureRef& p, IconFamily& family)
{
    if (!p)
        return kNoPicture;
    PictureRef fitted = p;
    // Only a picture that is too large is scaled; a smaller one keeps its size and gets a wider
    // clear border.
    if (p->width() > kIconSide || p->height() > kIconSide)
        fitted = ResizePicture(p, kIconSide, kIconSide, false);
    if (!fitted)
        return kNoWorkingPicture;
    // The picture centred on a clear square: what it does not cover stays see-through.
    QImage square(kIconSide, kIconSide, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is handed to IconFamily.
        QPainter painter(&square);
        // A 100 x 60 picture is drawn at 14, 34, leaving equal borders on opposite sides.
        painter.drawImage((kIconSide - fitted->width()) / 2, (kIconSide - fitted->height()) / 2,
                          fitted->composed());
    }
    // The caller's family is replaced before the validity check, so its old content is gone even
    // when this step fails.
    family = IconFamily::fromImage(square);
    if (!family.isValid())
        return kNoWorkingPicture;
    return 0;
}

}
