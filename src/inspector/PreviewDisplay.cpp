#include "inspector/PreviewDisplay.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/MacErrors.h"
#include "foundation/ProcessManager.h"
#include "infolist/InfoListbox.h"
#include "infolist/catinfoListbox.h"
#include "infolist/InfoListShell.h"
#include "infolist/list3.h"
#include "hex/HexEdit.h"
#include "inspector/AreaLayout.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/CatInfoBinding.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemDocument.h"
#include "inspector/ItemSet.h"
#include "inspector/PreviewHosts.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "infolist/catinfomodul.h"
#include "desktop/KeyTracker.h"
#include "multimedia/PlayerModule.h"
#include "platform/Timer.h"
#include "preview/Movie.h"
#include "preview/Moviemodul.h"
#include "preview/PPictureClass.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/PreviewViews.h"
#include "preview/TembryPreviews.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WindowShell.h"

#include <QDebug>
#include <QList>
#include <QScopeGuard>
#include <QTextEdit>

PreviewWindows& PreviewWindows::standard()
{
    static PreviewWindows none;
    return none;
}

namespace PreviewDisplay {

namespace {

constexpr int kCheckImagePeriod = 50;
// The error texts' operation "The Preview for the item ... couldn't be created".
constexpr int kCreatePreviewOperation = 3;

template <class View>
View* viewOf(QWidget* control)
{
    return control ? dynamic_cast<View*>(control) : nullptr;
}

// The view's own hide, which empties a text view; a control of a class not built yet can only
// be switched invisible.
void hideView(QWidget* control)
{
    if (!control)
        return;
    if (auto* view = viewOf<PreviewView>(control))
        view->hide();
    else
        control->setVisible(false);
}

void hideIfVisible(QWidget* control)
{
    if (control && !control->isHidden())
        hideView(control);
}

void setInvisible(QWidget* control)
{
    if (control)
        control->setVisible(false);
}

void marker(int result)
{
    if (PreviewViews::Mdrawwarnpoint)
        PreviewViews::Mdrawwarnpoint(result);
}

// Every view of the host hidden (text views emptied): what a host shows when it has nothing,
// or no view for the kind of the item.
void hideAll(const PreviewHost& host)
{
    hideView(host.c1);
    hideView(host.mp);
    hideView(host.editT);
    hideView(host.wasteR);
    hideView(host.HexEdit);
    setInvisible(host.dragC);
}

PreviewHost mainWindowHost()
{
    PreviewHost host{PreviewHost::MainWindow};
    if (class list* window = existingList()) {
        host.c1 = window->c1();
        host.mp = window->mp();
        host.editT = window->editT();
        // The text and hex views as placed: built only when an item is shown in them
        // (withViewsOf).
        host.wasteR = window->placed(QStringLiteral("wasteR"));
        host.Tbar = window->placed(QStringLiteral("Tbar"));
        host.HexEdit = window->placed(QStringLiteral("HexEdit"));
        host.Hexh = window->placed(QStringLiteral("Hexh"));
        // The styled-text view's work field, built with that view.
        host.hiddenfield = qobject_cast<QTextEdit*>(window->placed(QStringLiteral("hiddenfield")));
    }
    return host;
}

// The host with the preview's views built, where the main window builds them on first use.
PreviewHost withViewsOf(const PreviewHost& host, list::Preview preview)
{
    PreviewHost built = host;
    class list* window = existingList();
    if (!window || host.role != PreviewHost::MainWindow)
        return built;
    switch (preview) {
    case list::Preview::HexView:
        built.HexEdit = window->HexEdit();
        built.Hexh = window->Hexh();
        break;
    case list::Preview::TextView:
        built.wasteR = window->wasteR();
        built.Tbar = window->Tbar();
        built.hiddenfield = window->hiddenfield();
        break;
    case list::Preview::None:
        break;
    }
    return built;
}

// The preview area's host: inside the main window or torn off; none while it is closed.
bool previewAreaHost(PreviewHost& host)
{
    if (AreaLayoutModel::current().ezu2() == 1) {
        host = mainWindowHost();
        return true;
    }
    if (AreaLayoutModel::current().ezu2() == 2) {
        host = PreviewWindows::current().previewWindow();
        return true;
    }
    return false;
}

// The open hosts in the order every step visits them.
QList<PreviewHost> openHosts(bool presentationOnly)
{
    QList<PreviewHost> hosts;
    if (AreaLayoutModel::current().EzuS() == 1)
        hosts.append(PreviewWindows::current().presentation());
    if (AreaLayoutModel::current().ezuQP() == 1)
        hosts.append(PreviewWindows::current().quickPreview());
    PreviewHost area;
    if (!presentationOnly && previewAreaHost(area))
        hosts.append(area);
    return hosts;
}

FolderItem currentItem()
{
    const XZelmoArray* set = ItemSet::shared().rules();
    return set ? set->model().shownItem() : FolderItem();
}

ItemDocument* currentDocument()
{
    const XZelmoArray* set = ItemSet::shared().rules();
    return set ? &set->model().document() : nullptr;
}

// The picture comes from the worker when it is ready; then it goes into the views.
void pictureWhenReady(ItemDocument& document, const FolderItem& item, const std::shared_ptr<PPictureClass>& holder,
                      QSize bounds)
{
    static QMetaObject::Connection shown;
    QObject::disconnect(shown);
    shown = QObject::connect(&document, &ItemDocument::pictureReady, &document, [] {
        MshowSub_Image();
        MShowItemUpdatePreviews();
    });
    document.readPicture(item, holder, bounds);
}

bool presentationHidesOthers()
{
    return AreaLayoutModel::current().EzuS() == 1 && Masse::ESlideshowHideWins;
}

// The picture for each open host's image view: the presentation's alone while it runs. The
// holder is attached at once and its picture read on the worker, for the last view asking.
void loadPictureForHosts(const std::shared_ptr<PPictureClass>& holder, const FolderItem& item, const QString& ext,
                         int kind)
{
    QSize bounds;
    auto load = [&](const PreviewHost& host, bool areaHeight) {
        auto* view = viewOf<PreviewImageView>(host.c1);
        if (!view)
            return;
        holder->PPloadfile(item, ext, PPictureClassGlobals::EmaxOriginalsize, kind);
        bounds = QSize(view->getwidth(), areaHeight ? Masse::eb2h : view->getheight());
    };
    if (AreaLayoutModel::current().EzuS() == 1) {
        load(PreviewWindows::current().presentation(), false);
    } else {
        if (AreaLayoutModel::current().ezuQP() == 1)
            load(PreviewWindows::current().quickPreview(), false);
        if (AreaLayoutModel::current().ezu2() == 1)
            load(mainWindowHost(), true);
        else if (AreaLayoutModel::current().ezu2() == 2)
            load(PreviewWindows::current().previewWindow(), false);
    }
    // Images and PDF pages are opened on the worker at the view's size; every other kind
    // (an alias's or an icon file's icon, a movie's stored previews) is read there too, so
    // the holder knows what it shows before a view asks it.
    ItemDocument* document = currentDocument();
    if (bounds.isValid() && document)
        pictureWhenReady(*document, item, holder, bounds);
}

// Text (art 2) and raw text (art 3) into one host.
void loadText(const PreviewHost& shown, const FolderItem& item, const QString& ext, int art)
{
    const PreviewHost host = withViewsOf(shown, list::Preview::TextView);
    const bool presentation = host.role == PreviewHost::Presentation;
    const bool area = host.role == PreviewHost::MainWindow || host.role == PreviewHost::PreviewWindow;
    QWidget* bar = presentation ? nullptr : host.Tbar.data();
    auto* plain = viewOf<PreviewPlainTextView>(host.editT);
    auto* styled = viewOf<PreviewStyledTextView>(host.wasteR);
    const int textKind = FileTypes::KindOfText(item);
    // The presentation shows raw text only in its styled-text view.
    const bool usesStyled = textKind == 1 || (art == 3 && !presentation);
    if (usesStyled ? !styled : (!plain || (presentation && art == 3))) {
        hideAll(host);
        return;
    }
    hideView(host.HexEdit);
    hideView(host.c1);
    hideView(host.mp);
    if (art == 3 && !presentation) {
        Masse::ETexteditlock = true;
        hideView(host.editT);
        marker(styled->showraw(item, bar, !Masse::ELrawshowinvisibles, Masse::ELRawlength, 3));
        if (area)
            setInvisible(host.dragC);
        return;
    }
    if (usesStyled) {
        hideView(host.editT);
        const int r = styled->LoadstyledText(item, bar, Masse::EstyledText, Masse::ELTextlength, 2);
        if (presentation)
            styled->setReadOnly(true);
        marker(r);
        return;
    }
    hideIfVisible(host.wasteR);
    plain->setSuffix(ext);
    const int r = plain->LoadstyledText(item, bar, Masse::EstyledText, Masse::ELTextlength, 2);
    if (presentation)
        plain->setReadOnly(true);
    if (area && host.dragC)
        host.dragC->setVisible(true);
    marker(r);
}

void loadAscii(const PreviewHost& shown, const FolderItem& item)
{
    const PreviewHost host = withViewsOf(shown, list::Preview::TextView);
    auto* styled = viewOf<PreviewStyledTextView>(host.wasteR);
    if (host.role == PreviewHost::Presentation || !styled) {
        // The presentation shows no ASCII view.
        hideAll(host);
        return;
    }
    hideView(host.HexEdit);
    hideView(host.c1);
    hideView(host.mp);
    hideView(host.editT);
    setInvisible(host.dragC);
    marker(styled->showAscii(item, host.Tbar, !Masse::ELasciishowinvisibles, Masse::ELAsciilength, 5));
}

void loadRTF(const PreviewHost& shown, const FolderItem& item)
{
    const PreviewHost host = withViewsOf(shown, list::Preview::TextView);
    auto* styled = viewOf<PreviewStyledTextView>(host.wasteR);
    if (!styled) {
        hideAll(host);
        return;
    }
    const bool presentation = host.role == PreviewHost::Presentation;
    hideView(host.HexEdit);
    hideView(host.c1);
    hideView(host.mp);
    hideView(host.editT);
    setInvisible(host.dragC);
    if (host.hiddenfield)
        host.hiddenfield->clear();
    marker(styled->loadRTF(item, presentation ? nullptr : host.Tbar.data(), host.hiddenfield,
                           Masse::ELRTFlength));
}

void loadHex(const PreviewHost& shown, const FolderItem& item)
{
    const PreviewHost host = withViewsOf(shown, list::Preview::HexView);
    auto* hex = viewOf<PreviewHexView>(host.HexEdit);
    const bool area = host.role == PreviewHost::MainWindow || host.role == PreviewHost::PreviewWindow;
    if (!area || !hex) {
        // Only the preview area has a hex view.
        hideAll(host);
        return;
    }
    hideView(host.c1);
    hideView(host.mp);
    hideView(host.editT);
    setInvisible(host.dragC);
    hideIfVisible(host.wasteR);
    marker(hex->Load(item, host.Hexh, Masse::ELHexlength));
}

void loadByKind(const PreviewHost& host, const FolderItem& item, const QString& ext, int art)
{
    switch (art) {
    case 2:
    case 3:
        loadText(host, item, ext, art);
        break;
    case 5:
        loadAscii(host, item);
        break;
    case 6:
        loadRTF(host, item);
        break;
    case 7:
        loadHex(host, item);
        break;
    default:
        hideAll(host);
        break;
    }
}

void showPictureIn(const PreviewHost& host)
{
    auto* view = viewOf<PreviewImageView>(host.c1);
    if (!view) {
        hideAll(host);
        return;
    }
    hideView(host.HexEdit);
    hideView(host.editT);
    setInvisible(host.dragC);
    hideIfVisible(host.wasteR);
    hideView(host.mp);
    view->show();
    view->LoadImageFromPictureClass(PPictureClassGlobals::EPPictureC, Masse::EpreviewZoom1);
}

void setImageUpdates(bool suspended)
{
    for (const PreviewHost& host : {mainWindowHost(), PreviewWindows::current().previewWindow()})
        if (auto* view = viewOf<PreviewImageView>(host.c1))
            view->setNoUpdate(suspended);
}

void forceDraw()
{
    if (class list* window = existingList())
        window->update();
}

void finalUpdate()
{
    setImageUpdates(false);
    ItemDisplay::MShowItemUpdateControls();
    forceDraw();
}

// The host's movie view, its other views hidden (the previous item's text must not stay behind
// the movie, ready to be saved); nullptr for a host without one, then hidden whole.
PreviewMovieView* movieViewOf(const PreviewHost& host, bool clearMovie)
{
    auto* movie = viewOf<PreviewMovieView>(host.mp);
    if (!movie) {
        hideAll(host);
        return nullptr;
    }
    hideView(host.c1);
    hideView(host.editT);
    hideView(host.HexEdit);
    hideIfVisible(host.wasteR);
    setInvisible(host.dragC);
    if (host.role == PreviewHost::PreviewWindow)
        setInvisible(host.Tbar);
    if (clearMovie)
        movie->redraw();
    return movie;
}

// Every open host's movie view takes the movie (opened: as the worker opened it, else the view
// opens it), fitted and shown, and plays where it may.
void giveMovie(const FolderItem& item, const std::shared_ptr<Movie>* opened, bool clearMovie, bool startNow)
{
    for (const PreviewHost& host : openHosts(false)) {
        PreviewMovieView* movie = movieViewOf(host, clearMovie);
        if (!movie)
            continue;
        if (opened)
            movie->setOpenedMov(item, *opened);
        else
            movie->setMov(item);
        movie->calcMp();
        movie->show();
        bool plays = startNow;
        if (host.role == PreviewHost::QuickPreview)
            plays = plays && AreaLayoutModel::current().EzuS() == 0;
        else if (host.role != PreviewHost::Presentation)
            plays = plays && AreaLayoutModel::current().EzuS() == 0 && AreaLayoutModel::current().ezuQP() != 1;
        if (plays)
            movie->play();
    }
}

void showMovie(const FolderItem& item, bool clearMovie)
{
    PPictureClassGlobals::EPPictureC.reset();
    Moviemodul::EcurrIsMovie = true;
    const bool startNow = Masse::EAutoplay == 1 || KeyTracker::current().isKeyDown(Qt::Key_Space);
    ItemDocument* document = currentDocument();
    if (!document || !(document->item() == item)) {
        giveMovie(item, nullptr, clearMovie, startNow);
        return;
    }
    // Opening a movie reads its tables, seconds for a long one: the worker opens it while the
    // hosts show their empty movie views, and they take it when it is open. Before the first
    // movie it also readies the player, so the first player is made as fast as later ones.
    for (const PreviewHost& host : openHosts(false))
        if (PreviewMovieView* movie = movieViewOf(host, clearMovie))
            movie->show();
    auto opened = std::make_shared<std::shared_ptr<Movie>>();
    document->readAside(
        [opened, item] {
            *opened = Movie::open(item);
            if (*opened)
                PlayerModule::prepare();
        },
        [opened, item, clearMovie, startNow, generation = document->generation()] {
            if (!Moviemodul::EcurrIsMovie)
                return;
            // A host's first player is made in a turn of its own and given the movie after a
            // round trip to the worker, a later turn still counted as the display's loading:
            // making it and setting its source each take a good part of a frame.
            bool made = false;
            for (const PreviewHost& host : openHosts(false))
                if (PreviewMovieView* movie = viewOf<PreviewMovieView>(host.mp))
                    made = movie->readyPlayer() || made;
            ItemDocument* now = currentDocument();
            if (!made || !now) {
                giveMovie(item, opened.get(), clearMovie, startNow);
                return;
            }
            if (now->generation() != generation)
                return;
            now->readAside([] {}, [opened, item, clearMovie, startNow] {
                if (Moviemodul::EcurrIsMovie)
                    giveMovie(item, opened.get(), clearMovie, startNow);
            });
        });
}

// A request that is dropped may be the one firing now: it goes once control is back in the
// event loop, switched off so it never fires.
void dropPendingRequest()
{
    if (!ItemDisplay::changeTimer)
        return;
    ItemDisplay::changeTimer->setMode(Timer::ModeOff);
    ItemDisplay::changeTimer.release()->deleteLater();
}

// A stored preview that could not be made: the automatic route only notes it.
void creationFailed(const char* what, int result, const FolderItem& item, bool reportFailure)
{
    qDebug().noquote() << QStringLiteral("++++++++%1 preview error %2").arg(QLatin1String(what)).arg(result);
    if (reportFailure)
        MacErrors::Mdialog2(MacErrors::MreturnTextForErrNumber(result, kCreatePreviewOperation, item), QStringLiteral("OK"), QString(),
                            QString());
}

}

namespace {

// A movie's stored preview as a display makes it: the worker opens its still (nothing when a
// stored one is kept), the window stores it into the sidecar, the program's own write.
void makeMoviePreviewAhead(ItemDocument& document, const FolderItem& item, const QString& ext)
{
    struct Made {
        int result = 0;
        PictureRef picture;
        TembryImagedescription measured;
    };
    auto made = std::make_shared<Made>();
    const bool overwrite = Masse::EpreviewOverwrite != 0 || KeyTracker::current().optionKey();
    const int size = Masse::EPreviewSize;
    document.readAside(
        [made, item, overwrite, size] {
            made->result = TembryPreviews::makeAhead(item, overwrite, size, made->picture, made->measured);
        },
        [made, item, ext] {
            int r = made->result;
            if (r == 0) {
                PPictureClass writer;
                r = writer.PPCreatePreviewMadeAhead(item, ext, true, Masse::Esharpenthumb,
                                                    PPictureClassGlobals::EmaxOriginalsize, 0, made->picture,
                                                    made->measured);
            }
            if (r == 0)
                ItemDisplay::SetLastUpdateTime();
            else if (r != TembryPreviews::kBigPreviewExists)
                creationFailed("movie", r, item, false);
        });
}

}

PreviewKind previewKind(const FolderItem& item, const QString& ext)
{
    if (item.isNil() || !FolderitemExt2::FSExists(item))
        return {};
    if (Masse::EshowAscii == 1)
        return {5, 0};
    if (Masse::EshowHex == 1)
        return {7, 0};
    if (item.Alias())
        return {1, 9};
    if (ext.compare(QLatin1String(".icns"), Qt::CaseInsensitive) == 0)
        return {1, 12};
    if (FileTypes::McheckMacTypePDF(item, ext))
        return {1, 10};
    if (FileTypes::MCheckMacTypeImg(item, ext))
        return {1, 1};
    if (FileTypes::MCheckMacTypeMoov(item, ext))
        return {1, 2};
    if (FileTypes::McheckMacTypeAudio(item, ext))
        return {1, 3};
    if (FileTypes::MCheckMacTypeText(item, ext))
        return {2, 0};
    if (FileTypes::MCheckMacTypeRTF(item, ext))
        return {6, 0};
    if (FileTypes::MCheckMacTyperaw(item, ext))
        return {3, 0};
    return {1, 9};
}

void installDisplayWorker()
{
    PPictureClass::openElsewhere = [](const std::shared_ptr<PPictureClass>& holder,
                                      const PPictureClass::FitRequest& request, const void* asker,
                                      std::function<void()> done) {
        ItemDocument* document = currentDocument();
        if (document) {
            document->readRequest(holder, request, asker, std::move(done));
            return;
        }
        // Without a set there is no worker: the read runs here.
        const std::shared_ptr<PPictureClass> work = holder->workingCopy();
        work->readForRequest(request);
        holder->takeOver(*work);
        done();
    };
    HexEdit::openElsewhere = [](std::function<void()> open, std::function<void()> take) {
        if (ItemDocument* document = currentDocument()) {
            document->readAside(std::move(open), std::move(take));
            return;
        }
        open();
        take();
    };
}

void MShowItemReleaseMovies()
{
    try {
        if (class list* window = existingList())
            if (auto* movie = viewOf<PreviewMovieView>(window->mp()))
                movie->nili();
        if (AreaLayoutModel::current().ezu2() == 2)
            if (auto* movie = viewOf<PreviewMovieView>(PreviewWindows::current().previewWindow().mp))
                movie->nili();
        if (AreaLayoutModel::current().EzuS() == 1)
            if (auto* movie = viewOf<PreviewMovieView>(PreviewWindows::current().presentation().mp))
                movie->nili();
        if (AreaLayoutModel::current().ezuQP() == 1)
            hideView(PreviewWindows::current().quickPreview().mp);
        if (AreaLayoutModel::current().EzuS() == 1)
            hideView(PreviewWindows::current().presentation().mp);
        if (AreaLayoutModel::current().ezu2() == 2)
            hideView(PreviewWindows::current().previewWindow().mp);
        else if (AreaLayoutModel::current().ezu2() == 1)
            hideView(mainWindowHost().mp);
        Moviemodul::EcurrIsMovie = false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MShowItemReleaseMovies"));
    }
}

void MShowItemPreview(const FolderItem& item, const QString& ext, bool playnow, bool presentationOnly)
{
    try {
        // The display's reads go to the worker once the preview has asked for its picture.
        const auto load = qScopeGuard([] {
            if (ItemDocument* document = currentDocument())
                document->load();
        });
        // The holder is the shown item's picture or none: a closed area opened later over a
        // text file would otherwise show the picture of the item before it.
        PPictureClassGlobals::EPPictureC.reset();
        const PreviewKind kind = previewKind(item, ext);
        if (XZelmoArray* set = ItemSet::shared().rules(); set && !presentationOnly)
            set->model().setKind(kind.art, kind.Earti);
        // A sound has no picture for the holder to show: like a movie it gets the player, which
        // shows it as its controller bar.
        const bool sound = kind.art == 1 && kind.Earti == 3;
        const bool movie = (!item.isNil() && FileTypes::McheckMacTypeMoov(item)) || sound;
        if ((Masse::EshowAscii == 0 && Masse::EshowHex == 0 && playnow) || movie) {
            if (MshowPreview(false, playnow) == 0) {
                forceDraw();
                ItemDisplay::MShowItemUpdateControls();
                return;
            }
        }
        const QList<PreviewHost> hosts = openHosts(presentationOnly);
        if (!hosts.isEmpty()) {
            if (kind.art == 1) {
                setImageUpdates(true);
                PPictureClassGlobals::MshowPreviewCheckPictureClass();
                PPictureClassGlobals::EPPictureC->setGshowpdfimmediately(Masse::EshowPDFimmediately);
                loadPictureForHosts(PPictureClassGlobals::EPPictureC, item, ext, kind.Earti);
                MshowSub_Image();
            } else {
                for (const PreviewHost& host : hosts)
                    loadByKind(host, item, ext, kind.art);
            }
        }
        finalUpdate();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("showitem 1005"));
    }
}

