#pragma once

#include <QByteArray>
#include <QList>
#include <QTextFormat>

class FolderItem;
class QTextDocument;
struct TextBytes;

// Classic styled text: the data fork in Mac OS Roman with carriage returns, and the
// style runs of a 'styl' resource in the file's resource fork.
namespace StyledTextFile {

// Replaces document's contents with file's text and style runs. A file without a 'styl'
// resource loads as plain text. Answers a result code; on failure document is untouched.
int load(const FolderItem& file, QTextDocument& document);

// Applies the runs of a 'styl' resource (read by formats/StyledTextRuns) to a document that
// already holds the text. Runs that start past the end of the text, and the part of a
// resource cut short, are ignored.
void applyStyleRuns(const QByteArray& styl, QTextDocument& document);
// The same for a text whose run starts count bytes of the file: byteOffsets is where each
// character of the document's text starts in the file (TextBytes::byteOffsets).
void applyStyleRuns(const QByteArray& styl, QTextDocument& document, const QList<qint64>& byteOffsets);

// The document's styles as a 'styl' resource for its text written as format writes it: each
// run's start counts bytes of the written text. A text loaded with its runs and not restyled
// gives the runs it was loaded with.
QByteArray styleResourceOf(const QTextDocument& document, const TextBytes& format);
// Whether every run of the document looks like text nobody styled: in no format at all, or in
// plain, the view's base style. Such a text needs no 'styl' resource.
bool onlyPlainStyle(const QTextDocument& document, const QTextCharFormat& plain);

// What a run keeps that a character format has no field for.
inline constexpr int kShadowProperty = QTextFormat::UserProperty + 1;     // bool
inline constexpr int kFontIdProperty = QTextFormat::UserProperty + 2;     // the classic font number
inline constexpr int kLineHeightProperty = QTextFormat::UserProperty + 3;
inline constexpr int kAscentProperty = QTextFormat::UserProperty + 4;
inline constexpr int kRunColourProperty = QTextFormat::UserProperty + 5;  // the 16-bit channels, as qulonglong

}
