/*
 * Puts itself in front of the preview hosts installed before and keeps a plain pointer to them, so
 * they must outlive this object. Calls about the presentation go to Slideshowwin; the rest pass to
 * m_previous, or without one to the base class or to nothing. Only the autoplay redraw serves both
 * sides.
 */
#include "slideshow/SlideshowHosts.h"

#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "slideshow/SlideshowMaster.h"
#include "slideshow/Slideshowwin.h"

SlideshowHosts::SlideshowHosts()
{
    if (PreviewWindows::isInstalled())
        m_previous = &PreviewWindows::current();
    PreviewWindows::install(this);
}

SlideshowHosts::~SlideshowHosts()
{
    // Hosts installed after this object stay in place; only while it is still the current one is
    // m_previous, which may be null, put back.
    if (PreviewWindows::isInstalled() && &PreviewWindows::current() == this)
        PreviewWindows::install(m_previous);
}

PreviewHost SlideshowHosts::presentation()
{
    PreviewHost host{PreviewHost::Presentation};
    Slideshowwin* window = Slideshowwin::current();
    // Without a presentation window the host still names its kind, but its views are left unset.
    if (!window)
        return host;
    host.c1 = window->c1();
    host.mp = window->mp();
    host.editT = window->editT();
    host.wasteR = window->wasteR();
    host.hiddenfield = window->hiddenfield();
    return host;
}

PreviewHost SlideshowHosts::quickPreview()
{
    return m_previous ? m_previous->quickPreview() : PreviewWindows::quickPreview();
}

PreviewHost SlideshowHosts::previewWindow()
{
    return m_previous ? m_previous->previewWindow() : PreviewWindows::previewWindow();
}

QWidget* SlideshowHosts::quickprev(bool make)
{
    return m_previous ? m_previous->quickprev(make) : nullptr;
}

void SlideshowHosts::quickprevMopen()
{
    if (m_previous)
        m_previous->quickprevMopen();
}

void SlideshowHosts::quickprevMresize()
{
    if (m_previous)
        m_previous->quickprevMresize();
}

void SlideshowHosts::quickprevNull()
{
    if (m_previous)
        m_previous->quickprevNull();
}

bool SlideshowHosts::ShowTheShow()
{
    Slideshowwin* window = Slideshowwin::instance();
    // Comes before the show, so that a started signal sent while it opens already finds the
    // handler that creates the control panel.
    SlideshowMaster::followPresentation(window);
    window->ShowTheShow();
    return true;
}

void SlideshowHosts::mcloseme(bool closePanel)
{
    if (Slideshowwin* window = Slideshowwin::current())
        window->mcloseme(closePanel);
    else
        Slideshowwin::endWithoutWindow();
}

void SlideshowHosts::redrawAutoplayButtons()
{
    if (SlideshowMaster* panel = SlideshowMaster::current())
        panel->redrawAutoplayButtons();
    if (m_previous)
        m_previous->redrawAutoplayButtons();
}

void SlideshowHosts::Update(const FolderItem& item, const QString& comment)
{
    if (Slideshowwin* window = Slideshowwin::current())
        window->Update(item, comment);
}

void SlideshowHosts::Overlayvisible(bool visible)
{
    if (Slideshowwin* window = Slideshowwin::current())
        window->Overlayvisible(visible);
}
