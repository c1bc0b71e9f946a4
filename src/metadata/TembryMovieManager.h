#pragma once

#include "items/FolderItem.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class tembryMovie;

// QuickTime user data: the annotations the program shows, in its order, and opening a movie.
namespace TembryMovieManager {

// The last one, the ninth edit date, is read and written but has no row of the info list.
inline constexpr std::array<const char*, 34> QTUDBezeichner{
    "Name", "Description", "Album", "Chapter", "Author", "Artist", "Writer", "Producer", "Performers",
    "Director", "Copyright", "Keywords", "Disclaimer", "Url", "Requirem.", "Information", "Comment",
    "Creation date", "Orig. source", "Orig. format", "Product", "Computer", "Make", "Model", "Software",
    "Edit date 1", "Edit date 2", "Edit date 3", "Edit date 4", "Edit date 5", "Edit date 6",
    "Edit date 7", "Edit date 8", "Edit date 9"};

// The user-data type of each name above: '©' (Mac Roman 0xA9) and three letters.
constexpr std::uint32_t qtudType(const char (&letters)[4])
{
    return 0xA9000000u | std::uint32_t(std::uint8_t(letters[0])) << 16 | std::uint32_t(std::uint8_t(letters[1])) << 8
           | std::uint32_t(std::uint8_t(letters[2]));
}
inline constexpr std::array<std::uint32_t, 34> QTUDTags{
    qtudType("nam"), qtudType("des"), qtudType("alb"), qtudType("chp"), qtudType("aut"), qtudType("ART"),
    qtudType("wrt"), qtudType("prd"), qtudType("prf"), qtudType("dir"), qtudType("cpy"), qtudType("key"),
    qtudType("dis"), qtudType("Url"), qtudType("req"), qtudType("inf"), qtudType("cmt"), qtudType("day"),
    qtudType("src"), qtudType("fmt"), qtudType("PRD"), qtudType("hst"), qtudType("mak"), qtudType("mod"),
    qtudType("swr"), qtudType("ed1"), qtudType("ed2"), qtudType("ed3"), qtudType("ed4"), qtudType("ed5"),
    qtudType("ed6"), qtudType("ed7"), qtudType("ed8"), qtudType("ed9")};

// The region (language) codes of the old system under which user-data text is stored, each
// as its two-digit code, a blank and the name of its constant; codes without a name are empty.
inline constexpr std::size_t kRegionSlots = 55;
inline constexpr std::array<const char*, kRegionSlots> EEQTLanguageCode{
    "00 US", "01 France", "02 Britain", "03 Germany", "04 Italy", "05 Netherlands", "06 Flemish", "07 Sweden",
    "08 Spain", "09 Denmark", "10 Portugal", "11 FrCanada", "12 Norway", "13 Israel", "14 Japan", "15 Australia",
    "16 Arabic", "17 Finland", "18 FrSwiss", "19 GrSwiss", "20 Greece", "21 Iceland", "22 Malta", "23 Cyprus",
    "24 Turkey", "25 YugoCroatian", "", "", "", "", "", "", "", "33 IndiaHindi", "34 PakistanUrdu", "",
    "36 ItalianSwiss", "", "", "39 Romania", "40 GreecePoly", "41 Lithuania", "42 Poland", "43 Hungary",
    "44 Estonia", "45 Latvia", "46 Sami", "47 FaroeIsl", "48 Iran", "49 Russia", "50 Ireland", "51 Korea",
    "52 China", "53 Taiwan", "54 Thailand"};

// The item opened as a movie; nullptr for a nil item. A file that holds no movie gives a movie
// without user data.
std::unique_ptr<tembryMovie> NewTembryMovie(const FolderItem& item);

}
