/*
 * Fills a new preview window with its controls and connects those that act on the window itself.
 * buildPreviewWindowControls() has the control table built for the window's kind, hands the
 * controls over through the window's setters and opens the picture view last. A drag on the strip
 * then runs through dragC_MouseDrag(), which checks the modifier keys and the front application,
 * records the text and calls the replaceable startDrag. The text ends up in the window's gtext,
 * which the next attempt overwrites or empties.
 */
#include "controls/EditfieldDragHelper.h"
#include "controls/TexteditClass.h"
#include "foundation/Exc.h"
#include "desktop/FrontApplication.h"
#include "preview/MPClass.h"
#include "preview/PreviewWindow.h"
#include "preview/PreviewWindowArrays.h"
#include "preview/PreviewWindowControls.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/TembryScrollCanvas2Editfield.h"
#include "preview/tembryScrollCanvas2Zoom.h"
#include "preview/tembryscrollCanvasBars.h"
#include "settings/Masse.h"
#include "windows/WINResizer.h"
#include "windows/WINtitle.h"
#include "windows/WinAbdecker.h"

#include <QDrag>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <exception>

namespace {

// The creator code of the one front application the text drag-out serves.
const QString kDragOutCreator = QStringLiteral("XPR3");

// The plain-text view's selection, or its whole text when nothing is selected.
QString dragText(const QWidget* field)
{
    // The plain-text view can be one of several editor classes, so each is tried in turn; another
    // class or a null field gives an empty text.
    if (const auto* edit = qobject_cast<const TexteditClass*>(field))
        return edit->SelText().isEmpty() ? edit->Text() : edit->SelText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(field)) {
        const QString selected = edit->textCursor().selectedText();
        return selected.isEmpty() ? edit->toPlainText() : selected;
    }
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(field)) {
        const QString selected = edit->textCursor().selectedText();
        return selected.isEmpty() ? edit->toPlainText() : selected;
    }
    return {};
}

}

namespace PreviewWindowControls {

// The drag of the strip over the plain-text view; its outline is the strip's rectangle, and it
// carries nothing.
std::function<void(QWidget* strip, QRect outline)> startDrag = [](QWidget* strip, QRect outline) {
    auto* drag = new QDrag(strip);
    // QDrag does not start without a mime data object, so an empty one is set; the drag takes
    // ownership of it.
    drag->setMimeData(new QMimeData);
    // At least 1 by 1 pixel, since an empty outline would give a null pixmap: 359 by 0 becomes 359
    // by 1.
    QPixmap frame(outline.size().expandedTo(QSize(1, 1)));
    frame.fill(Qt::transparent);
    drag->setPixmap(frame);
    // Returns only when the drag has ended, so the caller has to record its text beforehand.
    drag->exec(Qt::CopyAction);
};

void dragC_MouseDrag(QWidget* strip, const QWidget* textView, EditfieldDragHelper& helper, QString& gtext)
{
    try {
        // Cleared before the checks, so a refused drag leaves no text of an earlier one behind.
        gtext.clear();
        if (!Masse::Modkey())
            return;
        if (FrontApplication::current().creatorCode() != kDragOutCreator)
            return;
        helper.setGdragtype(2);
        // A hidden or missing text view leaves gtext empty, but the drag below still starts.
        if (textView && textView->isVisible())
            gtext = dragText(textView);
        if (startDrag && strip)
            startDrag(strip, strip->geometry());
    } catch (...) {
        // This runs in a signal handler, and Qt does not support exceptions passing through signal
        // delivery, so they end here.
        Exc::MR(std::current_exception(), QStringLiteral("PreviewWindow.dragC_MouseDrag"));
    }
}

}

void buildPreviewWindowControls(PreviewWindow& window)
{
    using namespace PreviewWindowControls;
    // The title has to be set before this call; any title but the exact "Quick Preview" builds the
    // torn-off window's set.
    const Kind kind = window.windowTitle() == QLatin1String("Quick Preview") ? Kind::QuickPreview : Kind::PreviewWindow;
    const ControlSet set = build(&window, kind);

    // as() gives nullptr when a control is of another class, such as an empty widget made in its
    // place, so users of these members have to test them.
    window.setTitlecanvas(set.as<WINtitle>(QStringLiteral("titlecanvas")));
    window.setC1(set.as<TembryScrollCanvas2>(QStringLiteral("c1")));
    window.setHs(set.as<tembryscrollCanvasHs>(QStringLiteral("tembryscrollCanvasHs1")));
    window.setVs(set.as<tembryscrollCanvasVs>(QStringLiteral("tembryscrollCanvasVs1")));
    window.setC1zoom(set.as<tembryScrollCanvas2Zoom>(QStringLiteral("c1zoom")));
    window.setTembryScrollCanvas2Editfield1(set.as<TembryScrollCanvas2Editfield>(QStringLiteral("TembryScrollCanvas2Editfield1")));
    window.setMp(set.as<TembryMovieCanvas>(QStringLiteral("mp")));
    window.setMpp(set.as<MPClass>(QStringLiteral("mpp")));
    // Taken as plain widgets with find(), so an empty disabled widget is accepted here too.
    window.setEditT(set.find(QStringLiteral("EditT")));
    window.setWASTEr(set.find(QStringLiteral("WASTEr")));
    window.setHiddenfield(set.as<QTextEdit>(QStringLiteral("hiddenfield")));
    window.setTbar(set.find(QStringLiteral("Tbar")));
    window.setDragC(set.find(QStringLiteral("dragC")));
    window.setHexh(set.find(QStringLiteral("Hexh")));
    window.setHexEdit(set.find(QStringLiteral("HexEdit")));
    window.setHexScroll(set.find(QStringLiteral("HexScroll")));
    window.setAbdecker(set.as<WinAbdecker>(QStringLiteral("Abdecker")));
    window.setResizer(set.as<WINResizer>(QStringLiteral("resizer")));

    // The header strip holds the window's top.
    if (QWidget* heading = set.find(QStringLiteral("heading"), 2))
        window.setHeading(heading);

    // A press into the picture view brings the window into focus.
    if (window.c1()) {
        QObject::connect(window.c1(), &TembryScrollCanvas2::mousedown, &window, [w = &window](int, int) {
            if (w->titlecanvas())
                w->titlecanvas()->Mmefocus();
        });
        // These windows pan with a plain drag and share the picture's bottom row with the zoom panel.
        QObject::connect(window.c1(), &TembryScrollCanvas2::open, &window, [w = &window] {
            w->c1()->setHasZoomViewer(true);
            w->c1()->setCanMoveImagewithoutSpace(true);
        });
    }

    if (window.dragC()) {
        auto* helper = new EditfieldDragHelper(window.dragC());
        QObject::connect(helper, &EditfieldDragHelper::MouseDrag, &window,
                         [w = &window, helper](int, int) {
                             // gtext() gives only a const reference, so a copy is passed; it
                             // replaces the window's text after the call, also when a refused drag
                             // has emptied it.
                             QString text = w->gtext();
                             dragC_MouseDrag(w->dragC(), w->EditT(), *helper, text);
                             w->setGtext(text);
                         });
    }

    // Every control exists before any opens: the picture view takes its bars and panel now.
    if (window.c1())
        window.c1()->Open();
}