int MshowPreview(bool warnIfStored, bool clearMovie, bool reportFailure)
{
    try {
        const FolderItem item = currentItem();
        if (item.isNil() || !FolderitemExt2::FSExists(item))
            return -1;
        QString ext;
        SFolderitemManager::MGetOSXSuffix(item, ext);
        int kind = -1;
        if (FileTypes::McheckMacTypePDF(item, ext))
            kind = 10;
        else if (FileTypes::MCheckMacTypeImg(item, ext))
            kind = 1;
        else if (FileTypes::MCheckMacTypeMoov(item, ext))
            kind = 0;
        else if (FileTypes::McheckMacTypeAudio(item, ext))
            kind = 3;
        else
            return -1;

        auto stored = [&](int result) {
            if (result == -5 && warnIfStored) {
                MacErrors::Mdialog2(QStringLiteral("This file already contains a preview.\r(To overwrite hold option key)"),
                                    QStringLiteral("OK"), QString(), QString());
                return false;
            }
            return true;
        };
        if (kind == 10) {
            PPictureClassGlobals::MshowPreviewCheckPictureClass();
            std::shared_ptr<PPictureClass> holder = PPictureClassGlobals::EPPictureC;
            if (Masse::EMakepdfpreviews) {
                const int r = holder->PPCreatePreview(item, ext, false, true, Masse::Esharpenthumb,
                                                      PPictureClassGlobals::EmaxOriginalsize, 10);
                if (!stored(r))
                    return -2;
                if (r == 0) // the program's own write: the next skip test does not count it
                    ItemDisplay::SetLastUpdateTime();
                else if (r != -5)
                    creationFailed("pdf", r, item, reportFailure);
                holder->PPloadfile(item, ext, PPictureClassGlobals::EmaxOriginalsize, 10);
            } else {
                holder->PPloadfile(item, ext, PPictureClassGlobals::EmaxOriginalsize, 10);
            }
            holder->setGshowpdfimmediately(true);
            loadPictureForHosts(holder, item, ext, 10);
            MshowSub_Image();
            return 0;
        }
        if (kind == 1) {
            PPictureClassGlobals::MshowPreviewCheckPictureClass();
            std::shared_ptr<PPictureClass> holder = PPictureClassGlobals::EPPictureC;
            bool loadForViews = Masse::EmakePreview == 2;
            if (Masse::EmakePreview == 1) {
                const int r = holder->PPCreatePreview(item, ext, false, true, Masse::Esharpenthumb,
                                                      PPictureClassGlobals::EmaxOriginalsize, 1);
                if (!stored(r))
                    return -2;
                if (r == 0)
                    ItemDisplay::SetLastUpdateTime();   // the program's own write
                else if (r != -5)
                    creationFailed("bild", r, item, reportFailure);
                // The views are answered by a reader of their own, from the set just stored
                // or, when none could be made, from the picture itself.
                loadForViews = true;
            }
            if (loadForViews)
                loadPictureForHosts(holder, item, ext, 1);
            MshowSub_Image();
            return 0;
        }
        ItemDocument* document = currentDocument();
        if (kind == 0 && Masse::EMakemoviepreviews && !warnIfStored && !reportFailure && document
            && document->item() == item) {
            // A display's own preview: the worker opens the still, the window stores it.
            showMovie(item, clearMovie);
            makeMoviePreviewAhead(*document, item, ext);
            return 0;
        }
        if (kind == 0 && Masse::EMakemoviepreviews) {
            PPictureClassGlobals::MshowPreviewCheckPictureClass();
            const int r = PPictureClassGlobals::EPPictureC->PPCreatePreview(
                item, ext, false, true, Masse::Esharpenthumb, PPictureClassGlobals::EmaxOriginalsize, 0);
            if (!stored(r))
                return -2;
            if (r == 0) // the program's own write: the next skip test does not count it
                ItemDisplay::SetLastUpdateTime();
            else if (r != -5)
                creationFailed("movie", r, item, reportFailure);
        }
        showMovie(item, clearMovie);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MshowPreview"));
        return -1;
    }
}

