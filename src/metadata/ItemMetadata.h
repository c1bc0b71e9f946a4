#pragma once

#include "formats/IptcRecord.h"
#include "items/FolderItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class ItemBytes;

// The special data the format readers find in one item: the per-format facts the info list
// shows beside its catalog attributes. An empty text is a fact not known.
struct SpecialData {
    QString SDXresolution, SDYresolution, SDResolutionunit, SDwidth, SDheight, SDorientation;
    QString SDPages, SDPageNumber, SDPageOrder, SDDataformat, SDDCS, SDEMBedd, SDCreator;
    QString SDPhotometricInterpretation, SDbitdepth, SDCompression, SDColorProfile, SDalpha, SDClippingpath;
    // Document header data.
    QString SDTitle, SDCreationDate, SDSoftware, SDModel, SDFor, SDHostComputer, SDTargetPrinter;
    // Document-structuring comments of the same names.
    QString SDfilesIncluded, SDDocumentFonts, SDDocumentNeededFonts, SDDocumentSuppliedFonts,
        SDDocumentProcessColors, SDDocumentCustomColors, SDCMYKCustomColor, SDDocumentResources,
        SDDocumentNeededResources, SDDocumentSuppliedResources;
    // "%%Documentfiles": the whole text, and the names of the files it lists.
    QString SDDocumentfiles, SDDocumentfilesnames;
    // EXIF.
    QString SDExifmakerstring, SDExifversion, SDdateTimeOriginal, SDdateTimedigitized, SDExposuretime,
        SDFNumber, SDExposureBias, SDExposureProgramm, SDExposureIndex, SDLensfocalLenght, SDMeteringMode, SDFlash,
        SDBrightness, SDLightsource, SDSubjectDistance, SDSensingMethod, SDISOspeedrating, SDcustomimageprocessing,
        SDExposuremode, SDWhiteBallance, SDdigitalzoomration, SDfocallenghtin35mm, SDsceencapturetype, SDgaincontrol,
        SDcontrast, SDsaturation, SDsharpness, SDsubjectdistancerange;
    // Working facts of the EXIF reader, not shown themselves: the shown texts are built from
    // them, and a JPEG takes its pixel size from the EXIF one.
    QString SDArtist, SDMake, SDShutterspeed, SDAperture, SDFlashpixversion, SDImagewidth, SDImageheight;
    // A movie's frame size, duration and media types as tembryMovie words them; empty for
    // anything that did not open as a movie.
    QString SDMovieSize, SDDuration, SDMediaTypes;

    // Empties every text.
    void MclearAllFields() { *this = SpecialData(); }
};

// What the header readers found in one item, read once for every reader that shows it: its
// special data, its IPTC record with the texts the info list shows, a movie's user-data texts,
// and while an edit of the record waits to be written, that it does. Read on a worker for the
// shown item; then read and edited on the window thread only.
struct ItemMetadata {
    static constexpr int kIPTCDataSets = 132;

    FolderItem item;                       // what it was read of; nil while nothing was read
    SpecialData special;
    int specialKind = 0;                   // MGetSpecial's kind flags
    int specialResult = 0;                 // and its answer

    // The IPTC record as read (or as edited since), and its record-2 texts by dataset; a
    // dataset that occurs several times holds its occurrences joined by ", ".
    IptcRecord record;
    std::array<QString, kIPTCDataSets> IPTCData{};
    int iptcResult = 0;                    // MgetIPTC's answer

    // A movie's user-data texts in the order the info list shows them, as stored.
    QList<QByteArray> userDataTexts;
    int userDataResult = 0;

    // 1 while an edit of the record waits to be written into the file.
    int FileHasBeenChanged = 0;
};
