#pragma once

#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "preview/TembryImagedescription.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class TembryPDFClass;

// Every picture of one file that can be shown without reading the file again, and the choice
// among them for a view: the cheapest one at least as large as the view needs, opening the
// original only when the file is small enough or the caller asks for it.
class PPictureClass {
public:
    // Kinds as the display passes them: 1 image, 2 movie, 3 sound file, 9 alias or other item
    // (its icon), 10 PDF, 12 icon file; any other counts as 1.
    PPictureClass();
    virtual ~PPictureClass() = default;
    PPictureClass(const PPictureClass&) = default;
    PPictureClass& operator=(const PPictureClass&) = default;

    PictureRef smallpic;          // the small stored preview; for icon items the icon
    PictureRef midpic;            // the mid stored preview, or a 512 x 512 reduction of a large original
    PictureRef bigpic;            // the big stored preview
    PictureRef original;          // the file opened at the largest size asked so far
    FolderItem gf;                // the current file; nil when the holder is empty
    TembryImagedescription idc;   // measurements of the current file, kept from the last load
    PictureRef Exifpic;
    bool isexifPreview = false;   // the last fit request answered with the EXIF thumbnail
    bool smallpicIsIcon = false;
    QString gsuffix;
    bool gispdf = false;
    bool gshowpdfimmediately = false;   // PDF pages are drawn from the document without being asked for
    std::shared_ptr<TembryPDFClass> spdf;
    bool gismovie = false;        // a movie or sound file
    bool gisicon = false;         // shown by its icon
    bool usesmall = false;        // the last fit request fell back to the small picture

    int kind() const { return m_kind; }
    const FolderItem& item() const { return gf; }
    // What the last request of the display answered (see takeOver); null when nothing.
    QImage picture() const { return m_answer ? m_answer->pixels() : QImage(); }

    // Forgets the current file and loads the new one's pictures; 0, or -43 without file.
    int PPgetpreview(const FolderItem& file, const QString& suffix, int width, int height, int zoom,
                     int maxOriginal, int kind);
    // Forgets the current file and takes the new one (and its kind) without loading anything.
    void PPloadfile(const FolderItem& file, const QString& suffix, int maxOriginal, int kind);
    void PPloadfile(const FolderItem& file);
    // Forgets the current file, takes the new one and stores a preview set in it (below).
    int PPCreatePreview(const FolderItem& file, const QString& suffix, bool force, bool earlierStamp, bool sharpen,
                        int minSize, int kind);
    // Stores a preview set in the current file (TembryPreviews::CreatePreviewWOR) and takes
    // over the pictures and measurements the writer made; without a picture the measurements
    // are empty. The writer's result: 0, or -5 when a stored preview is kept.
    int PPCreatePreview(bool force, bool earlierStamp, bool sharpen, int minSize);

    // The picture for a view of width x height at a zoom (0 fit, -1 print size, else percent):
    // maxOriginal -99 opens the original whatever its size, loadOriginal opens it at its full
    // size. The zoom plays no part for a PDF, whose page it is. nullptr when nothing fits.
    virtual PictureRef PPgetfitPreview(int width, int height, int page, int zoom, int maxOriginal, bool loadOriginal);
    // The original at the file's measured size.
    PictureRef PPgetoriginal();
    virtual bool originalWasLoaded() const;
    // Opens the current file's PDF document once; its result, 0 when it was open already.
    int gp_openPDF();

    void null();
    void load(int kind);

    // The display's read for a view, done so that the window's thread never waits: a copy of
    // this holder (attached by PPloadfile) is made on the window's thread, loads the file and
    // answers the view on a worker (readForView), and this holder then takes it over again
    // when it still holds the same file.
    std::shared_ptr<PPictureClass> workingCopy() const;
    void readForView(QSize bounds, int maxOriginal);
    void takeOver(const PPictureClass& worked);

private:
    int g_getpreview(const FolderItem& file, int kind);
    PictureRef g_getFitPreview(int width, int height, int zoom, int maxOriginal, bool loadOriginal);
    PictureRef g_getOriginal(int w, int h);
    PictureRef gp_getFitPDF(int width, int height, int page);
    PictureRef g_geticon() const;
    PictureRef g_geticonfile() const;

    int m_kind = 0;
    PictureRef m_answer;
    // The box original was opened for: its proportions may cut a side a pixel below the box,
    // yet opening again for that box would give the same picture.
    QSize m_originalBox;
};
