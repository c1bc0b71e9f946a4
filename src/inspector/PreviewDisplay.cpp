#include "inspector/PreviewDisplay.h"

namespace PreviewDisplay {
PreviewKind previewKind(const FolderItem& item, const QString& ext)
{
    Q_UNUSED(item) Q_UNUSED(ext)
    return {};
}

void MShowItemReleaseMovies() {}

void MShowItemPreview(const FolderItem& item, const QString& ext, bool playnow, bool presentationOnly)
{
    Q_UNUSED(item) Q_UNUSED(ext) Q_UNUSED(playnow) Q_UNUSED(presentationOnly)
}

int MshowPreview(bool warnIfStored, bool clearMovie, bool reportFailure)
{
    Q_UNUSED(warnIfStored) Q_UNUSED(clearMovie) Q_UNUSED(reportFailure)
    return -1;
}

void MshowSub_Image() {}
void MShowItemmmmmmmmmmmCheckImage(const AppCommands::ShowOptions& options) { Q_UNUSED(options) }
void MshowpreviewUpdateButtonAutoplay() {}
void MshowPreviewCheckMovieSize() {}
void MShowItemUpdatePreviews() {}
void MopenQuickprev(bool show) { Q_UNUSED(show) }
void showpresenter() {}
void MswitchAutoPlay() {}
void infolistboxshowstandardinfo() {}
void infolistboxshowcatinfo() {}
void infolistboxshowhex(bool on) { Q_UNUSED(on) }
void infolistboxshowtype(bool on) { Q_UNUSED(on) }
void showinfo(int mode) { Q_UNUSED(mode) }

}
