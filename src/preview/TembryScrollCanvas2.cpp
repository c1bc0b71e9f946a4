/*
 * Shows one picture of a PPictureClass holder in a widget, with zoom, pages, two scroll bars and a
 * zoom panel that are separate widgets placed around it. Open finds those companions in the
 * window, and the code works without them. A load empties the view, fetches a picture from the
 * holder, copies its measurements into the zoom numbers and then works out the zoom; page changes
 * and delayed checks after a zoom step fetch again through LoadReload. The zoom arithmetic uses
 * its own Width() and Height(), so methods copy the widget's size there first.
 */
#include "preview/TembryScrollCanvas2.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "multimedia/SystemBeep.h"
#include "preview/PPictureClass.h"
#include "preview/IMageinfoWin.h"
#include "preview/ImageInfo.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/QTIzoom.h"
#include "preview/ZoomPanelLink.h"
#include "preview/tembryscrollCanvasBars.h"

#include <QCursor>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <exception>

TembryScrollCanvasTimer::TembryScrollCanvasTimer(TembryScrollCanvas2* view)
    : m_SSC(view)
{
}

void TembryScrollCanvasTimer::action()
{
    if (m_SSC)
        m_SSC->checkPictureSize();
}

TembryScrollCanvas2::TembryScrollCanvas2(QWidget* parent)
    : QWidget(parent)
{
    m_ZoomCache.resize(21);
    setFocusPolicy(Qt::ClickFocus);
    // The view paints every pixel itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The Magnifier follows what the mouse handling decides.
    connect(this, &TembryScrollCanvas2::readOutUpdate, this, [this](bool create, QPoint at) {
        if (create)
            ImageInfoView::showFor(this, at);
        else
            ImageInfoView::followPointer(this, at);
    });
    connect(this, &TembryScrollCanvas2::readOutClose, this, [this] {
        if (!m_iiw.isNull())
            iwin_close();
    });
}

TembryScrollCanvas2::~TembryScrollCanvas2() = default;

void TembryScrollCanvas2::Open()
{
    try {
        m_bgcolor = QColor(100, 100, 100);
        setScrollbarwidthbottom(15);
        setScrollbarwidthright(17);
        // A directly connected slot can still change the background and bar widths set above; the
        // zoom settings below are set after it and win.
        emit open();
        setZoomstepcount(20);
        setRectd(10);
        setMalAbstand(5.0);
        setPinsSat(0.05);
        setHasPreviewbutton(true);
        setZoomsteps();
        // The last companion of each kind in the window wins.
        if (QWidget* host = window()) {
            for (QWidget* control : host->findChildren<QWidget*>()) {
                if (auto* h = qobject_cast<tembryscrollCanvasHs*>(control))
                    m_sch = h;
                else if (auto* v = qobject_cast<tembryscrollCanvasVs*>(control))
                    m_scv = v;
                else if (auto* panel = dynamic_cast<ZoomPanelLink*>(control))
                    m_mcz = panel;
            }
        }
        setPagecount(0);
        // One pixel less than the strip, since setScroller puts the bar at x() + Width() + 1: a
        // strip of 17 is one pixel of gap and a bar of 16.
        if (m_scv)
            m_scv->resize(scrollbarwidthright() - 1, m_scv->height());
        if (m_sch)
            m_sch->resize(m_sch->width(), scrollbarwidthbottom());
        if (m_mcz)
            m_mcz->panelWidget()->resize(m_mcz->panelWidget()->width(), scrollbarwidthbottom());
        setZoom100(1.0);
        setZoomvalue(1.0);
        resize();
        setScroller();
        refreshErasing();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.Open"));
    }
}

// Drawing.

void TembryScrollCanvas2::redraw()
{
    if (noUpdate())
        return;
    globalrunning::ccc(QStringLiteral("===============================csrollcanvas refresh"));
    update();
    // The read-out follows what is drawn.
    if (m_mcz)
        m_mcz->redraw();
}

// Paints at once, where redraw() only asks Qt for a later paint and also refreshes the zoom panel.
// The clearing itself happens in draw().
void TembryScrollCanvas2::refreshErasing()
{
    if (noUpdate())
        return;
    repaint();
}

