/*
 * Finds the first picture in the bytes of an RTF group and collects its data, format and size.
 * find() scans control words at any depth and hands the input to readPicture(), which reads to the
 * closing brace of the pict group. If the data ends early, what has been collected so far is
 * returned.
 */
#include "formats/RtfPicture.h"

#include "formats/HexDigit.h"
#include "formats/RtfModule.h"

namespace {

bool is(const QByteArray& word, const char* name)
{
    return word.compare(name, Qt::CaseInsensitive) == 0;
}

// The rest of a pict group, the input behind its word pict.
RtfPicture readPicture(RtfInput& input)
{
    RtfPicture picture;
    picture.kind = RtfPicture::Kind::Other;
    QByteArray word;
    int parameter = 0;
    int high = -1;   // the first digit of a pair
    while (!input.eof()) {
        const int c = input.get();
        if (c == '}')
            break;
        if (c == '{') {
            // Properties and ids of the picture, never its data.
            RtfModule::RtfIgnoreGroup(input);
        } else if (c == '\\') {
            RtfModule::RtfParseCommand(input, word, parameter);
            if (is(word, "bin")) {
                // The raw bytes are copied after skip() has limited the count, so a length beyond
                // the end yields what is there and a negative one yields nothing.
                const qint64 from = input.position;
                input.skip(parameter);
                picture.data += input.data.sliced(from, input.position - from);
            } else if (is(word, "pngblip")) {
                picture.kind = RtfPicture::Kind::Png;
            } else if (is(word, "jpegblip")) {
                picture.kind = RtfPicture::Kind::Jpeg;
            } else if (is(word, "picwgoal")) {
                picture.goalWidth = parameter;
            } else if (is(word, "pichgoal")) {
                picture.goalHeight = parameter;
            } else if (is(word, "picscalex")) {
                picture.scaleX = parameter;
            } else if (is(word, "picscaley")) {
                picture.scaleY = parameter;
            }
        } else if (const int digit = HexDigit::value(c); digit >= 0) {
            // Digits are joined in pairs: '4' then 'A' gives 4 * 16 + 10 = 74. Line breaks and
            // other non-digits leave a waiting digit alone, so a pair may span lines; a single
            // digit left at the end is dropped.
            if (high < 0) {
                high = digit;
            } else {
                picture.data += static_cast<char>(high * 16 + digit);
                high = -1;
            }
        }
    }
    return picture;
}

}

RtfPicture RtfPicture::find(QByteArrayView group)
{
    RtfInput input{group, 0};
    QByteArray word;
    int parameter = 0;
    while (!input.eof()) {
        if (input.get() != '\\')
            continue;
        RtfModule::RtfParseCommand(input, word, parameter);
        // Jumps over raw data, where a chance backslash could otherwise pass for a pict word.
        if (is(word, "bin"))
            input.skip(parameter);
        else if (is(word, "pict"))
            return readPicture(input);
    }
    return {};
}
