#include "preview/TembryScrollCanvas2.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "platform/SystemBeep.h"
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

TembryScrollCanvasTimer::TembryScrollCanvasTimer(QObject* parent)
    : Timer(parent)
{
}

void TembryScrollCanvasTimer::action()
{
    if (SSC)
        SSC->checkPictureSize();
}

TembryScrollCanvas2::TembryScrollCanvas2(QWidget* parent)
    : QWidget(parent)
{
    ZoomCache.resize(21);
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
        if (!iiw.isNull())
            iwin_close();
    });
}

TembryScrollCanvas2::~TembryScrollCanvas2() = default;

void TembryScrollCanvas2::Open()
{
    try {
        bgcolor = QColor(100, 100, 100);
        scrollbarwidthbottom = 15;
        scrollbarwidthright = 17;
        emit open();
        zoomstepcount = 20;
        rectd = 10;
        MalAbstand = 5.0;
        PinsSat = 0.05;
        hasPreviewbutton = true;
        setZoomsteps();
        // The last companion of each kind in the window wins.
        if (QWidget* host = window()) {
            for (QWidget* control : host->findChildren<QWidget*>()) {
                if (auto* h = qobject_cast<tembryscrollCanvasHs*>(control))
                    sch = h;
                else if (auto* v = qobject_cast<tembryscrollCanvasVs*>(control))
                    scv = v;
                else if (auto* panel = dynamic_cast<ZoomPanelLink*>(control))
                    mcz = panel;
            }
        }
        pagecount = 0;
        if (scv)
            scv->resize(scrollbarwidthright - 1, scv->height());
        if (sch)
            sch->resize(sch->width(), scrollbarwidthbottom);
        if (mcz)
            mcz->panelWidget()->resize(mcz->panelWidget()->width(), scrollbarwidthbottom);
        Zoom100 = 1.0;
        zoomvalue = 1.0;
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
    if (noUpdate)
        return;
    globalrunning::ccc(QStringLiteral("===============================csrollcanvas refresh"));
    update();
    // The read-out follows what is drawn.
    if (mcz)
        mcz->redraw();
}

void TembryScrollCanvas2::refreshErasing()
{
    if (noUpdate)
        return;
    repaint();
}

void TembryScrollCanvas2::draw(QPainter& g)
{
    try {
        if (!isVisible() || noUpdate)
            return;
        Width = width();
        Height = height();
        // What the picture leaves uncovered is cleared first.
        g.fillRect(rect(), palette().window());
        if (!originalPic) {
            g.setPen(QColor(100, 100, 100));
            g.drawText(QRect(30, 0, std::max(Width - 30, 1), std::max(Height, 1)),
                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("No preview available"));
            return;
        }
        const int a = originalPic->width();
        const int b = originalPic->height();
        const int dw = displayedWidth();
        const int dh = displayedHeight();
        const int x = drawX();
        const int y = drawY();
        const bool useCache = zoomvalue < 1 && (a > 128 || b > 128);
        if (!useCache) {
            CacheP.reset();
        } else if (!CacheP || CacheP->width() != dw || CacheP->height() != dh) {
            CacheP = std::make_shared<Picture>(
                originalPic->pixels().scaled(dw, dh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        if (useCache && CacheP)
            g.drawImage(QPoint(x, y), CacheP->pixels());
        else
            g.drawImage(QRect(x, y, dw, dh), originalPic->pixels());
        if (PreviewButton_show) {
            drawmask(g, PreviewButton_MO, PreviewButton_MD);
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
        emit paint(g);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.Paint"));
    }
}

void TembryScrollCanvas2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The zoom works in the canvas's current size, whoever changed it.
    Width = width();
    Height = height();
}

QImage TembryScrollCanvas2::shownPicture() const
{
    return originalPic ? originalPic->pixels() : QImage();
}

// Scrolling and placement.

void TembryScrollCanvas2::setScroller()
{
    try {
        globalrunning::ccc(QStringLiteral("setscroller•••• ") + QString::number(zoomvalue));
        if (sch)
            sch->block = true;
        if (scv)
            scv->block = true;
        Width = width();
        Height = height();
        const int barWidth = scv ? scv->width() : scrollbarwidthright - 1;
        const int barHeight = sch ? sch->height() : scrollbarwidthbottom;
        const ZoomScrollNumbers n = setScrollerNumbers(barWidth, barHeight);
        if (Width != width() || Height != height())
            QWidget::resize(std::max(Width, 1), std::max(Height, 1));
        if (n.visible) {
            if (sch) {
                sch->setMaximum(n.hMaximum);
                sch->setSingleStep(n.hLineStep);
                sch->setPageStep(n.hPageStep);
                const int panel = HasZoomViewer && mcz ? mcz->visiblewidth() : 0;
                sch->setGeometry(x() + panel, y() + Height, std::max(Width - panel, 1), sch->height());
                sch->setValue(n.hValue);
            }
            if (scv) {
                scv->setMaximum(n.vMaximum);
                scv->setSingleStep(n.vLineStep);
                scv->setPageStep(n.vPageStep);
                scv->setGeometry(x() + Width + 1, y(), scv->width(), std::max(Height, 1));
                scv->setValue(n.vValue);
            }
            if (isVisible()) {
                if (sch)
                    sch->show();
                if (scv)
                    scv->show();
            }
        } else {
            if (sch) {
                sch->hide();
                sch->setMaximum(0);
                sch->setValue(0);
            }
            if (scv)
                scv->hide();
        }
        if (sch)
            sch->block = false;
        if (scv)
            scv->block = false;
        if (mcz)
            mcz->setwidth(Scrollervisible ? mcz->visiblewidth() : Width);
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
        if (mcz)
            mcz->setDONTREDRAW(true);
        Width = width();
        Height = height();
        if (isVisible()) {
            if (myPPictureClass) {
                if (myPPictureClass->originalWasLoaded()) {
                    LoadReload(true);
                } else {
                    setOriginalPic(myPPictureClass->PPgetfitPreview(Width, Height, page, 0, maxOriginal(), false));
                    openWantedElsewhere([this] { resize(); });
                }
            }
            if (ZoomMode == 0)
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
    if (!mcz)
        return;
    mcz->panelWidget()->move(x(), y() + height());
    mcz->setDONTREDRAW(false);
    mcz->redraw();
}

void TembryScrollCanvas2::scrollH(int dx)
{
    px += dx;
    redraw();
}

void TembryScrollCanvas2::scrollV(int dy)
{
    py += dy;
    redraw();
}

void TembryScrollCanvas2::show()
{
    setvisible(true);
}

void TembryScrollCanvas2::hide()
{
    setvisible(false);
}

void TembryScrollCanvas2::setvisible(bool v)
{
    if (Scrollervisible) {
        if (sch)
            sch->setVisible(v);
        if (scv)
            scv->setVisible(v);
    }
    if (mcz)
        mcz->setvisible(v);
    if (isVisible() != v)
        setVisible(v);
}

void TembryScrollCanvas2::pos(int x, int y, int w, int h)
{
    setGeometry(x, y, std::max(w - 16, 1), std::max(h - 16, 1));
}

void TembryScrollCanvas2::setwidth(int w)
{
    QWidget::resize(std::max(Scrollervisible ? w - scrollbarwidthright : w, 1), height());
}

void TembryScrollCanvas2::setheight(int h)
{
    try {
        QWidget::resize(width(), std::max(h - scrollbarwidthbottom, 1));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.setheight"));
    }
}

int TembryScrollCanvas2::getwidth() const
{
    return Scrollervisible ? width() + scrollbarwidthright : width();
}

int TembryScrollCanvas2::getheight() const
{
    return height() + scrollbarwidthbottom;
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
    if (usesmall || isicon) {
        LoadReload(true);
        return false;
    }
    return true;
}

void TembryScrollCanvas2::zoomFromMenu(double code)
{
    Width = width();
    Height = height();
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
    if (!mcz)
        return;
    ZoomPanelState state;
    state.mode = mode;
    state.modewarner = modewarner;
    state.imagecount = page;
    state.totalcount = pagecount;
    state.usebgcolor = usebgcolor;
    state.forecolor = forecolor;
    state.EnableZoom = !NoZoom;
    state.EnablePage = !NoZoom;
    state.EnableInfo = !NoZoom;
    state.ismovie = ismovie;
    state.originalloaded = myPPictureClass && myPPictureClass->originalWasLoaded();
    state.Zoomvalue = panelZoomvalue();
    mcz->takeZoomState(state);
    mcz->redraw();
}

void TembryScrollCanvas2::beep()
{
    SystemBeep::current().beep();
}

// Loading, pages and reloads.

void TembryScrollCanvas2::setOriginalPic(PictureRef picture)
{
    originalPic = std::move(picture);
    picSize = originalPic ? originalPic->size() : QSize();
    CacheP.reset();
}

void TembryScrollCanvas2::LoadImageFromPictureClass(std::shared_ptr<PPictureClass> holder, int zoomMode)
{
    try {
        zoom = zoomMode;
        NilMe();
        myPPictureClass = holder;
        if (!holder)
            return;
        page = 1;
        Width = width();
        Height = height();
        const int maxOrig = LoadOriginalIfNeeded ? -99 : maxOriginal();
        setOriginalPic(holder->PPgetfitPreview(Width, Height, page, zoom, maxOrig, false));
        openWantedElsewhere([this, zoomMode] { LoadImageFromPictureClass(myPPictureClass, zoomMode); });
        usesmall = holder->usesmall;
        isexifPreview = holder->isexifPreview;
        ismovie = holder->gismovie;
        isicon = holder->gisicon;
        if (ismovie || isicon) {
            NoZoom = true;
            nocopy = true;
        }
        idc = holder->idc;
        hasIdc = true;
        LoadsyncMeasurements();
        ZoomToOrFit();
        // An open Magnifier shows the new picture's measurements at once.
        if (!iiw.isNull())
            iwin_Update(true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryScrollCanvas2.LoadImageFromPictureClass"));
    }
}

void TembryScrollCanvas2::LoadGlobal(int zoomMode)
{
    zoom = zoomMode;
    LoadImageFromPictureClass(myPPictureClass, zoom);
}

void TembryScrollCanvas2::LoadReload(bool force)
{
    try {
        if (!myPPictureClass)
            return;
        const bool wasSmall = usesmall;
        zoomsetdiff();
        isexifPreview = false;
        usesmall = false;
        int w = width();
        int h = height();
        if (!wasSmall) {
            w = std::max(toInt(opw * zoomvalue), 1);
            h = std::max(toInt(oph * zoomvalue), 1);
        }
        setOriginalPic(myPPictureClass->PPgetfitPreview(w, h, page, zoom, maxOriginal(), force));
        openWantedElsewhere([this, force] { LoadReload(force); });
        usesmall = myPPictureClass->usesmall;
        idc = myPPictureClass->idc;
        hasIdc = true;
        LoadsyncMeasurements();
        Width = width();
        Height = height();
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
    if (!myPPictureClass)
        return;
    const std::weak_ptr<PPictureClass> holder = myPPictureClass;
    myPPictureClass->openWantedElsewhere(this, [view = QPointer<TembryScrollCanvas2>(this), holder,
                                                again = std::move(again)] {
        if (view && view->myPPictureClass && view->myPPictureClass == holder.lock())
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
    auto timer = std::make_unique<TembryScrollCanvasTimer>();
    timer->SSC = this;
    timer->setPeriod(800);
    timer->setMode(Timer::ModeSingle);
    checktimer = std::move(timer);
}

void TembryScrollCanvas2::LoadsyncMeasurements()
{
    if (hasIdc) {
        opw = idc.width;
        oph = idc.height;
        ophres = idc.hres;
        opvres = idc.vres;
        pagecount = idc.frames;
        if ((idc.width == 0 || idc.height == 0) && originalPic) {
            opw = originalPic->width();
            oph = originalPic->height();
        }
    }
    syncResolutions();
}

void TembryScrollCanvas2::NilMe()
{
    ZoomCache.assign(static_cast<size_t>(std::max(zoomstepcount, 0)) + 1, nullptr);
    oldzoomvalue = zoomvalue = 1;
    opw = oph = ophres = opvres = 0;
    setOriginalPic(nullptr);
    hasIdc = false;
    Rectw = Recth = moverect = 0;
    drawRect = false;
    pagecount = 0;
    isexifPreview = false;
    zoomsetdiff();
    ZoomModeSet(0);
    NoZoom = false;
    CacheP.reset();
    isicon = nocopy = usesmall = Scrollervisible = false;
    if (hasPreviewbutton)
        PreviewButton_show = true;
}

void TembryScrollCanvas2::CacheEmpty()
{
    CacheP.reset();
}

void TembryScrollCanvas2::ToNext()
{
    if (page < pagecount) {
        CacheEmpty();
        ++page;
        LoadReload(true);
    } else {
        beep();
    }
}

void TembryScrollCanvas2::toprev()
{
    if (page > 1) {
        CacheEmpty();
        --page;
        LoadReload(true);
    } else {
        beep();
    }
}

void TembryScrollCanvas2::ToStart()
{
    if (page == 1) {
        beep();
        return;
    }
    CacheEmpty();
    page = 1;
    LoadReload(true);
}

void TembryScrollCanvas2::ToEnd()
{
    if (page == pagecount) {
        beep();
        return;
    }
    CacheEmpty();
    page = pagecount;
    LoadReload(true);
}

void TembryScrollCanvas2::ToPage(int n)
{
    page = std::min(n, pagecount);
    if (page <= 0)
        page = 1;
    LoadReload(true);
}

void TembryScrollCanvas2::CreatePreview()
{
    if (createPreviewHook)
        createPreviewHook();
}

void TembryScrollCanvas2::setNoUpdate(bool on)
{
    noUpdate = on;
    setUpdatesEnabled(!on);
}
