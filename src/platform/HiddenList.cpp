/*
 * Treats a folder's .hidden file as a list of names split at line breaks. contains and set both
 * load it through readLines, which takes a missing file for an empty list. set edits the list in
 * memory and replaces the file through a TempFile, but only when the name's state changes.
 */
#include "platform/HiddenList.h"

#include "formats/ResultCodes.h"
#include "platform/BinaryStream.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <unistd.h>

namespace HiddenList {

namespace {

QByteArray listPath(const QByteArray& folderPath)
{
    return folderPath == "/" ? QByteArrayLiteral("/.hidden") : folderPath + "/.hidden";
}

int readLines(const QByteArray& folderPath, QList<QByteArray>& lines)
{
    int error = 0;
    auto stream = BinaryStream::open(listPath(folderPath), BinaryStream::Mode::Read, &error);
    if (!stream)
        return error == ResultCodes::kFileNotFound ? 0 : error;
    lines = stream->Read(stream->Length()).split('\n');
    // The closing line break leaves an empty piece: "a\nb\n" splits into "a", "b" and "", and the
    // last is no name.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return stream->LastError();
}

}

bool contains(const QByteArray& folderPath, const QByteArray& name)
{
    QList<QByteArray> lines;
    // A list that cannot be read counts as not naming it.
    return readLines(folderPath, lines) == 0 && lines.contains(name);
}

int set(const QByteArray& folderPath, const QByteArray& name, bool hidden)
{
    // A name with a line break cannot be listed; the Finder flag still hides it from us.
    if (name.contains('\n'))
        return 0;
    QList<QByteArray> lines;
    if (const int error = readLines(folderPath, lines); error != 0)
        return error;
    if (lines.contains(name) == hidden)
        return 0;
    if (hidden)
        lines.append(name);
    else
        lines.removeAll(name);
    const QByteArray path = listPath(folderPath);
    // ENOENT is success here, since no file is what was wanted.
    if (lines.isEmpty())
        return ::unlink(path.constData()) == 0 || errno == ENOENT ? 0 : ResultCodes::fromErrno(errno);
    TempFile temp(path);
    if (const int error = temp.write(lines.join('\n') + '\n'); error != 0)
        return error;
    return temp.commit();
}

}
