#pragma once

#include "settings/MetaData.h"

#include "metadata/IptcTextEncoding.h"
#include "metadata/ItemMetadata.h"
#include "items/FolderItem.h"

#include <QByteArrayView>
#include <QString>

#include <array>

// The metadata module's text clean-up and the IPTC fields it knows, beside its settings.
namespace MetaData {

// The IPTC fields of the program, in its order: the name each shows and its record-2 dataset.
struct IptcField {
    const char* name;
    int dataset;
};
inline constexpr std::array<IptcField, 20> IPTCbezeichner{{
    {"Headline", 105}, {"Caption", 120}, {"Category", 15}, {"Sup. Category", 20}, {"Writer", 122},
    {"By-Line", 80}, {"By-Line Title", 85}, {"O .Trans. Ref.", 103}, {"Object Name", 5}, {"Credit", 110},
    {"Copyright", 116}, {"Keywords", 25}, {"Instructions", 40}, {"Urgency", 10}, {"City", 90},
    {"Prov./State", 95}, {"Country", 101}, {"Date Created", 55}, {"URL", 130}, {"Source", 115},
}};

// The record-2 dataset of an IPTC field id of the info list (80 onwards); 0 for any other id.
inline int GetIptcTagNumber(int fieldId)
{
    const int index = fieldId - 80;
    return index >= 0 && index < static_cast<int>(IPTCbezeichner.size()) ? IPTCbezeichner[index].dataset : 0;
}

// An IIM date (CCYYMMDD) as the system's short date; a text with "-", "/" or a blank goes
// to the date reading as it is. What does not read as a date comes back as DD-MM-CCYY, or
// unchanged.
QString MparseDate(const QString& text);

// The text without its trailing control characters (codes below 32); a blank ends the strip.
QString Mchomp(const QString& text);

// A click is moving the edit to another IPTC row.
inline bool IPTCunfocusblocker = false;

inline constexpr int kIPTCDataSets = ItemMetadata::kIPTCDataSets;

// Which user data an item carries for the info list: IPTC for images and IPTC templates,
// QuickTime user data for movies, sounds and user-data templates.
bool isIPTCHolder(const FolderItem& item);
bool isQTUDHolder(const FolderItem& item);

// Everything the header readers find in item into `into`, for the info list: its IPTC record
// or its movie's user-data texts (in the language languageCode), by its kind. bytes, when
// given, are the item's data as read so far; they are read on only as far as a reader needs.
void readItem(const FolderItem& item, ItemBytes* bytes, int languageCode, ItemMetadata& into);
// Only the movie's user-data texts again, in the language languageCode, into `into`, with the
// movie's facts (SDMovieSize, SDDuration, SDMediaTypes) from the same opening; the rest of the
// record stays. The info list's region menu shows another language so.
void readUserDataTexts(const FolderItem& item, int languageCode, ItemMetadata& into);

// Reads the item's IPTC record into `into`: a JPEG's, TIFF's or Photoshop file's from its
// data (bytes, when given, as read so far), else (when the data holds none) the one kept in
// its resource fork, each text read as UTF-8 where the record's 1:90 says so, else in the
// IPTC read encoding; the URL (image resource 0x040B, '8BIM' 1035) in kURLDataSet. 0 with
// empty texts when there is no record; -9001 for a folder, -43 for a nil or missing item, or the code of the read that failed or
// of the damage found (kDamagedFork), the texts then empty too: a record that could not be
// read is never passed off as an empty one. The record is kept there for the writers below.
int MgetIPTC(const FolderItem& item, ItemMetadata& into, ItemBytes* bytes = nullptr);
// The same record into fields (record-2 texts by dataset, the URL in kURLDataSet) for a merge,
// leaving the record kept for the info list alone. A file without IPTC gives empty texts and
// 0; one whose record could not be read the code of that failure.
inline constexpr int kURLDataSet = 130;
int MgetIPTC(const FolderItem& item, std::array<QString, kIPTCDataSets>& fields);
// The URL as shown, from the bytes of image resource 0x040B ('8BIM' 1035), and back.
QString urlText(const QByteArray& url);
QByteArray urlBytes(const QString& url);
// The item's whole record as stored (every record, every dataset, in file order) and its URL;
// the same codes, the record empty on a failure.
int MgetIPTC(const FolderItem& item, IptcRecord& record, QByteArray& url);
// Not a folder, and an image by its type or suffix, or of type "IPTC" or "XTip".
bool isIPTCwritableFile(const FolderItem& item);
// An IPTC-writable file that exists, is not locked, may be written by the user and whose
// record can be written back (JPEG data, or the resource fork of a file that is neither a
// TIFF nor a Photoshop file).
bool ZisIPTCwritingAllowed(const FolderItem& item);
// The longest text of a dataset: with Masse::Eiptccuttaglen the IPTC standard's, else 32000.
int MIPTCCheckLimitText(int dataset);
// Sets one dataset of item's record in shown (reading the record first when the one kept
// there belongs to another item); a repeatable dataset takes each part between separators or
// line ends as an occurrence; the URL (130) is kept beside the record as typed. The texts are
// written as the record's 1:90 says, else in the IPTC write encoding (UTF-8 then marks the
// record so). Hands back in value the text as stored. -1, after an alert, when the item may
// not be written or its record did not read.
int ZwriteIPTC(ItemMetadata& shown, const FolderItem& item, int dataset, QString& value);
// The same edit for a group shown as one: no file is looked at and none written; the record
// (and the URL, 130, kept beside it) becomes the template the group's save applies to each
// item. 0, or kParamErr for a dataset out of range.
int ZwriteIPTCMulti(ItemMetadata& group, int dataset, QString& value);
// The edit itself on the record in memory: value cut and converted, handed back as stored.
void editRecord(ItemMetadata& shown, int dataset, QString& value);
// Writes the record shown keeps for item, and its URL, into its file; a failure, also a record
// that did not read, is shown in an alert and answered.
int ZwriteIPTCdata(ItemMetadata& shown, const FolderItem& item);

// The record (IIM datasets as bytes) and the URL into the item's resource fork, as 'ANPA'
// 10000, '8BIM' 1028 and '8BIM' 1035 (made when missing; type and creator kept). 0, or the
// code of the failure; -47 when the fork is open or 1028 does not read back equal.
int XwriteIPTCandURLResources(const FolderItem& item, const QByteArray& record, const QByteArray& url);
// The record and the URL into a JPEG's or Photoshop file's own data, as Photoshop resources
// 0x0404 and 0x040B (an empty text drops its block), chosen by the data as
// writeIptcIntoData does. The file is replaced whole or not at all. 0, or the code
// of the failure, also for a file whose data cannot take the record here.
int ZwriteIPTCDataSub(const FolderItem& item, const QByteArray& record, const QByteArray& url);
// Where an item's data keeps its IPTC record, told by the data's first bytes (FF D8, "II" or
// "MM" with 42, "8BPS") as the readers tell it, whatever the name or type says.
enum class IptcHolder { None, Jpeg, Tiff, Photoshop };
IptcHolder iptcHolderOf(QByteArrayView head);
IptcHolder iptcHolderOf(const FolderItem& item);
// The record into the data the item holds (see iptcHolderOf); url null keeps the URL the file
// has. An empty record or URL drops its block. 0, or the code of the failure; kNotAJpeg
// (-999231) for a JPEG by name whose data is none, -7785458 for data of any other kind.
int writeIptcIntoData(const FolderItem& item, const QByteArray& record, const QByteArray* url);
// A text that reads as a date in the system's short form as the IPTC date CCYYMMDD; any
// other text unchanged.
QString mMakeIPTCDate(const QString& text);
// While Masse::Eiptccuttaglen is on: the text cut to the dataset's standard length in bytes of
// the encoding it is written in (the IPTC write encoding unless given), never inside a
// character, and for most datasets without line ends; Urgency keeps its first character, a
// number above 8 becoming "8". Otherwise unchanged.
QString ZwriteIPTCcutTaglen(int dataset, const QString& text);
QString ZwriteIPTCcutTaglen(int dataset, const QString& text, const IptcTextEncoding& encoding);

}
