#include "preview/PPictureClass.h"

#include "formats/IconFamily.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "desktop/FileIcons.h"
#include "items/ItemBytes.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/TembryGetPicture.h"
#include "preview/TembryPDFClass.h"
#include "preview/TembryPreviews.h"

#include <QCoreApplication>

namespace {

// An icon file larger than this is no icon family worth reading.
constexpr qint64 kMaxIconFile = 16 * 1024 * 1024;
constexpr int kIconFileKind = 12;
constexpr int kIconSize = 128;

// The picture when it is held and at least w x h.
bool atLeast(const PictureRef& p, int w, int h)
{
    return p && p->width() >= w && p->height() >= h;
}

PictureRef iconPicture(const QImage& image)
{
    return image.isNull() ? nullptr : std::make_shared<Picture>(image);
}

void releaseSharedHolder()
{
    PPictureClassGlobals::EPPictureC.reset();
}

}

void PPictureClassGlobals::MshowPreviewCheckPictureClass()
{
    if (EPPictureC)
        return;
    EPPictureC = std::make_shared<PPictureClass>();
    // The holder is let go with the application, not among the exit handlers: by then the PDF
    // library has torn down its own globals, and closing a document it holds would abort.
    qRemovePostRoutine(releaseSharedHolder);
    qAddPostRoutine(releaseSharedHolder);
}

PPictureClass::PPictureClass() = default;

void PPictureClass::null()
{
    m_smallpic = nullptr;
    m_midpic = nullptr;
    m_bigpic = nullptr;
    m_original = nullptr;
    m_Exifpic = nullptr;
    m_spdf = nullptr;
    m_gf = FolderItem();
    m_isexifPreview = false;
    m_gispdf = false;
    m_gismovie = false;
    m_gisicon = false;
    m_usesmall = false;
    m_kind = 0;
    m_answer = nullptr;
    m_originalBox = QSize();
    m_loaded = false;
    m_wanted.reset();
    m_drawnPage = {};
}

void PPictureClass::load(int kind)
{
    m_kind = kind;
    if (kind == 2 || kind == 3)
        m_gismovie = true;
    if (kind == 10)
        m_gispdf = true;
}

int PPictureClass::PPgetpreview(const FolderItem& file, const QString& suffix, int width, int height, int zoom,
                                int maxOriginal, int kind)
{
    Q_UNUSED(width) Q_UNUSED(height) Q_UNUSED(zoom) Q_UNUSED(maxOriginal)
    try {
        null();
        m_gsuffix = suffix;
        load(kind);
        return g_getpreview(file, kind);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PPgetpreview"));
        return ResultCodes::kIOError;
    }
}

int PPictureClass::g_getpreview(const FolderItem& file, int kind)
{
    try {
        m_gf = file;
        if (m_gf.isNil())
            return ResultCodes::kFileNotFound;
        m_loaded = true;
        if (kind == 9) {
            m_gisicon = true;
            m_usesmall = true;
            m_smallpic = g_geticon();
            return 0;
        }
        if (kind == kIconFileKind) {
            m_smallpic = g_geticonfile();
            return 0;
        }
        if (kind == 10)
            m_gispdf = true;
        if (m_gispdf && m_gshowpdfimmediately)
            return gp_openPDF();
        // Movies and PDF documents not drawn at once take their measurements elsewhere.
        const bool measure = !m_gismovie && !m_gispdf;
        TembryPreviews spr;
        const int result = spr.GetPreview(m_gf, m_gsuffix, 0, 0, 0, 0, measure);
        m_bigpic = spr.Pbigpic();
        m_midpic = spr.Pmidpic();
        m_smallpic = spr.Psmallpic();
        m_Exifpic = spr.PExifpic();
        m_smallpicIsIcon = spr.smallpicIsIcon();
        if (measure)
            m_original = spr.Poriginal();
        if (!m_gispdf)
            m_idc = spr.idc();
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("g_getpreview"));
        return ResultCodes::kIOError;
    }
}

void PPictureClass::PPloadfile(const FolderItem& file, const QString& suffix, int maxOriginal, int kind)
{
    Q_UNUSED(maxOriginal)
    try {
        null();
        m_gf = file;
        m_gsuffix = suffix;
        load(kind);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PPloadfile"));
    }
}

void PPictureClass::PPloadfile(const FolderItem& file)
{
    try {
        null();
        m_gf = file;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PPloadfile 1"));
    }
}

int PPictureClass::PPCreatePreview(const FolderItem& file, const QString& suffix, bool force, bool earlierStamp,
                                   bool sharpen, int minSize, int kind)
{
    null();
    m_gf = file;
    m_gsuffix = suffix;
    load(kind);
    return PPCreatePreview(force, earlierStamp, sharpen, minSize);
}

int PPictureClass::PPCreatePreview(bool force, bool earlierStamp, bool sharpen, int minSize)
{
    TembryPreviews writer;
    writer.null();
    return createWith(writer, force, earlierStamp, sharpen, minSize);
}

