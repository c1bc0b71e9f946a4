#include "metadata/MetaData.h"

#include "foundation/Exc.h"

#include <initializer_list>

namespace MetaData {

QString Mchomp(const QString& text)
{
    try {
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1).unicode() < 32)
            --end;
        return text.left(end);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Mchomp"));
        return QString();
    }
}

void MclearAllFields()
{
    for (QString* text : {&SDXresolution, &SDYresolution, &SDResolutionunit, &SDwidth, &SDheight, &SDorientation,
                          &SDPages, &SDPageNumber, &SDPageOrder, &SDDataformat, &SDDCS, &SDEMBedd, &SDCreator,
                          &SDPhotometricInterpretation, &SDbitdepth, &SDCompression, &SDColorProfile, &SDalpha,
                          &SDClippingpath, &SDTitle, &SDCreationDate, &SDSoftware, &SDModel, &SDFor,
                          &SDHostComputer, &SDTargetPrinter, &SDfilesIncluded, &SDDocumentFonts,
                          &SDDocumentNeededFonts, &SDDocumentSuppliedFonts, &SDDocumentProcessColors,
                          &SDDocumentCustomColors, &SDCMYKCustomColor, &SDDocumentResources,
                          &SDDocumentNeededResources, &SDDocumentSuppliedResources, &SDExifmakerstring,
                          &SDExifversion, &SDdateTimeOriginal, &SDdateTimedigitized, &SDExposuretime, &SDFNumber,
                          &SDExposureBias, &SDExposureProgramm, &SDExposureIndex, &SDLensfocalLenght,
                          &SDMeteringMode, &SDFlash, &SDBrightness, &SDLightsource, &SDSubjectDistance,
                          &SDSensingMethod, &SDISOspeedrating, &SDcustomimageprocessing, &SDExposuremode,
                          &SDWhiteBallance, &SDdigitalzoomration, &SDfocallenghtin35mm, &SDsceencapturetype,
                          &SDgaincontrol, &SDcontrast, &SDsaturation, &SDsharpness, &SDsubjectdistancerange})
        text->clear();
}

}
