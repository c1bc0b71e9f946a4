#include "preview/list2.h"

#include "foundation/Exc.h"
#include "platform/ControlFonts.h"
#include "preview/MPClass.h"
#include "preview/Moviemodul.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/tembryscrollCanvasBars.h"
#include "preview/TembryScrollCanvas2Editfield.h"
#include "preview/tembryScrollCanvas2Zoom.h"
#include "settings/Masse.h"
#include "windows/WindowParking.h"

#include <QPalette>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace {

QPointer<list2>& thePreviewWindow()
{
    static QPointer<list2> window;
    return window;
}

}

list2::list2()
    : AreaWindow(QStringLiteral("Preview"), QSize(359, 238), {QSize(128, 128), QSize(1600, 1200), QSize(360, 280)},
                 {&Masse::ew2x, &Masse::ew2y, &Masse::ew2w, &Masse::ew2h})
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    c1 = new TembryScrollCanvas2(this);
    c1->setObjectName(QStringLiteral("c1"));
    c1->setGeometry(0, 16, width(), height() - 16);
    c1->hide();
    hs = new tembryscrollCanvasHs(this);
    hs->setObjectName(QStringLiteral("tembryscrollCanvasHs1"));
    hs->hide();
    vs = new tembryscrollCanvasVs(this);
    vs->setObjectName(QStringLiteral("tembryscrollCanvasVs1"));
    vs->hide();
    // The window that holds it pans and zooms as the main window does.
    connect(c1, &TembryScrollCanvas2::open, this, [this] {
        c1->HasZoomViewer = true;
        c1->CanMoveImagewithoutSpace = true;
    });
    c1->Open();
    mp = new TembryMovieCanvas(this);
    mp->setObjectName(QStringLiteral("mp"));
    mp->setGeometry(0, 16, width(), height() - 16);
    mp->setVisible(false);
    mpp = new MPClass(this);
    mpp->setObjectName(QStringLiteral("mpp"));
    mpp->setVisible(false);
    // The picture view's zoom panel and its entry field; the view places the panel.
    c1zoom = new tembryScrollCanvas2Zoom(this);
    c1zoom->setObjectName(QStringLiteral("c1zoom"));
    c1zoom->setGeometry(468, 244, 94, 20);
    c1zoom->setVisible(false);
    TembryScrollCanvas2Editfield1 = new TembryScrollCanvas2Editfield(this);
    TembryScrollCanvas2Editfield1->setObjectName(QStringLiteral("TembryScrollCanvas2Editfield1"));
    TembryScrollCanvas2Editfield1->setGeometry(505, 271, 77, 11);
    ControlFonts::setTextFont(TembryScrollCanvas2Editfield1, QStringLiteral("System"));
    ControlFonts::setTextSize(TembryScrollCanvas2Editfield1, 10);
    QPalette fieldColours = TembryScrollCanvas2Editfield1->palette();
    fieldColours.setColor(QPalette::Base, Qt::white);
    TembryScrollCanvas2Editfield1->setPalette(fieldColours);
    TembryScrollCanvas2Editfield1->setVisible(false);
}

list2::~list2() = default;

list2* list2::instance()
{
    QPointer<list2>& window = thePreviewWindow();
    if (!window || window->isClosed()) {
        window = new list2();
        window->openWindow();
    }
    return window;
}

list2* list2::existing()
{
    const QPointer<list2>& window = thePreviewWindow();
    return window && !window->isClosed() ? window.data() : nullptr;
}

void list2::opened()
{
    Mopen();
}

void list2::Mopen()
{
    placeFromSettings();
    Mresize();
}

void list2::Mshow()
{
    WindowParking::showWindow(this);
    raise();
    posc();
}

void list2::Mresize()
{
    posc();
}

void list2::resized()
{
    Mresize();
}

void list2::posc()
{
    try {
        if (!c1)
            return;
        const int top = std::max(headingHeight(), 16);
        // The view's outer width counts its vertical bar while that is shown.
        c1->move(0, top);
        c1->setwidth(width());
        c1->setheight(std::max(height() - top - kBottomMargin, 1));
        c1->resize();
        if (mp) {
            mp->setGeometry(0, top, width(), std::max(height() - top, 0));
            if (Moviemodul::EcurrIsMovie)
                mp->calcMp();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list2.posc"));
    }
}