int PPictureClass::PPCreatePreviewMadeAhead(const FolderItem& file, const QString& suffix, bool earlierStamp,
                                            bool sharpen, int minSize, int kind, const PictureRef& made,
                                            const TembryImagedescription& measured)
{
    null();
    m_gf = file;
    m_gsuffix = suffix;
    load(kind);
    TembryPreviews writer;
    writer.null();
    writer.useMadeAhead(made, measured);
    return createWith(writer, false, earlierStamp, sharpen, minSize);
}

int PPictureClass::createWith(TembryPreviews& writer, bool force, bool earlierStamp, bool sharpen, int minSize)
{
    const int result = writer.CreatePreviewWOR(m_gf, force, earlierStamp, sharpen, minSize);
    m_loaded = true;
    m_bigpic = writer.Pbigpic();
    m_midpic = writer.Pmidpic();
    m_smallpic = writer.Psmallpic();
    m_idc = writer.idc();
    return result;
}

PictureRef PPictureClass::PPgetfitPreview(int width, int height, int page, int zoom, int maxOriginal,
                                          bool loadOriginal)
{
    m_wanted.reset();
    if (m_gf.isNil())
        return nullptr;
    const FitRequest request{width, height, page, zoom, maxOriginal, loadOriginal};
    if (m_gispdf) {
        if (loadOriginal || maxOriginal == -99 || m_gshowpdfimmediately) {
            // A page drawn for a box at least as large serves: the view fits it. One that could
            // not be drawn for it is not asked for again.
            const DrawnPage& drawn = m_drawnPage;
            const bool drawnServes = drawn.page == page && drawn.box.width() >= width && drawn.box.height() >= height;
            if (drawnServes && drawn.picture)
                return drawn.picture;
            if (!opensElsewhere()) {
                if (!m_spdf)
                    gp_openPDF();
                return gp_getFitPDF(width, height, page);
            }
            if (m_loaded && !drawnServes)
                m_wanted = request;
            // Meanwhile the page drawn before, else the stored previews.
            if (drawn.picture && drawn.page == page)
                return drawn.picture;
        }
        // Only stored previews answer: the document is never opened for them.
        maxOriginal = -1;
        loadOriginal = false;
    } else if (m_gisicon) {
        return g_geticon();
    } else if (m_kind == kIconFileKind) {
        // The family composed as icons are drawn, read with the item; a picture reader would
        // give one of its members, the first it finds. A holder that opens elsewhere never
        // reads it on the asking thread.
        m_usesmall = true;
        m_isexifPreview = false;
        return m_loaded || opensElsewhere() ? m_smallpic : g_geticonfile();
    }
    return g_getFitPreview(width, height, zoom, maxOriginal, loadOriginal, request);
}

PictureRef PPictureClass::g_getFitPreview(int width, int height, int zoom, int maxOriginal, bool loadOriginal,
                                          const FitRequest& request)
{
    int stage = 1;
    try {
        m_usesmall = false;
        m_isexifPreview = false;
        int fw = 0;
        int fh = 0;
        TembryPreviews::g_getfitsizes(width, height, zoom, &m_idc, fw, fh);
        PictureRef taken;
        stage = 2;
        if (!loadOriginal) {
            if (fw < 512 && fh < 512 && atLeast(m_midpic, fw, fh))
                taken = m_midpic;
            if (!taken && atLeast(m_bigpic, fw, fh))
                taken = m_bigpic;
        }
        stage = 3;
        if (!taken) {
            if (loadOriginal) {
                stage = 33;
                // At a zoom that shows it smaller, the zoomed size is as sharp as the full one
                // and keeps no more pixels than the view shows.
                const bool zoomedSmaller = width > 0 && height > 0 && width < m_idc.width && height < m_idc.height;
                taken = originalFor(zoomedSmaller ? width : m_idc.width, zoomedSmaller ? height : m_idc.height, request);
            } else if (maxOriginal == -99 || (m_idc.width <= maxOriginal && m_idc.height <= maxOriginal)) {
                // A view without pixels needs no original.
                stage = 34;
                if (fw > 0 && fh > 0)
                    taken = originalFor(fw, fh, request);
            }
        }
        stage = 4;
        if (!taken) {
            if (m_bigpic) {
                taken = m_bigpic;
            } else if (m_Exifpic) {
                taken = m_Exifpic;
                m_isexifPreview = true;
            } else {
                m_usesmall = true;
                taken = m_smallpic;
            }
        }
        return taken;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("g_getFitPreview ") + QString::number(stage));
        return nullptr;
    }
}

