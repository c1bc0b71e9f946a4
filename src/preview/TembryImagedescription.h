#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QImage;
class QImageReader;

// An image's measurements: what a reader found in the file it opened last, what the picture
// holder keeps for the shown item and what the stored previews record.
class TembryImagedescription {
public:
    int quality = 0;      // compression quality; 0 when the reader does not tell
    QString mode;         // colour model, shown beside the depth
    int hres = 0;         // dots per inch, whole
    int vres = 0;
    int width = 0;        // pixels; a PDF's first page in points
    int frames = 0;       // images in the file; a PDF's page count
    int height = 0;
    QString codec;        // compression; "PDF" for a PDF document
    int bit = 0;          // bits per pixel
    QString profil;       // colour profile's name

    // Takes the measurements the reader reports for its current image; a reader that cannot
    // read the file changes nothing. Resolutions the file does not give stay 0. head, the
    // file's first bytes, tells what the reader does not: a GIF's colour table.
    void getMeasFromQTImp(QImageReader* reader, QByteArrayView head = {});
    // The resolutions a decoded image carries (a file without them gives 72).
    void takeResolution(const QImage& image);
    // What a reader that tells nothing before decoding gives (our own formats): the size, the
    // colour model, depth and resolution of the decoded image, format as the codec.
    void takeDecoded(const QImage& image, const QByteArray& format);
};