void TembryScrollCanvas2::draw(QPainter& g)
{
    try {
        if (!isVisible() || noUpdate())
            return;
        setWidth(width());
        setHeight(height());
        // What the picture leaves uncovered is cleared first.
        g.fillRect(rect(), palette().window());
        if (!m_originalPic) {
            g.setPen(QColor(100, 100, 100));
            g.drawText(QRect(30, 0, std::max(Width() - 30, 1), std::max(Height(), 1)),
                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("No preview available"));
            return;
        }
        const int a = m_originalPic->width();
        const int b = m_originalPic->height();
        const int dw = displayedWidth();
        const int dh = displayedHeight();
        const int x = drawX();
        const int y = drawY();
        // A smooth reduction is slow, so its result is kept for the following paints. Pictures up
        // to 128 x 128, and those at zoom 1 or more, are drawn directly: 4000 x 3000 at 0.25 uses
        // the cache, 100 x 80 at 0.25 does not.
        const bool useCache = zoomvalue() < 1 && (a > 128 || b > 128);
        if (!useCache) {
            m_CacheP.reset();
        } else if (!m_CacheP || m_CacheP->width() != dw || m_CacheP->height() != dh) {
            m_CacheP = std::make_shared<Picture>(
                m_originalPic->pixels().scaled(dw, dh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        if (useCache && m_CacheP)
            g.drawImage(QPoint(x, y), m_CacheP->pixels());
        else
            g.drawImage(QRect(x, y, dw, dh), m_originalPic->pixels());
        if (PreviewButton_show()) {
            drawmask(g, PreviewButton_MO(), PreviewButton_MD());
            drawPreviewButton(g);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.draw"));
    }
}

void TembryScrollCanvas2::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    try {
        QPainter g(this);
        draw(g);
        // Slots draw over the finished picture with the same painter; it lives only until this
        // block ends, so a queued connection would get it too late.
        emit paint(g);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.Paint"));
    }
}

void TembryScrollCanvas2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The zoom works in the canvas's current size, whoever changed it.
    setWidth(width());
    setHeight(height());
}

QImage TembryScrollCanvas2::shownPicture() const
{
    return m_originalPic ? m_originalPic->pixels() : QImage();
}

// Scrolling and placement.

void TembryScrollCanvas2::setScroller()
{
    try {
        globalrunning::ccc(QStringLiteral("setscroller•••• ") + QString::number(zoomvalue()));
        // The bars stay blocked while their ranges and values change and are released near the
        // end; a return added in between would leave them blocked.
        if (m_sch)
            m_sch->setBlock(true);
        if (m_scv)
            m_scv->setBlock(true);
        setWidth(width());
        setHeight(height());
        const int barWidth = m_scv ? m_scv->width() : scrollbarwidthright() - 1;
        const int barHeight = m_sch ? m_sch->height() : scrollbarwidthbottom();
        const ZoomScrollNumbers n = setScrollerNumbers(barWidth, barHeight);
        // setScrollerNumbers may have changed Width() and Height(), and the widget then follows.
        // QWidget::resize is spelled out because this class's own resize() hides it, and that one
        // calls setScroller.
        if (Width() != width() || Height() != height())
            QWidget::resize(std::max(Width(), 1), std::max(Height(), 1));
        if (n.visible) {
            if (m_sch) {
                // The range comes before the value, because a slider cuts the value to its current
                // range: with the maximum still 0 from the branch below, a value of 120 would
                // become 0.
                m_sch->setMaximum(n.hMaximum);
                m_sch->setSingleStep(n.hLineStep);
                m_sch->setPageStep(n.hPageStep);
                // The panel shares the bottom strip with the bar: at a canvas width of 600 and a
                // panel of 140, the bar starts 140 further right and is 460 wide.
                const int panel = HasZoomViewer() && m_mcz ? m_mcz->visiblewidth() : 0;
                m_sch->setGeometry(x() + panel, y() + Height(), std::max(Width() - panel, 1), m_sch->height());
                m_sch->setValue(n.hValue);
            }
            if (m_scv) {
                m_scv->setMaximum(n.vMaximum);
                m_scv->setSingleStep(n.vLineStep);
                m_scv->setPageStep(n.vPageStep);
                m_scv->setGeometry(x() + Width() + 1, y(), m_scv->width(), std::max(Height(), 1));
                m_scv->setValue(n.vValue);
            }
            if (isVisible()) {
                if (m_sch)
                    m_sch->show();
                if (m_scv)
                    m_scv->show();
            }
        } else {
            if (m_sch) {
                m_sch->hide();
                m_sch->setMaximum(0);
                m_sch->setValue(0);
            }
            if (m_scv)
                m_scv->hide();
        }
        if (m_sch)
            m_sch->setBlock(false);
        if (m_scv)
            m_scv->setBlock(false);
        if (m_mcz)
            m_mcz->setwidth(Scrollervisible() ? m_mcz->visiblewidth() : Width());
        ShowZoom();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.setScroller"));
    }
}

int TembryScrollCanvas2::maxOriginal() const
{
    return PPictureClassGlobals::EmaxOriginalsize;
}

void TembryScrollCanvas2::resize()
{
    try {
        // Holds back the panel's redraws while sizes and zoom change; setzoompanel at the end
        // lifts this and redraws once.
        if (m_mcz)
            m_mcz->setDONTREDRAW(true);
        setWidth(width());
        setHeight(height());
        if (isVisible()) {
            if (m_myPPictureClass) {
                // With the original loaded, LoadReload fetches for the current zoom. Otherwise a
                // picture fitting the new canvas size is asked for, with zoom 0.
                if (m_myPPictureClass->originalWasLoaded()) {
                    LoadReload(true);
                } else {
                    setOriginalPic(m_myPPictureClass->PPgetfitPreview(Width(), Height(), page(), 0, maxOriginal(), false));
                    openWantedElsewhere([this] { resize(); });
                }
            }
            // In mode 0 the zoom depends on the canvas size and is worked out anew; in other modes
            // it stays.
            if (ZoomMode() == 0)
                ZoomToOrFit();
        }
        setScroller();
        setzoompanel();
        globalrunning::ccc(QStringLiteral("••••-----------------------------------resize     me.height+me.top ")
                           + QString::number(height() + y()));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.resize"));
    }
}

void TembryScrollCanvas2::setzoompanel()
{
    if (!m_mcz)
        return;
    m_mcz->panelWidget()->move(x(), y() + height());
    m_mcz->setDONTREDRAW(false);
    m_mcz->redraw();
}

void TembryScrollCanvas2::scrollH(int dx)
{
    setPx(px() + (dx));
    redraw();
}

void TembryScrollCanvas2::scrollV(int dy)
{
    setPy(py() + (dy));
    redraw();
}

void TembryScrollCanvas2::show()
{
    setvisible(true);
}

void TembryScrollCanvas2::hide()
{
    // Hidden for an item of another kind: its Magnifier would go on showing the last
    // picture's values.
    if (!m_iiw.isNull())
        iwin_close();
    setvisible(false);
}

void TembryScrollCanvas2::setvisible(bool v)
{
    // Bars that the present zoom does not need are left out, so showing the canvas does not bring
    // back what setScroller hid.
    if (Scrollervisible()) {
        if (m_sch)
            m_sch->setVisible(v);
        if (m_scv)
            m_scv->setVisible(v);
    }
    if (m_mcz)
        m_mcz->setvisible(v);
    if (isVisible() != v)
        setVisible(v);
}

void TembryScrollCanvas2::pos(int x, int y, int w, int h)
{
    // Leaves 16 pixels at the right and at the bottom for the bars: 400 x 300 gives a canvas of
    // 384 x 284.
    setGeometry(x, y, std::max(w - 16, 1), std::max(h - 16, 1));
}

void TembryScrollCanvas2::setwidth(int w)
{
    // w includes the right strip while the bars show: 500 makes the canvas 483 wide with a strip
    // of 17, and getwidth() adds the 17 again.
    QWidget::resize(std::max(Scrollervisible() ? w - scrollbarwidthright() : w, 1), height());
}

void TembryScrollCanvas2::setheight(int h)
{
    try {
        // The bottom strip comes off even without scroll bars, as the zoom panel lies there: 300
        // gives 285 with a strip of 15.
        QWidget::resize(width(), std::max(h - scrollbarwidthbottom(), 1));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.setheight"));
    }
}

int TembryScrollCanvas2::getwidth() const
{
    return Scrollervisible() ? width() + scrollbarwidthright() : width();
}

int TembryScrollCanvas2::getheight() const
{
    return height() + scrollbarwidthbottom();
}

bool TembryScrollCanvas2::TestForRectMoove(int, int, int, int)
{
    return false;
}

bool TembryScrollCanvas2::movetherect(int, int)
{
    return false;
}

// Zooming.

bool TembryScrollCanvas2::ZoomMayZoom()
{
    // Instead of scaling a small preview or an icon, the holder is asked for a new picture; false
    // tells the caller to drop this zoom step, and LoadReload sets a zoom itself after a small
    // preview.
    if (usesmall() || isicon()) {
        LoadReload(true);
        return false;
    }
    return true;
}

void TembryScrollCanvas2::zoomFromMenu(double code)
{
    setWidth(width());
    setHeight(height());
    // The listed codes are commands, and anything else goes to ZoomTo as a zoom value. Comparing
    // the double with == works, as these small whole numbers are held exactly.
    if (code == -1 || code == 0) {
        ZoomToOrFit();
    } else if (code == -2) {
        if (ZoomToFit())
            StartCheckTimer();
    } else if (code == -3) {
        if (ZoomToPrintview())
            StartCheckTimer();
    } else if (code == -4) {
        LoadReload(true);
    } else if (code == -5) {
        CreatePreview();
    } else if (code == 100) {
        if (ZoomTo100())
            StartCheckTimer();
    } else if (ZoomTo(code)) {
        StartCheckTimer();
    }
}

void TembryScrollCanvas2::ShowZoom()
{
    if (!m_mcz)
        return;
    ZoomPanelState state;
    state.mode = mode();
    state.modewarner = modewarner();
    state.imagecount = page();
    state.totalcount = pagecount();
    state.usebgcolor = usebgcolor();
    state.forecolor = m_forecolor;
    state.EnableZoom = !NoZoom();
    state.EnablePage = !NoZoom();
    state.EnableInfo = !NoZoom();
    state.ismovie = ismovie();
    state.originalloaded = m_myPPictureClass && m_myPPictureClass->originalWasLoaded();
    state.Zoomvalue = panelZoomvalue();
    m_mcz->takeZoomState(state);
}

void TembryScrollCanvas2::beep()
{
    SystemBeep::current().beep();
}

// Loading, pages and reloads.

void TembryScrollCanvas2::setOriginalPic(PictureRef picture)
{
    m_originalPic = std::move(picture);
    setPicSize(m_originalPic ? m_originalPic->size() : QSize());
    // draw() compares the cached copy by size alone, so without this a new picture with the same
    // displayed size would show the old one's pixels.
    m_CacheP.reset();
}

void TembryScrollCanvas2::LoadImageFromPictureClass(std::shared_ptr<PPictureClass> holder, int zoomMode)
{
    try {
        setZoom(zoomMode);
        NilMe();
        m_myPPictureClass = holder;
        if (!holder)
            return;
        setPage(1);
        setWidth(width());
        setHeight(height());
        const int maxOrig = LoadOriginalIfNeeded() ? -99 : maxOriginal();
        setOriginalPic(holder->PPgetfitPreview(Width(), Height(), page(), zoom(), maxOrig, false));
        openWantedElsewhere([this, zoomMode] { LoadImageFromPictureClass(m_myPPictureClass, zoomMode); });
        setUsesmall(holder->usesmall());
        setIsexifPreview(holder->isexifPreview());
        setIsmovie(holder->gismovie());
        setIsicon(holder->gisicon());
        // NilMe has cleared both flags, so they hold for this picture and not for the next.
        if (ismovie() || isicon()) {
            setNoZoom(true);
            setNocopy(true);
        }
        m_idc = holder->idc();
        m_hasIdc = true;
        LoadsyncMeasurements();
        ZoomToOrFit();
        // An open Magnifier shows the new picture's measurements at once.
        if (!m_iiw.isNull())
            iwin_Update(true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.LoadImageFromPictureClass"));
    }
}

void TembryScrollCanvas2::LoadGlobal(int zoomMode)
{
    setZoom(zoomMode);
    LoadImageFromPictureClass(m_myPPictureClass, zoom());
}

void TembryScrollCanvas2::LoadReload(bool force)
{
    try {
        if (!m_myPPictureClass)
            return;
        // Read before the flag is cleared below, since it decides both the size asked for and how
        // the result is placed.
        const bool wasSmall = usesmall();
        zoomsetdiff();
        setIsexifPreview(false);
        setUsesmall(false);
        int w = width();
        int h = height();
        // After a small preview the canvas size is asked for; otherwise the original's size times
        // the zoom, at least 1: 4000 x 3000 at 0.25 asks for 1000 x 750.
        if (!wasSmall) {
            w = std::max(toInt(opw() * zoomvalue()), 1);
            h = std::max(toInt(oph() * zoomvalue()), 1);
        }
        setOriginalPic(m_myPPictureClass->PPgetfitPreview(w, h, page(), zoom(), maxOriginal(), force));
        openWantedElsewhere([this, force] { LoadReload(force); });
        setUsesmall(m_myPPictureClass->usesmall());
        m_idc = m_myPPictureClass->idc();
        m_hasIdc = true;
        LoadsyncMeasurements();
        setWidth(width());
        setHeight(height());
        // A zoom that belonged to the small preview does not suit the new picture, so it is worked
        // out anew; otherwise the zoom stays and the bars are brought up to date.
        if (wasSmall) {
            ZoomToOrFit();
        } else {
            redraw();
            setScroller();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.LoadReload"));
    }
}

void TembryScrollCanvas2::openWantedElsewhere(std::function<void()> again)
{
    // Meanwhile the view shows what the holder had; the answer comes to this view only, while
    // it still shows that holder.
    if (!m_myPPictureClass)
        return;
    // Held weakly, so a waiting request does not keep a holder alive that the view has dropped.
    const std::weak_ptr<PPictureClass> holder = m_myPPictureClass;
    m_myPPictureClass->openWantedElsewhere(this, [view = QPointer<TembryScrollCanvas2>(this), holder,
                                                again = std::move(again)] {
        // The callbacks passed in capture a bare this, so they may run only once the QPointer
        // shows that the view still exists.
        if (view && view->m_myPPictureClass && view->m_myPPictureClass == holder.lock())
            again();
    });
}

void TembryScrollCanvas2::checkPictureSize()
{
    LoadReload(true);
}

void TembryScrollCanvas2::StartCheckTimer()
{
    // Replacing the pending timer drops it, so only the last of a series of steps reloads.
    auto timer = std::make_unique<TembryScrollCanvasTimer>(this);
    timer->setPeriod(800);
    timer->setMode(Timer::ModeSingle);
    m_checktimer = std::move(timer);
}

void TembryScrollCanvas2::LoadsyncMeasurements()
{
    if (m_hasIdc) {
        setOpw(m_idc.width);
        setOph(m_idc.height);
        setOphres(m_idc.hres);
        setOpvres(m_idc.vres);
        setPagecount(m_idc.frames);
        // When a side is unknown, both are taken from the loaded picture, so the proportions fit
        // together. Left at 0, they would make LoadReload ask for 1 x 1.
        if ((m_idc.width == 0 || m_idc.height == 0) && m_originalPic) {
            setOpw(m_originalPic->width());
            setOph(m_originalPic->height());
        }
    }
    syncResolutions();
}

// Empties the view but leaves the holder and the page number alone; LoadImageFromPictureClass sets
// both right after.
void TembryScrollCanvas2::NilMe()
{
    m_ZoomCache.assign(static_cast<size_t>(std::max(zoomstepcount(), 0)) + 1, nullptr);
    setZoomvalue(1);
    setOldzoomvalue(1);
    setOpw(0);
    setOph(0);
    setOphres(0);
    setOpvres(0);
    setOriginalPic(nullptr);
    m_hasIdc = false;
    setRectw(0);
    setRecth(0);
    setMoverect(0);
    setDrawRect(false);
    setPagecount(0);
    setIsexifPreview(false);
    zoomsetdiff();
    ZoomModeSet(0);
    setNoZoom(false);
    m_CacheP.reset();
    setIsicon(false);
    setNocopy(false);
    setUsesmall(false);
    setScrollervisible(false);
    if (hasPreviewbutton())
        setPreviewButton_show(true);
}

void TembryScrollCanvas2::CacheEmpty()
{
    m_CacheP.reset();
}

void TembryScrollCanvas2::ToNext()
{
    // Pages count from 1: on page 3 of 3 it beeps, and so does page 1 while the page count is
    // still 0.
    if (page() < pagecount()) {
        CacheEmpty();
        setPage(page() + 1);
        LoadReload(true);
    } else {
        beep();
    }
}

void TembryScrollCanvas2::toprev()
{
    if (page() > 1) {
        CacheEmpty();
        setPage(page() - 1);
        LoadReload(true);
    } else {
        beep();
    }
}

void TembryScrollCanvas2::ToStart()
{
    if (page() == 1) {
        beep();
        return;
    }
    CacheEmpty();
    setPage(1);
    LoadReload(true);
}

void TembryScrollCanvas2::ToEnd()
{
    if (page() == pagecount()) {
        beep();
        return;
    }
    CacheEmpty();
    setPage(pagecount());
    LoadReload(true);
}

void TembryScrollCanvas2::ToPage(int n)
{
    // The lower limit comes last, because the page count may be 0: of 5 pages, 9 gives 5 and -2
    // gives 1, and with no pages the result is 1.
    setPage(std::min(n, pagecount()));
    if (page() <= 0)
        setPage(1);
    LoadReload(true);
}

void TembryScrollCanvas2::CreatePreview()
{
    if (createPreviewHook)
        createPreviewHook();
}

void TembryScrollCanvas2::setNoUpdate(bool on)
{
    // The model's flag makes redraw() and draw() return early, while setUpdatesEnabled stops the
    // paint events Qt sends on its own. Switching updates back on makes Qt schedule a repaint by
    // itself.
    ZoomModel::setNoUpdate(on);
    setUpdatesEnabled(!on);
}
