#pragma once

#include <array>

// QuickTime user data: the names of the annotations the program shows, in its order.
namespace TembryMovieManager {

// The last one, the ninth edit date, is read and written but has no row of the info list.
inline constexpr std::array<const char*, 34> QTUDBezeichner{
    "Name", "Description", "Album", "Chapter", "Author", "Artist", "Writer", "Producer", "Performers",
    "Director", "Copyright", "Keywords", "Disclaimer", "Url", "Requirem.", "Information", "Comment",
    "Creation date", "Orig. source", "Orig. format", "Product", "Computer", "Make", "Model", "Software",
    "Edit date 1", "Edit date 2", "Edit date 3", "Edit date 4", "Edit date 5", "Edit date 6",
    "Edit date 7", "Edit date 8", "Edit date 9"};

}
