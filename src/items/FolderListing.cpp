#include "items/FolderListing.h"

#include "formats/ResultCodes.h"
#include "items/NameTexts.h"
#include "items/Sidecar.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace FolderListing {

int openFolder(const QByteArray& path)
{
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int walk(int dirFd, const std::function<void(const QByteArray& name)>& visit)
{
    return walkWithKinds(dirFd, [&visit](const QByteArray& name, unsigned char) { visit(name); });
}

int walkWithKinds(int dirFd, const std::function<void(const QByteArray& name, unsigned char kind)>& visit)
{
    return walkWithInodes(dirFd, [&visit](const QByteArray& name, unsigned char kind, ino_t) { visit(name, kind); });
}

int walkWithInodes(int dirFd, const std::function<void(const QByteArray& name, unsigned char kind, ino_t inode)>& visit)
{
    // readdir owns the descriptor it is given: a duplicate leaves the caller's open.
    const int own = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        const int error = ResultCodes::fromErrno(errno);
        if (own >= 0)
            ::close(own);
        return error;
    }
    // The duplicate shares the position of a descriptor walked before.
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            visit(name, entry->d_type, entry->d_ino);
    }
    ::closedir(dir);
    return 0;
}

QList<QByteArray> namesIn(const QByteArray& path, const std::function<bool(int dirFd, const QByteArray& name)>& keep,
                          int* error)
{
    QList<QByteArray> names;
    const int fd = openFolder(path);
    if (fd < 0) {
        *error = ResultCodes::fromErrno(errno);
        return names;
    }
    *error = walk(fd, [&](const QByteArray& name) {
        if (keep(fd, name))
            names.append(name);
    });
    ::close(fd);
    return names;
}

QList<QByteArray> listedNames(const QByteArray& path, int* error)
{
    QList<QByteArray> names = namesIn(path, [](int, const QByteArray& name) { return !isBookkeeping(name); }, error);
    sortByName(names);
    return names;
}

bool isBookkeeping(const QByteArray& name)
{
    return Sidecar::isSidecarName(name) || name == ".hidden";
}

namespace {

// What a case-insensitive QString comparison compares, one value per UTF-16 unit (the low half
// of a surrogate pair stands for the pair's folded character, as Qt folds it): compared as plain
// values these order names as compare(Qt::CaseInsensitive) does, folded once a name instead of
// at every comparison of a sort.
std::u32string orderKeyOfText(const QString& text)
{
    std::u32string key;
    key.reserve(size_t(text.size()));
    char32_t last = 0;
    for (const QChar unit : text) {
        const char32_t value = unit.unicode();
        char32_t c = value;
        if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(last))
            c = QChar::surrogateToUcs4(char16_t(last), char16_t(c));
        last = value;
        key.push_back(QChar::toCaseFolded(c));
    }
    return key;
}

// The same for a name's bytes; an ASCII name, the usual one, folds without being decoded.
std::u32string orderKeyOf(const QByteArray& name)
{
    if (!NameTexts::isAscii(name))
        return orderKeyOfText(QFile::decodeName(name));
    std::u32string key(size_t(name.size()), U'\0');
    std::transform(name.cbegin(), name.cend(), key.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? char32_t(c - 'A' + 'a') : char32_t(c);
    });
    return key;
}

}

void sortByName(QList<QByteArray>& names)
{
    std::vector<std::pair<std::u32string, QByteArray>> keyed;
    keyed.reserve(static_cast<size_t>(names.size()));
    for (QByteArray& name : names)
        keyed.emplace_back(orderKeyOf(name), std::move(name));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : a.second < b.second;
    });
    names.clear();
    for (auto& [text, name] : keyed)
        names.append(std::move(name));
}

}
