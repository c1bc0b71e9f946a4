/*
 * Loads the kind lists that the rest of the program shares through the inline variables of the
 * header, and holds the built-in list texts as constants. readFromLibs copies each list from a
 * vantryFolders object into its variable; until it has run, the lists are empty.
 */
#include "foundation/Types.h"

#include "foundation/vantryFolders.h"

namespace Types {

// The lists as the program has always had them, spaces, quotes and repeats included.
const char* const kDefaultImage =
    "PDF ,clpp,TIFF;GIFf:GIFF;'BMP ', 'BMPf' ;'FPix;GIF ;JPEG;'PNTG';'8BPS'  ;PNGf', 'PNG ';'qdgx' ;'PICT';'qtif' ;'SGI ' ;'TPIC'';PICS;EPSF"
    ".pdf,.GIF,.gif,.tiff,.tif,.giff,.bmp,.fpx,.jpg,.pntg, .pnt, .mac,.psd, .png,.pict, .pic, .pct, .qtif, qif, .qti,.sgi, .rgb,.tga,.TIFF,.GIF,.TIF,.GIFF,.BMP,.FPX,.JPG,.JPE,.jpe,.JPEG,.jpeg,.PNTG, .PNT, .MAC,.PSD, .PNG,.PICT, .PIC, .PCT, .QTIF, QIF, .qti,.sgi, .RGB,.TGA,.eps,.jp2,"
    ".pcx,PCX ;"
    ".nef,.thm,";

// Adjacent literals are joined with nothing between them, so the comma after .swf is what
// separates it from 'MooV'.
const char* const kDefaultMovie =
    ".mov,.qt,.dif, .dv,.avi,.sdp,.avi,.3dmf, .3dm, .qd3d, .qd3,.gif,.flc, .fli,.swf,"
    "'MooV','dvc!','MPEG', 'MPGa', 'MPGv', 'MPGx',Extensions .mpeg, .m1s, .m15, .m1a, .m1v, .m64, .m75, .mp2, .mpa, .mpg, .mpm, .mpv,'VfW ','VfW ','3DMF','GIFf','FLI ','SWFL' , 'SWF ','PICS'";

const char* const kDefaultAudio =
    "'AIFF', 'AIFC','ULAW','MPEG', 'MPGa', 'MPGv', 'MPGx','Mp3 ', 'SwaT', 'MPEG', 'PLAY', 'MPG3', 'MP3 ','Sd2f', 'SD2 ','WAVE', '.WAV','trak','dvc!','Midi'"
    ".ai,.aif, .aiff, .aifc,.au, .snd, .ulw,.m1s, .m15, .m1a, .m1v, .m64, .mp2, .mpa, .mpg, .mpm, .mpv, .mpeg, .m1s, .m75,.mp3, .swa,.sd2,.wav,.dif, .dv,.snd,.mifi, .mid, .smf, .kar, ";

const char* const kDefaultRTF =
    "RTF ;.rtf,";

const char* const kDefaultText =
    "TEXT;ttro;clpt,LINK,URL ;CWWP;ilht;ilma;"
    ".htm,.asc,.rtx,.tsv,.etx,.faq,.txt,.html,.html,.asci,.text,.sh,.textclipping,.webloc";

const char* const kDefaultNonText =
    ".zip,.hqx,.bin,.pdf,.sea,.sit,";

const char* const kDefaultNonTextCreators =
    "CARO;SITx;SIT!;";
// Each list is replaced whole, not merged. A further call would therefore also overwrite changes
// made to ErawTypes in memory, so it belongs before the preferences window can edit that list.
void readFromLibs()
{
    vantryFolders folders;
    ErawTypes = folders.TypesRaw();
    Eimagetypes = folders.TypesImage();
    Emoovietypes = folders.TypesMovie();
    Eaudiotypes = folders.TypesAudio();
    Ertftypes = folders.TypesRTF();
    Etexttypes = folders.TypesText();
    Enontextcreators = folders.CreatorsNonText();
    Enontexttypes = folders.TypesNonText();
}

}
