#include "prefs/PrefsDataFork.h"

#include "commands/JPEGModul.h"
#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "hex/HexEditorModul.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/catinfomodul.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/CommandButtonRow.h"
#include "inspector/XXEnabler.h"
#include "metadata/Lan_IPTCproModul.h"
#include "preview/PPictureClassGlobals.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "settings/PermissionsModul.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "windows/Win.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

enum class Kind : std::uint8_t { Short, Long, Boolean, Text, Colour };

// Element i of a value a model owns, read and set through the model.
using ModelGet = int (*)(int i);
using ModelSet = void (*)(int i, int value);

// One row: a value of the stream, or a run of consecutive array elements. A row without a
// target writes `fixed` and drops what it reads.
struct Field {
    Kind kind;
    int count = 1;
    int* integer = nullptr;
    double* real = nullptr;        // whole seconds or factors kept as doubles
    bool* flag = nullptr;
    QString* text = nullptr;
    QColor* colour = nullptr;
    ModelGet get = nullptr;
    ModelSet set = nullptr;
    int fixed = 0;
};

constexpr Field shortOf(int& v) { return {.kind = Kind::Short, .integer = &v}; }
constexpr Field shortOf(double& v) { return {.kind = Kind::Short, .real = &v}; }
template <std::size_t N>
constexpr Field shortOf(std::array<int, N>& a, std::size_t first, int count)
{
    return {.kind = Kind::Short, .count = count, .integer = &a[first]};
}
constexpr Field shortOf(ModelGet get, ModelSet set, int count = 1)
{
    return {.kind = Kind::Short, .count = count, .get = get, .set = set};
}
constexpr Field longOf(int& v) { return {.kind = Kind::Long, .integer = &v}; }
constexpr Field longOf(double& v) { return {.kind = Kind::Long, .real = &v}; }
constexpr Field booleanOf(bool& v) { return {.kind = Kind::Boolean, .flag = &v}; }
constexpr Field textOf(QString& v) { return {.kind = Kind::Text, .text = &v}; }
template <std::size_t N>
constexpr Field textOf(std::array<QString, N>& a, std::size_t first, int count)
{
    return {.kind = Kind::Text, .count = count, .text = &a[first]};
}
constexpr Field colourOf(QColor& v) { return {.kind = Kind::Colour, .colour = &v}; }
constexpr Field formatVersion() { return {.kind = Kind::Short, .fixed = PrefsDataFork::kFormatVersion}; }
constexpr Field reservedBoolean() { return {.kind = Kind::Boolean}; }

// The area states the layout model owns and the command-button row's slots.
int ezu2(int) { return AreaLayoutModel::current().ezu2(); }
int ezu3(int) { return AreaLayoutModel::current().ezu3(); }
int ezu4(int) { return AreaLayoutModel::current().ezu4(); }
void setEzu2(int, int state) { AreaLayoutModel::current().setEzu2(state); }
void setEzu3(int, int state) { AreaLayoutModel::current().setEzu3(state); }
void setEzu4(int, int state) { AreaLayoutModel::current().setEzu4(state); }
int ESymbolArray(int slot) { return CommandButtonRow::current().commandAt(slot); }
void setESymbolArray(int slot, int id) { CommandButtonRow::current().setCommandAt(slot, id); }

