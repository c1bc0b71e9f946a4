/*
 * Makes a Movie only from an item that MovieStill can open.
 */
#include "preview/Movie.h"

#include "multimedia/MovieStill.h"

std::shared_ptr<Movie> Movie::open(const FolderItem& item)
{
    if (item.isNil())
        return nullptr;
    // Needed only for the size; it is freed on return.
    const std::unique_ptr<MovieStill> still = MovieStill::open(item.nativePath());
    if (!still)
        return nullptr;
    auto movie = std::make_shared<Movie>();
    movie->m_file = item;
    movie->m_baseSize = still->size();
    return movie;
}
