#pragma once

#include "platform/FolderItem.h"

#include <array>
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

// The item opened as a movie; nullptr for a nil item. A file that holds no movie gives a movie
// without user data.
std::unique_ptr<tembryMovie> NewTembryMovie(const FolderItem& item);

}