// Stream order; the trailing numbers count values from 1.
constexpr Field kFields[] = {
    formatVersion(),                                            // 1
    shortOf(Masse::eb1layout),                                  // 2
    shortOf(Masse::eb1h),                                       // 3
    shortOf(Masse::ew1h),                                       // 4
    shortOf(Masse::eW1W),                                       // 5
    shortOf(Masse::eW1X),                                       // 6
    shortOf(Masse::eW1Y),                                       // 7
    shortOf(Masse::eb2h),                                       // 8
    shortOf(Masse::ew2h),                                       // 9
    shortOf(Masse::ew2w),                                       // 10
    shortOf(Masse::ew2x),                                       // 11
    shortOf(Masse::ew2y),                                       // 12
    shortOf(Masse::eb3h),                                       // 13
    shortOf(Masse::ew3h),                                       // 14
    shortOf(Masse::ew3w),                                       // 15
    shortOf(Masse::ew3x),                                       // 16
    shortOf(Masse::ew3y),                                       // 17
    shortOf(Masse::eb4h),                                       // 18
    shortOf(Masse::ew4h),                                       // 19
    shortOf(Masse::ew4w),                                       // 20
    shortOf(Masse::ew4x),                                       // 21
    shortOf(Masse::ew4y),                                       // 22
    shortOf(ezu2, setEzu2),                                     // 23
    shortOf(ezu3, setEzu3),                                     // 24
    shortOf(ezu4, setEzu4),                                     // 25
    shortOf(Masse::EIconizeTimer),                              // 26
    shortOf(Masse::Eiconize),                                   // 27
    shortOf(Masse::EiconizeMet),                                // 28
    shortOf(Masse::ew5h),                                       // 29
    shortOf(Masse::ew5w),                                       // 30
    shortOf(Masse::ew5x),                                       // 31
    shortOf(Masse::ew5y),                                       // 32
    shortOf(Masse::ew6h),                                       // 33
    shortOf(Masse::ew6w),                                       // 34
    shortOf(Masse::ew6x),                                       // 35
    shortOf(Masse::ew6y),                                       // 36
    shortOf(Masse::Edragvalue),                                 // 37
    shortOf(Masse::E_Quarkdrag),                                // 38
    shortOf(Masse::LH, 1, 3),                                   // 39-41
    shortOf(Masse::EstyledText),                                // 42
    shortOf(Masse::EFinderctf),                                 // 43
    shortOf(Masse::EPreviewSize),                               // 44
    shortOf(Masse::EmakePreview),                               // 45
    shortOf(Masse::EfirstStart),                                // 46
    shortOf(Masse::EShowTips),                                  // 47
    shortOf(Masse::esx),                                        // 48
    shortOf(StringKonstanten::Erawtext),                        // 49
    shortOf(Masse::eShowCustomIcons),                           // 50
    shortOf(Masse::EURLdrag),                                   // 51
    shortOf(Masse::TSMcheck),                                   // 52
    shortOf(Masse::ezupath),                                    // 53
    shortOf(Masse::ezuHist),                                    // 54
    shortOf(Masse::eW7H),                                       // 55
    shortOf(Masse::ew7W),                                       // 56
    shortOf(Masse::ew7x),                                       // 57
    shortOf(Masse::ew7y),                                       // 58
    shortOf(Masse::ew8h),                                       // 59
    shortOf(Masse::ew8W),                                       // 60
    shortOf(Masse::ew8x),                                       // 61
    shortOf(Masse::ew8y),                                       // 62
    shortOf(Masse::Edocktype),                                  // 63
    shortOf(ESymbolArray, setESymbolArray, CommandButtonRow::kSlots),   // 64-89
    shortOf(Masse::ESymbolLastitem),                            // 90
    textOf(Masse::EAppTabName, 0, 5),                           // 91-95
    shortOf(Masse::EAppTab),                                    // 96
    shortOf(Masse::ETransich),                                  // 97
    shortOf(Masse::ETranslist),                                 // 98
    shortOf(Masse::ew9x),                                       // 99
    shortOf(Masse::ew9y),                                       // 100
    shortOf(Masse::ezu9),                                       // 101
    shortOf(Masse::Emagscale),                                  // 102
    shortOf(Masse::Eappiconsize),                               // 103
    shortOf(Masse::Esearchcontentmax),                          // 104
    shortOf(Masse::EappsAsPackages),                            // 105
    shortOf(Masse::Ezoomshortcut),                              // 106
    shortOf(Masse::EZoomHotKey1),                               // 107
    shortOf(Masse::EZoomHotKey2),                               // 108
    shortOf(Masse::EZoomHotKey3),                               // 109
    shortOf(Masse::EZoomHotKeyCount),                           // 110
    shortOf(Masse::Ezoomcorner),                                // 111
    shortOf(Masse::EzoomcornerE),                               // 112
    shortOf(Masse::ew11h),                                      // 113
    shortOf(Masse::ew11w),                                      // 114
    shortOf(Masse::ew11x),                                      // 115
    shortOf(Masse::ew11y),                                      // 116
    shortOf(Masse::EpreviewOverwrite),                          // 117
    shortOf(Masse::ESymbolArrayMM, 0, 26),                      // 118-143
    shortOf(Masse::ESymbolLastitemMM),                          // 144
    shortOf(Masse::EAskBeforeDelete),                           // 145
    shortOf(Masse::ZoomcornerMark),                             // 146
    shortOf(Masse::ew10y),                                      // 147
    shortOf(Masse::ew10x),                                      // 148
    shortOf(Masse::ew10w),                                      // 149
    shortOf(Masse::ew10h),                                      // 150
    shortOf(Masse::EinfoFontsize),                              // 151
    shortOf(Masse::EInfoShowLInes),                             // 152
    shortOf(Masse::ESheetAutoHide),                             // 153
    shortOf(Masse::elockbottom),                                // 154
    shortOf(Masse::ew30y),                                      // 155
    shortOf(Masse::ew30x),                                      // 156
    shortOf(Masse::ew30h),                                      // 157
    shortOf(Masse::ew30w),                                      // 158
    shortOf(Masse::ezu30),                                      // 159
    shortOf(Masse::EAutoplay),                                  // 160
    shortOf(Masse::Eshowinvisibles),                            // 161
    shortOf(InfoListboxModul::EEsorting, 0, 16),                // 162-177
    shortOf(Masse::ew15w),                                      // 178
    shortOf(Masse::ew15h),                                      // 179
    shortOf(Masse::ew16h),                                      // 180
    shortOf(Masse::ew16w),                                      // 181
    shortOf(Masse::ew16x),                                      // 182
    shortOf(Masse::ew16y),                                      // 183
    shortOf(Masse::ew17h),                                      // 184
    shortOf(Masse::ew17w),                                      // 185
    shortOf(Masse::ew17x),                                      // 186
    shortOf(Masse::ew17y),                                      // 187
    shortOf(Masse::ew18h),                                      // 188
    shortOf(Masse::ew18w),                                      // 189
    shortOf(Masse::ew18x),                                      // 190
    shortOf(Masse::ew18y),                                      // 191
    shortOf(Masse::estat16),                                    // 192
    shortOf(Masse::estat17),                                    // 193
    shortOf(Masse::estat18),                                    // 194
    shortOf(Masse::EiconPaletteIconsize),                       // 195
    shortOf(MetaData::iptctextencodingIntFrom),                 // 196
    shortOf(Masse::EshowHandinDock),                            // 197
    colourOf(Masse::EslideshowBackcolor),                       // 198
    colourOf(Masse::ESlideshowFcolor),                          // 199
    colourOf(Masse::EslideshowScolor),                          // 200
    shortOf(Masse::ESlideshowCanvasSize),                       // 201
    shortOf(Masse::EslideshowScreen),                           // 202
    booleanOf(Masse::EslideshowShowName),                       // 203
    booleanOf(Masse::EslideshowTextsize),                       // 204
    booleanOf(Masse::Eslideshowshowcomment),                    // 205
    booleanOf(Masse::ESlideshowShowControl),                    // 206
    shortOf(Masse::EslideshowTimerPeriod),                      // 207
    booleanOf(Masse::EslideshowRepeat),                         // 208
    booleanOf(Masse::ESlideshowHideWins),                       // 209
    shortOf(Masse::EslideshowPanelX),                           // 210
    shortOf(Masse::EslideshowPanelY),                           // 211
    shortOf(Masse::Ehideanker),                                 // 212
    shortOf(Masse::EshowAscii),                                 // 213
    shortOf(Masse::EshowHex),                                   // 214
    longOf(Masse::ELTextlength),                                // 215
    longOf(Masse::ELAsciilength),                               // 216
    longOf(Masse::ELHexlength),                                 // 217
    longOf(Masse::ELRTFlength),                                 // 218
    longOf(Masse::ELRawlength),                                 // 219
    booleanOf(Masse::Eshowtextworks1),                          // 220
    booleanOf(Masse::Eshowtextworks2),                          // 221
    booleanOf(Masse::EallowAsciiEditing),                       // 222
    booleanOf(Masse::EallowRawEditing),                         // 223
    booleanOf(Masse::ErtfWarner),                               // 224
    booleanOf(Masse::ELasciishowinvisibles),                    // 225
    booleanOf(Masse::ELrawshowinvisibles),                      // 226
    booleanOf(Masse::ETFCaseSensitive),                         // 227
    booleanOf(Masse::ETFwithinSelection),                       // 228
    booleanOf(Masse::ETFwrapAround),                            // 229
    shortOf(Masse::EtPrintMarginright),                         // 230
    shortOf(Masse::EtPrintMarginleft),                          // 231
    shortOf(Masse::EtPrintMarginTop),                           // 232
    shortOf(Masse::EtPrintMarginbottom),                        // 233
    shortOf(Masse::Eslideshowtransparency),                     // 234
    booleanOf(Masse::ENoAsktype),                               // 235
    booleanOf(Masse::ENoAskcreator),                            // 236
    booleanOf(Masse::ENoAskdate),                               // 237
    textOf(Masse::ESH1),                                        // 238
    textOf(Masse::ESH2),                                        // 239
    textOf(Masse::ESH3),                                        // 240
    textOf(Masse::ESH4),                                        // 241
    textOf(Masse::ESH1s),                                       // 242
    textOf(Masse::ESH2s),                                       // 243
    textOf(Masse::ESH3s),                                       // 244
    textOf(Masse::ESH4s),                                       // 245
    booleanOf(Masse::ESH1u),                                    // 246
    booleanOf(Masse::ESH2u),                                    // 247
    booleanOf(Masse::ESH3u),                                    // 248
    booleanOf(Masse::ESH4u),                                    // 249
    shortOf(Masse::Emeasurement),                               // 250
    booleanOf(Win::EEmbeddAllWins),                             // 251
    shortOf(Masse::ezu10),                                      // 252
    booleanOf(ZelmoGlobals::XXAutoScan),                        // 253
    booleanOf(Masse::ESlideshowHideWins),                       // 254
    shortOf(ZelmoGlobals::XXHistMax),                           // 255
    booleanOf(Masse::XXUseBigMainHead),                         // 256
    booleanOf(ZelmoGlobals::XXgroupinfo),                       // 257
    booleanOf(ZelmoGlobals::XXuseBigButton),                    // 258
    shortOf(ZelmoGlobals::XXEAutoscanPeriod),                   // 259
    booleanOf(Masse::Eusedarkercolorincol0),                    // 260
    booleanOf(Masse::EuseWinBackForInfo),                       // 261
    booleanOf(ZelmoGlobals::XXusedarkHeaders),                  // 262
    booleanOf(Masse::ESlideshowautostart),                      // 263
    colourOf(ZelmoGlobals::XXSuffixColor),                      // 264
    booleanOf(ZelmoGlobals::XXgetSelAfterZoom),                 // 265
    booleanOf(Masse::Einfoleft),                                // 266
    booleanOf(Masse::XXzoomonFinderhide),                       // 267
    booleanOf(Masse::ECustomAppShowPrefered),                   // 268
    booleanOf(Masse::Enoasksuffix),                             // 269
    booleanOf(PermissionsModul::PermisUnlocked),                // 270
    booleanOf(Masse::EMenuAdvancedMenus),                       // 271
    booleanOf(Masse::XXgetInfoWinSel),                          // 272
    booleanOf(Masse::Enoaskapp),                                // 273
    reservedBoolean(),                                          // 274
    shortOf(Masse::ew31h),                                      // 275
    shortOf(Masse::ew31w),                                      // 276
    shortOf(Masse::ew31x),                                      // 277
    shortOf(Masse::ew31y),                                      // 278
    shortOf(Masse::ew52x),                                      // 279
    shortOf(Masse::ew52y),                                      // 280
    shortOf(Masse::EinfolistboxType),                           // 281
    booleanOf(catinfomodul::Eshowtype),                         // 282
    booleanOf(catinfomodul::EInfoshowHex),                      // 283
    booleanOf(Masse::EuseJPEGPreviews),                         // 284
    booleanOf(Masse::Emakesmallpreview),                        // 285
    booleanOf(Masse::Emakebigpreview),                          // 286
    booleanOf(Masse::Epdfmakeicon),                             // 287
    booleanOf(Masse::Emoviemakeicon),                           // 288
    shortOf(Masse::Ejpegpreviewquality),                        // 289
    longOf(Masse::Emoviepreviewframe),                          // 290
    textOf(ZelmoGlobals::XXNonAutoscanCreators),                // 291
    booleanOf(XXEnabler::XXEDebugmode),                         // 292
    shortOf(JPEGModul::EJPEGCopyOption),                        // 293
    booleanOf(JPEGModul::EJPEGOptimizeCoding),                  // 294
    booleanOf(JPEGModul::EJPEGProgressive),                     // 295
    booleanOf(JPEGModul::EJPEGTrim),                            // 296
    shortOf(JPEGModul::EJPEGmakePreview),                       // 297
    booleanOf(HexEditorModul::EHexShowValues1),                 // 298
    booleanOf(HexEditorModul::EHexshowvalues2),                 // 299
    booleanOf(HexEditorModul::EHexShowHelper1),                 // 300
    booleanOf(HexEditorModul::EHexshowhelper2),                 // 301
    booleanOf(Masse::EDonotvolumenameEqualcheck),               // 302
    booleanOf(Masse::Estore384preview),                         // 303
    booleanOf(Masse::Esharpenthumb),                            // 304
    booleanOf(Masse::EuseCSforCMYK),                            // 305
    booleanOf(Masse::EuseCSforRGB),                             // 306
    longOf(PPictureClassGlobals::EmaxOriginalsize),             // 307
    booleanOf(Masse::EstoreIconalways),                         // 308
    longOf(Masse::EpreviewZoom1),                               // 309
    longOf(Masse::EpreviewZoom2),                               // 310
    longOf(Masse::EpreviewZoom3),                               // 311
    shortOf(PPictureClassGlobals::ELupeFactor),                 // 312
    booleanOf(PPictureClassGlobals::ELupeFromOriginal),         // 313
    booleanOf(Masse::ESlideshowloadOriginalifNecessary),        // 314
    booleanOf(Masse::EuseSmoothResize),                         // 315
    booleanOf(Masse::EshowPDFimmediately),                      // 316
    booleanOf(Masse::EshowAlwaysOriginalPDF),                   // 317
    shortOf(Masse::ESizeIch),                                   // 318
    booleanOf(Masse::Eiptccuttaglen),                           // 319
    textOf(Lan_IPTCproModul::EiptcSeparator),                   // 320
    shortOf(MetaData::iptctextencodingIntTo),                   // 321
    booleanOf(InfoListboxModul::ginfoisopen),                   // 322
    booleanOf(InfoListboxModul::Gspecialisopen),                // 323
    booleanOf(InfoListboxModul::Gspecial2isopen),               // 324
    booleanOf(InfoListboxModul::GiptcIsOpen),                   // 325
    booleanOf(InfoListboxModul::GExifisopen),                   // 326
    booleanOf(InfoListboxModul::Gpathisopen),                   // 327
    booleanOf(InfoListboxModul::gpermisopen),                   // 328
    booleanOf(InfoListboxModul::GVolisopen),                    // 329
    shortOf(Masse::EzuTemp),                                    // 330
    shortOf(Masse::ew33h),                                      // 331
    shortOf(Masse::ew33w),                                      // 332
    shortOf(Masse::ew33x),                                      // 333
    shortOf(Masse::ew33y),                                      // 334
    booleanOf(Masse::Edontshowiptcencodingwarning),             // 335
    textOf(InfoListboxModul::EEIptcpropertyStringBatch),        // 336
    booleanOf(Masse::Eplaymoviesimmediately),                   // 337
    shortOf(Masse::ewQx),                                       // 338
    shortOf(Masse::ewQy),                                       // 339
    shortOf(Masse::ewQh),                                       // 340
    shortOf(Masse::ewQw),                                       // 341
    shortOf(InfoListboxModul::EEinforowcount),                  // 342
};