void MshowSub_Image()
{
    try {
        if (AreaLayoutModel::current().EzuS() == 1)
            showPictureIn(PreviewWindows::current().presentation());
        if (AreaLayoutModel::current().ezuQP() == 1)
            showPictureIn(PreviewWindows::current().quickPreview());
        PreviewHost area;
        if (!presentationHidesOthers() && previewAreaHost(area))
            showPictureIn(area);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MshowSub_Image"));
    }
}

void MShowItemmmmmmmmmmmCheckImage(const InfoListShell::ShowOptions& options)
{
    try {
        dropPendingRequest();
        if (PPictureClassGlobals::EPPictureC) {
            MshowSub_Image();
        } else if (Moviemodul::EcurrIsMovie) {
            MshowPreview(false, options.playNow);
        } else {
            ItemDisplay::MShowItemmmmmmmmmmm(options.previewButton, options.playNow, options.errorMessage,
                                             options.infoOnly, options.noMetadata, options.forceReload, 0);
            // Sooner than a display asked for elsewhere: the area is open and empty now.
            if (ItemDisplay::changeTimer)
                ItemDisplay::changeTimer->setPeriod(kCheckImagePeriod);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MShowItemmmmmmmmmmmCheckImage"));
    }
}

void MshowpreviewUpdateButtonAutoplay()
{
    try {
        PreviewWindows::current().redrawAutoplayButtons();
        if (AreaLayoutModel::current().ezu1() == 1)
            if (class list* window = existingList(); window && window->wdrag()[2])
                window->wdrag()[2]->update();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MshowpreviewUpdateButtonAutoplay"));
    }
}

void MshowPreviewCheckMovieSize()
{
    try {
        if (!Moviemodul::EcurrIsMovie)
            return;
        for (const PreviewHost& host : openHosts(false))
            if (auto* movie = viewOf<PreviewMovieView>(host.mp))
                movie->calcMp();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MshowPreviewCheckMovieSize"));
    }
}

void MShowItemUpdatePreviews()
{
    try {
        const PreviewHost area = AreaLayoutModel::current().ezu2() == 2 ? PreviewWindows::current().previewWindow() : mainWindowHost();
        if (area.c1 && !area.c1->isHidden())
            area.c1->update();
        if (AreaLayoutModel::current().ezuQP() == 1) {
            const PreviewHost quick = PreviewWindows::current().quickPreview();
            if (quick.c1 && !quick.c1->isHidden())
                quick.c1->update();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MShowItemUpdatePreviews"));
    }
}

void MopenQuickprev(bool show)
{
    try {
        PreviewWindows& windows = PreviewWindows::current();
        class list* window = existingList();
        if (!show) {
            if (AreaLayoutModel::current().ezu1() == 0 && ZelmoGlobals::XXAutoScan && window)
                window->XXsetAutoscanTimer(false);
            AreaLayoutModel::current().setEzuQP(0);
            if (QWidget* quick = windows.quickprev(false)) {
                windows.quickprevNull();
                quick->setVisible(false);
            }
            return;
        }
        const bool first = !windows.quickprev(false);
        QWidget* quick = windows.quickprev(true);
        // No quick preview is built: the flag stays off, so no display loads a host of nothing.
        if (!quick)
            return;
        AreaLayoutModel::current().setEzuQP(1);
        if (first) {
            quick->move(-5000, -5000);
            if (Masse::ewQw == 0 && Masse::ewQh == 0)
                quick->resize(580, 420);
            else
                quick->resize(Masse::ewQw, Masse::ewQh);
            windows.quickprevMopen();
        }
        windows.quickprevMresize();
        auto* image = viewOf<PreviewImageView>(windows.quickPreview().c1);
        if (image)
            image->setNoUpdate(true);
        if (ZelmoGlobals::XXAutoScan && window) {
            window->XXGetFinderSelection();
            window->XXsetAutoscanTimer(true);
        }
        if (AreaLayoutModel::current().ezu1() == 0 && !ZelmoGlobals::XXAutoScan) {
            if (window)
                window->XXGetFinderSelection();
        } else {
            InfoListShell::ShowOptions options;
            options.previewButton = true;
            options.forceReload = true;
            MShowItemmmmmmmmmmmCheckImage(options);
        }
        if (image)
            image->setNoUpdate(false);
        quick->setVisible(true);
        quick->raise();
        quick->activateWindow();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MopenQuickprev"));
    }
}

void showpresenter()
{
    try {
        PreviewWindows& windows = PreviewWindows::current();
        if (AreaLayoutModel::current().EzuS() != 0) {
            windows.mcloseme(true);
            return;
        }
        class list* window = existingList();
        if (ZelmoGlobals::XXAutoScan && window)
            window->XXsetAutoscanTimer(false);
        if (!windows.ShowTheShow()) {
            // No presentation to show: following goes on as before.
            if (ZelmoGlobals::XXAutoScan && window)
                window->XXsetAutoscanTimer(true);
            return;
        }
        WindowShell::current().XXcheckFrontApp();
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
        ProcessManager::PrMBringMeToFront();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.showpresenter"));
    }
}

void MswitchAutoPlay()
{
    Masse::EAutoplay = Masse::EAutoplay == 1 ? 0 : 1;
    MshowpreviewUpdateButtonAutoplay();
}

void showinfo(int mode)
{
    class list* window = existingList();
    if (!window)
        return;
    if (window->Cati())
        window->Cati()->setVisible(mode == 1);
    if (window->t1())
        window->t1()->setVisible(mode != 1);
}

namespace {

// The views of the info area's place: the main window's, or the Info window's.
void switchInfoArea(int mode)
{
    const int state = AreaLayoutModel::current().ezu3();
    if (state == AreaLayout::kInside)
        showinfo(mode);
    else if (list3* window = state == AreaLayout::kOwnWindow ? list3::existing() : nullptr)
        window->showinfo(mode);
}

// Both catalog-info views: the main window's, and the Info window's while the area is torn off.
template <typename Change>
void eachCatalogView(Change change)
{
    if (class list* window = existingList()) {
        if (catinfoListbox* view = catinfoOf(window->Cati()))
            change(*view);
    }
    if (AreaLayoutModel::current().ezu3() == AreaLayout::kOwnWindow) {
        if (list3* window = list3::existing(); window && window->Cati())
            change(*window->Cati());
    }
}

}

void infolistboxshowstandardinfo()
{
    Masse::EinfolistboxType = 0;
    switchInfoArea(0);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, false, false, true);
}

void infolistboxshowcatinfo()
{
    Masse::EinfolistboxType = 1;
    switchInfoArea(1);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, true, true, true);
}

void infolistboxshowhex(bool on)
{
    catinfomodul::EInfoshowHex = on;
    eachCatalogView([on](catinfoListbox& view) { view.mshowhex(on); });
    ItemDisplay::MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, true, true, true);
}

void infolistboxshowtype(bool on)
{
    catinfomodul::Eshowtype = on;
    eachCatalogView([on](catinfoListbox& view) { view.showtype(on); });
}

}
