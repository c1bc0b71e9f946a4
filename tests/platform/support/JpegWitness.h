#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>

// JPEG fixtures made by the outside tools (cjpeg, wrjpgcom, exiftool) and what the outside
// tools (djpeg, rdjpgcom, exiftool, jpegtran) read back from a JPEG file.
namespace JpegWitness {

// A test picture of width x height (gradients and a pattern that turns show) written by cjpeg
// with extra arguments; 4:2:0 unless they say otherwise. False when a tool failed.
bool makeJpeg(const QString& path, int width, int height, const QStringList& cjpegArguments = {});
// The decoded picture as djpeg writes it (a PNM file: its header holds the size); empty on failure.
QByteArray pixels(const QString& path);
// The picture's width and height from the PNM header; {-1, -1} on failure.
std::pair<int, int> sizeOf(const QByteArray& pnm);
// What rdjpgcom -verbose prints (comments and the frame).
QString comments(const QString& path);
// The metadata exiftool reads, every group and duplicate, without the file-system facts (name,
// dates, size); entries in file order. One exiftool run for all the files.
QStringList metadata(const QStringList& paths);
// The APPn and COM segments before the first scan, in file order, with their lengths, as
// python3 reads them; one run for all the files.
QStringList markerSegments(const QStringList& paths);
// jpegtran with arguments and -outfile out on in; true when it wrote out.
bool jpegtran(const QStringList& arguments, const QString& in, const QString& out);

}
