#include "platform/ControlFonts.h"
#include "preview/MPClass.h"
#include "preview/PreviewWindow.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/TembryScrollCanvas2Editfield.h"
#include "preview/tembryScrollCanvas2Zoom.h"
#include "preview/tembryscrollCanvasBars.h"
#include "windows/WINtitle.h"

#include <QPalette>

namespace {

// A view whose subsystem lies above this floor: a named, empty widget until it is built.
QWidget* emptyView(PreviewWindow& window, const char* name, QRect frame)
{
    auto* view = new QWidget(&window);
    view->setObjectName(QLatin1String(name));
    view->setGeometry(frame);
    view->setVisible(false);
    return view;
}

}

void buildPreviewWindowControls(PreviewWindow& window)
{
    const int w = window.width();
    const int h = window.height();
    window.titlecanvas = new WINtitle(&window);
    window.titlecanvas->setObjectName(QStringLiteral("titlecanvas"));
    window.EditT = emptyView(window, "EditT", QRect(1, 34, w - 1, h - 50));
    window.WASTEr = emptyView(window, "WASTEr", QRect(1, 36, w - 1, h - 51));
    window.Tbar = emptyView(window, "Tbar", QRect(0, 16, w, 18));
    window.dragC = emptyView(window, "dragC", QRect(0, 34, w - 1, h - 50));
    window.Hexh = emptyView(window, "Hexh", QRect(0, 16, w, 67));
    window.HexEdit = emptyView(window, "HexEdit", QRect(0, 83, w - 15, h - 93));
    window.HexScroll = emptyView(window, "HexScroll", QRect(w - 15, 83, 15, h - 93));

    auto* c1 = new TembryScrollCanvas2(&window);
    window.c1 = c1;
    c1->setObjectName(QStringLiteral("c1"));
    c1->setGeometry(0, 16, w, h - 16);
    c1->hide();
    window.hs = new tembryscrollCanvasHs(&window);
    window.hs->setObjectName(QStringLiteral("tembryscrollCanvasHs1"));
    window.hs->hide();
    window.vs = new tembryscrollCanvasVs(&window);
    window.vs->setObjectName(QStringLiteral("tembryscrollCanvasVs1"));
    window.vs->hide();
    // The preview windows pan and zoom as the main window does.
    QObject::connect(c1, &TembryScrollCanvas2::open, &window, [c1] {
        c1->HasZoomViewer = true;
        c1->CanMoveImagewithoutSpace = true;
    });
    c1->Open();
    window.mp = new TembryMovieCanvas(&window);
    window.mp->setObjectName(QStringLiteral("mp"));
    window.mp->setGeometry(0, 16, w, h - 16);
    window.mp->setVisible(false);
    window.mpp = new MPClass(&window);
    window.mpp->setObjectName(QStringLiteral("mpp"));
    window.mpp->setVisible(false);
    // The picture view's zoom panel and its entry field; the view places the panel.
    window.c1zoom = new tembryScrollCanvas2Zoom(&window);
    window.c1zoom->setObjectName(QStringLiteral("c1zoom"));
    window.c1zoom->setGeometry(468, 244, 94, 20);
    window.c1zoom->setVisible(false);
    auto* field = new TembryScrollCanvas2Editfield(&window);
    window.TembryScrollCanvas2Editfield1 = field;
    field->setObjectName(QStringLiteral("TembryScrollCanvas2Editfield1"));
    field->setGeometry(505, 271, 77, 11);
    ControlFonts::setTextFont(field, QStringLiteral("System"));
    ControlFonts::setTextSize(field, 10);
    QPalette fieldColours = field->palette();
    fieldColours.setColor(QPalette::Base, Qt::white);
    field->setPalette(fieldColours);
    field->setVisible(false);
}
