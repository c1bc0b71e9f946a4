/*
 * Opens a file as a movie once, in the constructor, and keeps the status, the facts and the user
 * data it read. The text methods only format those stored facts, so they touch no file and give
 * zeros or empty text when opening failed. The last function is the factory that
 * TembryMovieManager offers for these objects.
 */
#include "metadata/tembryMovie.h"

#include "formats/QuickTimeUserData.h"
#include "formats/QuickTimeUserDataList.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "metadata/QuickTimeMovieFile.h"
#include "metadata/TembryMovieManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

struct MediaName {
    std::uint32_t type;
    const char* name;
};

// The first character becomes the highest byte: "vide" gives 0x76696465. The step through uint8_t
// keeps a character above 0x7F from spreading its sign bit over the others.
constexpr std::uint32_t fourCC(const char (&code)[5])
{
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16
           | std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
}

// In the order they are named; two types are both called "Movie".
constexpr MediaName kMediaNames[] = {
    {fourCC("vide"), "Video"},   {fourCC("soun"), "Sound"},    {fourCC("text"), "Text"},
    {fourCC("MPEG"), "MPEG"},    {fourCC("musi"), "Music"},    {fourCC("tmcd"), "TimeCode"},
    {fourCC("gnrc"), "Base"},    {fourCC("sprt"), "Sprite"},   {fourCC("flsh"), "Flash"},
    {fourCC("moov"), "Movie"},   {fourCC("twen"), "Tween"},    {fourCC("qd3d"), "ThreeDee"},
    {fourCC("rsrc"), "Movie"},   {fourCC("url "), "URLData"},  {fourCC("wire"), "WiredAction"},
};

QString twoDigits(long long value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

}

tembryMovie::tembryMovie(const FolderItem& item)
{
    try {
        // The whole top level and the movie's tables are walked (without reading the media), so
        // a file damaged or cut short anywhere is no movie, and nothing can be written into it.
        QuickTimeMovieFile file;
        m_status = QuickTimeMovieFile::open(item, file);
        if (m_status != 0)
            return;
        m_facts = file.facts();
        QuickTimeUserData data;
        QuickTimeUserDataList items;
        // Damaged user data leaves status 0 and the facts in place; only userdata() stays nullptr.
        if (QuickTimeUserData::decode(file.movie(), data) != 0
            || QuickTimeUserDataList::decode(file.userData(), items) != 0)
            return;
        m_userData = std::make_unique<TembryUserData>(data, file, items);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("tembryMovie"));
        // A throw may come after the facts were stored, so all three members are set back
        // together.
        m_status = ResultCodes::kIOError;
        m_facts = QuickTimeMovieFacts();
        m_userData.reset();
    }
}

QString tembryMovie::DurationString() const
{
    // Rounded to hundredths as a whole, so 2.999 s reads 00:00:03.00 and never ".100".
    const long long hundredths = std::llround(std::max(0.0, m_facts.durationSeconds) * 100.0);
    // 3725.5 s is 372550 hundredths, thus 3725 whole seconds: 01:02:05.50. Hours are not wrapped,
    // so 100 hours take three digits.
    const long long seconds = hundredths / 100;
    return twoDigits(seconds / 3600) + QLatin1Char(':') + twoDigits(seconds / 60 % 60) + QLatin1Char(':')
           + twoDigits(seconds % 60) + QLatin1Char('.') + twoDigits(hundredths % 100) + QLatin1Char('\r');
}

QString tembryMovie::mediatypes() const
{
    QString names;
    for (const MediaName& media : kMediaNames) {
        // Names follow the table, not the tracks, and a movie with both "moov" and "rsrc" lists
        // Movie twice.
        if (m_facts.hasMediaType(media.type))
            names += QString::fromLatin1(media.name) + QStringLiteral(", ");
    }
    return names;
}

QString tembryMovie::MeasurementString() const
{
    if (m_facts.width == 0 && m_facts.height == 0)
        return QString();
    return QString::number(m_facts.width) + QStringLiteral(" x ") + QString::number(m_facts.height) + QStringLiteral(" px");
}

std::unique_ptr<tembryMovie> TembryMovieManager::NewTembryMovie(const FolderItem& item)
{
    // Only a nil item gives nullptr; a file that failed to open still gives an object, told by
    // status().
    if (item.isNil())
        return nullptr;
    return std::make_unique<tembryMovie>(item);
}