PictureRef PPictureClass::g_getOriginal(int w, int h)
{
    try {
        if (m_gf.isNil())
            return nullptr;
        if (m_original && (atLeast(m_original, w, h) || (w <= m_originalBox.width() && h <= m_originalBox.height())))
            return m_original;
        PictureRef opened;
        TembryGetPicture opener;
        opener.IOpenAsPictureFull(m_gf, w, h, opened, 1);
        m_original = opened;
        m_originalBox = QSize(w, h);
        // Only a decode tells the resolutions; measuring the file without one left them 0.
        if (opened && m_idc.hres == 0 && m_idc.vres == 0) {
            m_idc.hres = opener.idc().hres;
            m_idc.vres = opener.idc().vres;
        }
        // A large original leaves a reduction behind for later small requests.
        if (m_idc.width > 512 && m_idc.height > 512)
            m_midpic = FileTypes::ResizePicture(opened, 512, 512, false);
        return opened;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("g_getOriginal"));
        return nullptr;
    }
}

PictureRef PPictureClass::originalFor(int w, int h, const FitRequest& request)
{
    if (!opensElsewhere())
        return g_getOriginal(w, h);
    const bool boxServed = w <= m_originalBox.width() && h <= m_originalBox.height();
    if (m_original && (atLeast(m_original, w, h) || boxServed))
        return m_original;
    // Opened for this box before without a picture: the fallbacks answer, as they did then.
    if (!m_original && boxServed)
        return nullptr;
    if (m_loaded)
        m_wanted = request;
    // Meanwhile the original at the smaller size it is held at.
    return m_original;
}

PictureRef PPictureClass::PPgetoriginal()
{
    return g_getOriginal(m_idc.width, m_idc.height);
}

bool PPictureClass::originalWasLoaded() const
{
    if (m_gispdf)
        return m_spdf && m_spdf->isopen();
    if (m_gismovie)
        return false;
    return m_original != nullptr;
}

int PPictureClass::gp_openPDF()
{
    if (!m_spdf)
        m_spdf = std::make_shared<TembryPDFClass>();
    if (m_spdf->isopen())
        return 0;
    const int result = m_spdf->openpdf(m_gf);
    m_idc = m_spdf->idc();
    if (result == 0)
        m_usesmall = false;
    return result;
}

PictureRef PPictureClass::gp_getFitPDF(int width, int height, int page)
{
    if (!m_spdf)
        return nullptr;
    PictureRef drawn = m_spdf->getpagecg(width, height, page);
    m_drawnPage = {page, QSize(width, height), drawn};
    return drawn;
}

PictureRef PPictureClass::g_geticon() const
{
    return iconPicture(FileIcons::imageFor(m_gf, kIconSize));
}

PictureRef PPictureClass::g_geticonfile() const
{
    ItemBytes bytes(m_gf.nativePath());
    if (bytes.error() != 0 || bytes.size() > kMaxIconFile || bytes.ensure(bytes.size()) != 0)
        return nullptr;
    IconFamily family;
    if (IconFamily::decode(bytes.bytes(), family) != 0 || !family.isValid())
        return nullptr;
    const QImage composed = family.composed(kIconSize);
    return iconPicture(composed.isNull() ? FileIcons::imageFor(m_gf, kIconSize) : composed);
}

std::shared_ptr<PPictureClass> PPictureClass::workingCopy() const
{
    auto copy = std::make_shared<PPictureClass>(*this);
    copy->m_workingCopy = true;
    copy->m_wanted.reset();
    // A document that did not open is opened afresh by the copy, never by both at once.
    if (m_spdf && !m_spdf->isopen())
        copy->m_spdf = nullptr;
    return copy;
}

bool PPictureClass::openWantedElsewhere(const void* asker, std::function<void()> done)
{
    if (!m_wanted || !openElsewhere)
        return false;
    const std::shared_ptr<PPictureClass> self = weak_from_this().lock();
    if (!self)
        return false;
    const FitRequest request = *m_wanted;
    m_wanted.reset();
    openElsewhere(self, request, asker, std::move(done));
    return true;
}

void PPictureClass::readForRequest(const FitRequest& request)
{
    if (!m_loaded) {
        const FolderItem file = m_gf;
        PPgetpreview(file, m_gsuffix, request.width, request.height, request.zoom, request.maxOriginal, m_kind);
    }
    PPgetfitPreview(request.width, request.height, request.page, request.zoom, request.maxOriginal,
                    request.loadOriginal);
}

void PPictureClass::readForView(QSize bounds, int maxOriginal)
{
    const FolderItem file = m_gf;
    PPgetpreview(file, m_gsuffix, bounds.width(), bounds.height(), 0, maxOriginal, m_kind);
    m_answer = PPgetfitPreview(bounds.width(), bounds.height(), 1, 0, maxOriginal, false);
}

void PPictureClass::takeOver(const PPictureClass& worked)
{
    const bool sameFile = m_loaded && m_gf == worked.m_gf;
    const PictureRef held = m_original;
    const QSize heldBox = m_originalBox;
    *this = worked;
    m_workingCopy = false;
    m_wanted.reset();
    // Two views' requests run one after the other on copies made before either came back.
    if (sameFile && held && (!m_original || held->width() > m_original->width())) {
        m_original = held;
        m_originalBox = heldBox;
    }
}
