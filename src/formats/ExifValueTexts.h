#pragma once

#include <QString>

// The words the info list shows for the codes of EXIF and TIFF tags. Each function takes the
// value text the tag walk read (the code's number, "" when unreadable) and gives the word, or
// "" for a code its table does not list. Most compare the code's number (the text's leading
// number, 0 when it has none); five compare the text itself, so "00" is not "0".
namespace ExifValueTexts {

// By number.
QString UExposureProgram(const QString& code);
QString Usensingmethod(const QString& code);
QString Umeteringmode(const QString& code);
QString Uflash(const QString& code);            // the whole Flash value, not its bits
QString Ulightsource(const QString& code);
QString Uorientation(const QString& code);
QString usceencapturetype(const QString& code);
QString ugaincontrol(const QString& code);
QString ucontrast(const QString& code);         // also Sharpness, whose codes mean the same
QString usaturation(const QString& code);
QString usubjectdistancerange(const QString& code);

// By text.
QString Ucustomimageprocessing(const QString& code);
QString uExposuremode(const QString& code);
QString uwhiteballance(const QString& code);
QString udigitalzoomration(const QString& code);
QString ufocallenghtin35mm(const QString& code);

// The leading number of a text as the program reads numbers from texts: an optional sign,
// digits, a fraction and an exponent; 0 when the text does not begin with a number.
double leadingNumber(const QString& text);

}
