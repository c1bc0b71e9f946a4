#pragma once

#include "infolist/InfoListShell.h"
#include "items/FolderItem.h"

#include <QString>

// The preview of the shown item in every open preview host (the presentation, the quick
// preview, and the main window's preview area or the torn-off preview window): the kind of
// preview an item gets, loading it into each host's view of that kind while the host's other
// views are hidden, the full-size route for pictures, PDF documents and movies, and the lighter
// refreshes that reuse what the last display loaded.
namespace PreviewDisplay {

// Preview kind: 0 nothing, 1 picture kinds, 2 text, 3 raw text, 5 ASCII, 6 RTF, 7 hex.
// Picture sub-kind: 1 image, 2 movie, 3 audio, 9 other file, folder or alias (its icon),
// 10 PDF, 12 icon file.
struct PreviewKind {
    int art = 0;
    int Earti = 0;
    bool operator==(const PreviewKind&) const = default;
};

// The kind an item gets (ext: its name extension with the dot); {0, 0} for no item or a
// vanished one. The ASCII and hex settings come first.
PreviewKind previewKind(const FolderItem& item, const QString& ext);

// The views' reads that may take longer than a frame go to the shown item's document, which
// runs them on its worker: the shared picture holder's opens for the image views (an original
// at a size not held, a PDF page; the views show what the holder has meanwhile) and the hex
// views' opening of their file.
void installDisplayWorker();

// The display's movie release, before the history is written: the players lose their movie
// and the movie views of the open hosts are hidden.
void MShowItemReleaseMovies();

// The display's last step: the full-size route when it applies (always for a movie), else the
// preview by kind into every open host, then the final control update. presentationOnly:
// the main window's preview area and the preview window are left as they are.
void MShowItemPreview(const FolderItem& item, const QString& ext, bool playnow, bool presentationOnly);

// The current item in full: a picture loaded for the size of the open image views (with a
// stored preview made when the settings ask), a PDF rendered itself, a movie or sound in the movie
// views. 0 when the item was a picture, PDF, movie or sound file; -1 when it is missing or of
// another kind, or its display failed; -2 after telling that a stored preview exists
// (warnIfStored). An explicit request (reportFailure) tells the user when the stored preview could
// not be made.
int MshowPreview(bool warnIfStored, bool clearMovie, bool reportFailure = false);

// The picture holder's picture into the image view of every open host, their other views hidden.
void MshowSub_Image();

// An area that shows the preview was opened or torn off: the picture already loaded, else the
// movie, is shown again; otherwise a full display follows 50 ms later.
void MShowItemmmmmmmmmmmCheckImage(const InfoListShell::ShowOptions& options);
// The auto-play indicators on screen follow Masse::EAutoplay.
void MshowpreviewUpdateButtonAutoplay();
// The shown movie is fitted again into the movie view of every open host.
void MshowPreviewCheckMovieSize();
// The visible image views of the main window's preview area or the preview window, and of
// the quick preview, are repainted; part of the control update after every display.
void MShowItemUpdatePreviews();
// Opens (true) or closes the quick preview.
void MopenQuickprev(bool show);

// The presentation switch: ends a running presentation, else starts one and shows the
// current item in it.
void showpresenter();
// Auto-play on (1) or off (0); the item shown is not reloaded.
void MswitchAutoPlay();

// The info area's views: the info list or the catalog-info list, the latter's hex values and
// data-type column; each but the last shows the item again.
void infolistboxshowstandardinfo();
void infolistboxshowcatinfo();
void infolistboxshowhex(bool on);
void infolistboxshowtype(bool on);
// In the main window: 1 shows the catalog-info list, any other mode the info list.
void showinfo(int mode);

}