constexpr int valuesOf(Kind kind)
{
    int n = 0;
    for (const Field& f : kFields)
        n += f.kind == kind ? f.count : 0;
    return n;
}

static_assert(valuesOf(Kind::Short) == 232);
static_assert(valuesOf(Kind::Long) == 10);
static_assert(valuesOf(Kind::Colour) == 4);
static_assert(valuesOf(Kind::Boolean) == 80);
static_assert(valuesOf(Kind::Text) == 16);
static_assert(valuesOf(Kind::Short) + valuesOf(Kind::Long) + valuesOf(Kind::Colour) +
                  valuesOf(Kind::Boolean) + valuesOf(Kind::Text) ==
              PrefsDataFork::kValueCount);

// Doubles go to the file as their whole part, rounded toward zero; out of range they stop at
// the Long's limits instead of overflowing.
std::int32_t wholePart(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (t >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(t);
}

class StreamWriter {
public:
    StreamWriter() = default;
    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;

    void putShort(std::int32_t v) { m_out.u16(static_cast<std::uint16_t>(v)); }   // the low 16 bits
    void putLong(std::int32_t v) { m_out.i32(v); }
    void putBoolean(bool v) { m_out.u8(v ? 1 : 0); }
    void putText(const QString& v) { m_out.pascalString(PrefsDataFork::textBytes(v)); }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
    ByteWriter m_out{m_bytes};
};

// Each get returns false, and leaves out alone, when the value is not there whole. The reader's
// failure is sticky: once a value is missing the rest is too, so a damaged length must not
// shift later values onto the wrong settings.
class StreamReader {
public:
    explicit StreamReader(QByteArrayView bytes) : m_in(bytes) {}

    bool getShort(std::int32_t& out) { return take(m_in.i16(), out); }
    bool getLong(std::int32_t& out) { return take(m_in.i32(), out); }
    bool getBoolean(bool& out) { return take(m_in.u8() != 0, out); }
    bool getText(QString& out)
    {
        const QByteArray bytes = m_in.pascalString();     // the length comes from the file
        return take(QString::fromUtf8(bytes), out);
    }

private:
    template <typename Read, typename Out>
    bool take(const Read& value, Out& out)
    {
        if (!m_in.ok())
            return false;
        out = value;
        return true;
    }

    ByteReader m_in;
};

void writeValue(StreamWriter& out, const Field& f, int i)
{
    switch (f.kind) {
    case Kind::Short:
        out.putShort(f.integer ? f.integer[i] : f.real ? wholePart(f.real[i]) : f.get ? f.get(i) : f.fixed);
        break;
    case Kind::Long:
        out.putLong(f.integer ? f.integer[i] : f.real ? wholePart(f.real[i]) : f.fixed);
        break;
    case Kind::Boolean:
        out.putBoolean(f.flag ? f.flag[i] : f.fixed != 0);
        break;
    case Kind::Text:
        out.putText(f.text ? f.text[i] : QString());
        break;
    case Kind::Colour:
        out.putLong(f.colour ? PrefsDataFork::colourToInteger(f.colour[i]) : f.fixed);
        break;
    }
}

// False when the value was not in the bytes; the setting then gets its zero value.
bool readValue(StreamReader& in, const Field& f, int i)
{
    std::int32_t number = 0;
    bool flag = false;
    QString text;
    bool whole = false;
    switch (f.kind) {
    case Kind::Short:
    case Kind::Long:
        whole = f.kind == Kind::Short ? in.getShort(number) : in.getLong(number);
        if (f.integer)
            f.integer[i] = number;
        if (f.real)
            f.real[i] = double(number);
        if (f.set)
            f.set(i, number);
        return whole;
    case Kind::Boolean:
        whole = in.getBoolean(flag);
        if (f.flag)
            f.flag[i] = flag;
        return whole;
    case Kind::Text:
        whole = in.getText(text);
        if (f.text)
            f.text[i] = text;
        return whole;
    case Kind::Colour:
        whole = in.getLong(number);
        if (f.colour)
            f.colour[i] = PrefsDataFork::integerToColour(number);
        return whole;
    }
    return false;
}

}

QByteArray PrefsDataFork::encode()
{
    StreamWriter out;
    for (const Field& f : kFields)
        for (int i = 0; i < f.count; ++i)
            writeValue(out, f, i);
    return out.take();
}

int PrefsDataFork::decode(QByteArrayView bytes)
{
    StreamReader in(bytes);
    int whole = 0;
    for (const Field& f : kFields)
        for (int i = 0; i < f.count; ++i)
            whole += readValue(in, f, i) ? 1 : 0;
    return whole;
}

std::int32_t PrefsDataFork::colourToInteger(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return (rgb.red() << 16) | (rgb.green() << 8) | rgb.blue();
}

QColor PrefsDataFork::integerToColour(std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    return QColor(int((u >> 16) & 0xFF), int((u >> 8) & 0xFF), int(u & 0xFF));
}

QByteArray PrefsDataFork::textBytes(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= kMaxTextBytes)
        return bytes;
    qsizetype cut = kMaxTextBytes;
    // Back up over continuation bytes so no character is split.
    while (cut > 0 && (std::uint8_t(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}
