/*
 * Carries what ExifReader finds in a TIFF structure over into the special data of an item.
 * MgetEXIF collects the facts in an object of its own, and apply then copies them field by field
 * through take, which passes over facts that were not found. Several calls on one record therefore
 * add up, a later fact replacing an earlier one.
 */
#include "metadata/MetaDataExif.h"

#include "formats/ExifReader.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"

namespace MetaData {

namespace {

// The test is whether the fact is there, not whether its text is empty: a fact present with an
// empty text still overwrites the field.
void take(QString& field, const ExifFacts::Fact& fact)
{
    if (fact)
        field = *fact;
}

// Fields pair up by the same name on both sides. A fact newly added to ExifFacts reaches the
// record only through a line here; without one it is silently dropped.
void apply(const ExifFacts& f, SpecialData& r)
{
    take(r.SDwidth, f.SDwidth);
    take(r.SDheight, f.SDheight);
    take(r.SDbitdepth, f.SDbitdepth);
    take(r.SDCompression, f.SDCompression);
    take(r.SDPhotometricInterpretation, f.SDPhotometricInterpretation);
    take(r.SDorientation, f.SDorientation);
    take(r.SDXresolution, f.SDXresolution);
    take(r.SDYresolution, f.SDYresolution);
    take(r.SDResolutionunit, f.SDResolutionunit);
    take(r.SDPageNumber, f.SDPageNumber);
    take(r.SDTitle, f.SDTitle);
    take(r.SDCreationDate, f.SDCreationDate);
    take(r.SDCreator, f.SDCreator);
    take(r.SDSoftware, f.SDSoftware);
    take(r.SDModel, f.SDModel);
    take(r.SDHostComputer, f.SDHostComputer);
    take(r.SDTargetPrinter, f.SDTargetPrinter);
    take(r.SDExifmakerstring, f.SDExifmakerstring);
    take(r.SDExifversion, f.SDExifversion);
    take(r.SDdateTimeOriginal, f.SDdateTimeOriginal);
    take(r.SDdateTimedigitized, f.SDdateTimedigitized);
    take(r.SDExposuretime, f.SDExposuretime);
    take(r.SDFNumber, f.SDFNumber);
    take(r.SDExposureBias, f.SDExposureBias);
    take(r.SDExposureProgramm, f.SDExposureProgramm);
    take(r.SDExposureIndex, f.SDExposureIndex);
    take(r.SDLensfocalLenght, f.SDLensfocalLenght);
    take(r.SDMeteringMode, f.SDMeteringMode);
    take(r.SDFlash, f.SDFlash);
    take(r.SDBrightness, f.SDBrightness);
    take(r.SDLightsource, f.SDLightsource);
    take(r.SDSubjectDistance, f.SDSubjectDistance);
    take(r.SDSensingMethod, f.SDSensingMethod);
    take(r.SDISOspeedrating, f.SDISOspeedrating);
    take(r.SDcustomimageprocessing, f.SDcustomimageprocessing);
    take(r.SDExposuremode, f.SDExposuremode);
    take(r.SDWhiteBallance, f.SDWhiteBallance);
    take(r.SDdigitalzoomration, f.SDdigitalzoomration);
    take(r.SDfocallenghtin35mm, f.SDfocallenghtin35mm);
    take(r.SDsceencapturetype, f.SDsceencapturetype);
    take(r.SDgaincontrol, f.SDgaincontrol);
    take(r.SDcontrast, f.SDcontrast);
    take(r.SDsaturation, f.SDsaturation);
    take(r.SDsharpness, f.SDsharpness);
    take(r.SDsubjectdistancerange, f.SDsubjectdistancerange);
    take(r.SDArtist, f.SDArtist);
    take(r.SDMake, f.SDMake);
    take(r.SDShutterspeed, f.SDShutterspeed);
    take(r.SDAperture, f.SDAperture);
    take(r.SDFlashpixversion, f.SDFlashpixversion);
    // The EXIF pixel size goes into fields of its own and does not touch SDwidth and SDheight, so
    // the two sizes can differ.
    take(r.SDImagewidth, f.SDImagewidth);
    take(r.SDImageheight, f.SDImageheight);
}

}

int MgetEXIF(QByteArrayView tiff, bool followNext, SpecialData& record, QByteArray& irb, qint64* needed)
{
    try {
        ExifFacts facts;
        const int result = ExifReader::MgetEXIF(tiff, followNext, facts, irb, needed);
        // Applied before the result is looked at, so facts found ahead of a failure are kept even
        // when the code is not 0.
        apply(facts, record);
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MgetEXIF"));
        // When the reader itself throws, apply has not run and record is unchanged, but irb and
        // needed were handed to the reader directly and may already have been written.
        return ResultCodes::kDamagedFork;
    }
}

}
