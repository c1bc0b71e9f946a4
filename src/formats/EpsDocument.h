#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

// An Encapsulated PostScript file and the previews it may carry. A DOS EPS file starts with
// a 30-byte little-endian header: 0 C5 D0 D3 C6, 4 PostScript offset and length, 12 Metafile
// offset and length, 20 TIFF offset and length, 28 checksum. Plain EPS text may hold an EPSI
// preview: "%%BeginPreview: width height depth lines", lines of hex digits behind "%", then
// "%%EndPreview"; its samples run from white (0) to black (the depth's largest value).
namespace EpsDocument {

struct Parts {
    QByteArrayView postScript;
    QByteArrayView tiffPreview;    // empty when there is none
};

// True when head starts with the DOS EPS header or an "%!PS-Adobe-n.n EPSF" line.
bool hasHeader(QByteArrayView head);
// The PostScript and the TIFF preview; kDamagedFork when a section lies outside the bytes,
// and for bytes that are no EPS file.
int split(QByteArrayView bytes, Parts& out);
// The EPSI preview of postScript; kResourceNotFound when there is none, kDamagedFork when its
// lines end early, the budget's code for a size past it. out keeps what it held on failure.
int epsiPreview(QByteArrayView postScript, const ImageBudget& budget, QImage& out);
// The "%%BoundingBox:" of postScript in points (y up); false when it has none.
bool boundingBox(QByteArrayView postScript, QRect& out);

// The document-structuring comments of an EPS file, as the info list shows them. Texts not
// found stay empty.
struct Comments {
    QString width, height, bitDepth, colourUsage, dataFormat, dcs, embedded;
    QString pages, pageOrder, orientation, title, creationDate, creator, forWhom;
    QString filesIncluded, documentFiles, documentFileNames;
    QString fonts, neededFonts, suppliedFonts, processColours, customColours, cmykCustomColour;
    QString resources, neededResources, suppliedResources;
};

inline constexpr int kNotEps = -9001;
// The comments are read from at most this many bytes of the PostScript's start, and values
// deferred with "(atend)" from at most this many at the file's end.
inline constexpr qint64 kCommentHeadBytes = 200000;
inline constexpr qint64 kCommentTailBytes = 20000;

// Where the comments start, from the file's first 8 bytes: 4 for plain PostScript
// ("%!PS-Adobe", whose first four bytes the signature took), or the offset a DOS EPS header
// gives; kNotEps for anything else. The offset may lie past the end: the caller reads what is
// there.
int commentStart(QByteArrayView first, qint64& at);
// The comments of head (bytes from the comment start on), and of tail (the file's last bytes,
// asked for only when a head value was deferred) into out.
void readComments(QByteArrayView head, const std::function<QByteArray()>& tail, Comments& out);

}

