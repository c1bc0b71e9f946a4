#pragma once

#include <QByteArray>

#include <cstdint>

// A file put in place together with its sidecar, its .hidden line and the Finder flags it brings
// its folder, as one move of a temporary file recorded in the journal of temporary files: a kill
// at any moment leaves, once the next start's sweep has run, what stood there before or the new
// item whole. Made without a journal the steps simply follow each other.
namespace ItemCreation {

struct Contents {
    QByteArray data;
    QByteArray sidecar;              // the whole sidecar's bytes; never empty
    bool hidden = false;             // listed in its folder's .hidden
    std::uint16_t folderFlags = 0;   // Finder flags the folder holding it gets
};

// A new file, never over anything: kDuplicateName when the name is taken, also by a "._name"
// that is no sidecar. The sidecar goes in first, so a reader finds the item whole or not at all.
int create(const QByteArray& path, const Contents& contents);
// The file at path (a plain file, its sidecar and .hidden line) replaced, or made where there is
// none. The data go in first: the old item keeps its sidecar until the new one stands there.
int replace(const QByteArray& path, const Contents& contents);

}
