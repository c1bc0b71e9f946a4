#pragma once

#include "items/FolderItem.h"
#include "multimedia/Picture.h"
#include "preview/PictureFitRequest.h"
#include "preview/TembryImagedescription.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TembryPDFClass;
class TembryPreviews;

// Every picture of one file that can be shown without reading the file again, and the choice
// among them for a view: the cheapest one at least as large as the view needs, opening the
// original only when the file is small enough or the caller asks for it.
class PPictureClass : public std::enable_shared_from_this<PPictureClass> {
public:
    using FitRequest = PictureFitRequest;
    // Where a holder sends the opens of the file it wants, so that the thread asking never
    // waits for a decode: installed by the display, which answers request on a copy of holder
    // on a worker and calls done on the asking thread once holder holds the answer; never when
    // a newer request of the same asker, or a newer display, took its place. While one is
    // installed, every holder but a working copy opens nothing itself.
    using Opener = std::function<void(const std::shared_ptr<PPictureClass>& holder, const FitRequest& request,
                                      const void* asker, std::function<void()> done)>;
    static inline Opener openElsewhere;

    // Kinds as the display passes them: 1 image, 2 movie, 3 sound file, 9 alias or other item
    // (its icon), 10 PDF, 12 icon file; any other counts as 1.
    PPictureClass();
    virtual ~PPictureClass() = default;
    PPictureClass(const PPictureClass&) = default;
    PPictureClass& operator=(const PPictureClass&) = default;

    const PictureRef& smallpic() const { return m_smallpic; }
    void setSmallpic(const PictureRef& value) { m_smallpic = value; }
    const PictureRef& midpic() const { return m_midpic; }
    void setMidpic(const PictureRef& value) { m_midpic = value; }
    const PictureRef& bigpic() const { return m_bigpic; }
    void setBigpic(const PictureRef& value) { m_bigpic = value; }
    const PictureRef& original() const { return m_original; }
    void setOriginal(const PictureRef& value) { m_original = value; }
    const FolderItem& gf() const { return m_gf; }
    const TembryImagedescription& idc() const { return m_idc; }
    void setIdc(const TembryImagedescription& value) { m_idc = value; }
    const PictureRef& Exifpic() const { return m_Exifpic; }
    void setExifpic(const PictureRef& value) { m_Exifpic = value; }
    bool isexifPreview() const { return m_isexifPreview; }
    void setIsexifPreview(bool value) { m_isexifPreview = value; }
    bool smallpicIsIcon() const { return m_smallpicIsIcon; }
    bool gispdf() const { return m_gispdf; }
    void setGshowpdfimmediately(bool value) { m_gshowpdfimmediately = value; }
    const std::shared_ptr<TembryPDFClass>& spdf() const { return m_spdf; }
    bool gismovie() const { return m_gismovie; }
    bool gisicon() const { return m_gisicon; }
    bool usesmall() const { return m_usesmall; }
    void setUsesmall(bool value) { m_usesmall = value; }

    int kind() const { return m_kind; }
    const FolderItem& item() const { return m_gf; }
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
    // The file form, storing a picture made ahead (TembryPreviews::makeAhead) instead of
    // opening the file.
    int PPCreatePreviewMadeAhead(const FolderItem& file, const QString& suffix, bool earlierStamp, bool sharpen,
                                 int minSize, int kind, const PictureRef& made, const TembryImagedescription& measured);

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

    // Whether this holder hands its opens to openElsewhere instead of opening the file itself.
    bool opensElsewhere() const { return !m_workingCopy && openElsewhere != nullptr; }
    // Such a holder's last fit request needed the file opened (an original at a size not held,
    // a PDF page not drawn yet): it answered what the holder had instead. A holder not loaded
    // for its file yet (after PPloadfile) wants nothing: its measurements are an earlier file's,
    // and the display's read brings this one's.
    bool openWanted() const { return m_wanted.has_value(); }
    // Hands that open to openElsewhere for asker; false when none was wanted.
    bool openWantedElsewhere(const void* asker, std::function<void()> done);

    // The display's read for a view, done so that the window's thread never waits: a copy of
    // this holder (attached by PPloadfile) is made on the window's thread, loads the file and
    // answers the view on a worker (readForView), and this holder then takes it over again
    // when it still holds the same file.
    std::shared_ptr<PPictureClass> workingCopy() const;
    void readForView(QSize bounds, int maxOriginal);
    // A view's own request answered on a worker's copy: the file's previews and measurements
    // read first when the holder has not read them yet.
    void readForRequest(const FitRequest& request);
    // The worker's copy becomes the holder again; an original the holder meanwhile got at a
    // larger size than the copy's stays.
    void takeOver(const PPictureClass& worked);

private:
    int g_getpreview(const FolderItem& file, int kind);
    PictureRef g_getFitPreview(int width, int height, int zoom, int maxOriginal, bool loadOriginal,
                               const FitRequest& request);
    PictureRef g_getOriginal(int w, int h);
    // g_getOriginal, or for a holder that opens elsewhere the original when it is held at a
    // size that serves (w, h), else nothing and the open wanted.
    PictureRef originalFor(int w, int h, const FitRequest& request);
    PictureRef gp_getFitPDF(int width, int height, int page);
    PictureRef g_geticon() const;
    PictureRef g_geticonfile() const;
    int createWith(TembryPreviews& writer, bool force, bool earlierStamp, bool sharpen, int minSize);

    int m_kind = 0;
    PictureRef m_answer;
    // The box original was opened for: its proportions may cut a side a pixel below the box,
    // yet opening again for that box would give the same picture.
    QSize m_originalBox;
    // The stored previews and measurements of gf were read (or written) since it was taken.
    bool m_loaded = false;
    bool m_workingCopy = false;
    std::optional<FitRequest> m_wanted;
    // The PDF page drawn last, kept so that a view asking again for it is answered at once.
    struct DrawnPage {
        int page = 0;
        QSize box;
        PictureRef picture;
    };
    DrawnPage m_drawnPage;

    PictureRef m_smallpic;          // the small stored preview; for icon items the icon
    PictureRef m_midpic;            // the mid stored preview, or a 512 x 512 reduction of a large original
    PictureRef m_bigpic;            // the big stored preview
    PictureRef m_original;          // the file opened at the largest size asked so far
    FolderItem m_gf;                // the current file; nil when the holder is empty
    TembryImagedescription m_idc;   // measurements of the current file, kept from the last load
    PictureRef m_Exifpic;
    bool m_isexifPreview = false;   // the last fit request answered with the EXIF thumbnail
    bool m_smallpicIsIcon = false;
    QString m_gsuffix;
    bool m_gispdf = false;
    bool m_gshowpdfimmediately = false;   // PDF pages are drawn from the document without being asked for
    std::shared_ptr<TembryPDFClass> m_spdf;
    bool m_gismovie = false;        // a movie or sound file
    bool m_gisicon = false;         // shown by its icon
    bool m_usesmall = false;        // the last fit request fell back to the small picture
};
