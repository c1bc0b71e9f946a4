#pragma once

#include "items/FolderItem.h"
#include "multimedia/Picture.h"

#include <QString>

#include <functional>

class IconFamily;

// What kind of file an item is, decided from its Mac type, creator and name suffix against the
// kind lists (module Types) or fixed lists, and in two cases from its content; and the small
// picture copies the picture code shares. Every comparison ignores letter case. A suffix is the
// name from its last dot on, dot included (".jpg").
namespace FileTypes {

inline constexpr int kNoPicture = -77895;
inline constexpr int kNoWorkingPicture = -77777;
inline constexpr int kNoIconFamily = -77854;

// suffix followed by "," in list (position from 1), or followed by "-" for the raw-text list;
// 0 when absent or suffix is empty.
int InstrSuff(const QString& list, const QString& suffix);
int InstrSuffRaw(const QString& list, const QString& suffix);

// The item's suffix: empty for nil, for a folder and for a name without a dot.
QString suffixOf(const FolderItem& item);

// Fixed lists, by Mac type and suffix.
bool isJpeg(const QString& macType, const QString& suffix);
bool isPict(const QString& macType, const QString& suffix);
bool isTiff(const QString& macType, const QString& suffix);
bool is8BPS(const QString& macType, const QString& suffix);
bool isGIFF(const QString& macType, const QString& suffix);
bool isEPSF(const QString& macType, const QString& suffix);
bool isNEF(const QString& macType, const QString& suffix);
bool isPCX(const QString& macType, const QString& suffix);
// False for nil or a missing item.
bool isJPEG(const FolderItem& item);

// The kind lists; false for nil. The one-argument forms take the item's own suffix.
bool McheckMacTypeAudio(const FolderItem& item, const QString& suffix);
bool McheckMacTypeAudio(const FolderItem& item);
bool MCheckMacTypeImg(const FolderItem& item, const QString& suffix);
bool McheckMacTypeImg(const FolderItem& item);
bool MCheckMacTypeMoov(const FolderItem& item, const QString& suffix);
bool McheckMacTypeMoov(const FolderItem& item);
bool MCheckMacTypeRTF(const FolderItem& item, const QString& suffix);
// Text by type or suffix, unless the suffix or the creator is listed as never text, or the
// creator is "????".
bool MCheckMacTypeText(const FolderItem& item, const QString& suffix);
bool McheckMacTypeTExt(const FolderItem& item);
// A line "$<type>" or "<suffix>-" in the raw-text list.
bool MCheckMacTyperaw(const FolderItem& item, const QString& suffix);

// Type "PDF " or suffix ".pdf"; false without an item.
bool McheckMacTypePDF(const FolderItem& item, const QString& suffix);
// Type "clpt" or suffix ".textclipping" / type "ilht" or suffix ".webloc"; without an item the
// suffix alone decides.
bool isClipping(const FolderItem& item, const QString& suffix);
bool isURL(const FolderItem& item, const QString& suffix);

// 0: styled classic text (at most 32,000 bytes and a "styl" or "TEXT" resource), else 1.
int KindOfText(const FolderItem& item);
// Starts with 0xFF 0xD8 and ends with 0xFF 0xD9.
bool isValidJPEGsub(const FolderItem& item);

// Picture copies; nullptr for no picture.
PictureRef ResizePicture(const PictureRef& p, int w, int h, bool force);
PictureRef ResizePictureTo(const PictureRef& p, int w, int h, bool b);    // exact size; b unused
PictureRef simpleResizePicture(const PictureRef& p, int size);
PictureRef DragPicture(const PictureRef& p);
// Wider or higher than limit.
bool SizeLargerThanMax(int limit, int width, int height);

// The picture opener lives floors above; it installs itself here. Without it nothing opens.
using PictureOpener = std::function<int(const FolderItem& item, int w, int h, PictureRef& picture, int index)>;
inline PictureOpener pictureOpener;
// The item as a picture fitting w x h (-1 print size, 0 original size); index is the image of a
// file holding several. The opener's result code; kNoWorkingPicture without an opener.
int OpenAsPictureFull(const FolderItem& item, int w, int h, PictureRef& picture, int index);

// A new icon family from a picture: fitted into 128 x 128, centred on white, with a mask that
// is opaque exactly where the picture lies; every member but the huge 4-bit one. 0 when done.
int MakeIconFamFromPic(const PictureRef& p, IconFamily& family);

}
