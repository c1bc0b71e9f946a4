#pragma once

#include "items/FolderItem.h"

#include <QSize>

#include <memory>

// A movie or sound file as the player plays it: the file and the size of its pictures.
class Movie {
public:
    // nullptr when the file cannot be opened as a movie or a sound.
    static std::shared_ptr<Movie> open(const FolderItem& item);

    const FolderItem& file() const { return m_file; }
    // The pictures' own size; empty for a sound, which has none.
    QSize baseSize() const { return m_baseSize; }

private:
    FolderItem m_file;
    QSize m_baseSize;
};
