#pragma once

#include <QString>

#include <span>

// The document file types the program declares at start, in declaration order: the name the
// program uses for a type (drop registration, new files, resource forks), its Mac creator and
// type, its extension, and the MIME type a drag of it carries on Linux.
namespace RegisteredFileTypes {

struct FileType {
    const char* name;
    const char* creator;      // "????" any creator, "" none
    const char* macType;
    const char* extension;    // with its dot, or ""
    const char* mime;
};

std::span<const FileType> all();

// Names are found regardless of letter case, as the framework did: "IPTC" finds "iptc".
const FileType* byName(const QString& name);

// The MIME type a drag of that type carries; empty for a name that is no registered type.
QString mimeTypeOf(const QString& name);

}
