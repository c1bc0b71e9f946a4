/*
 * Runs the separate comment window: one comment field, a scroll bar over its right edge and a drag
 * helper on the text. Opening goes through Mopen, which colours the window, places it from the
 * stored frame and takes the focus away. Each resize lays out field and bar again and, once the
 * window is open, stores the size in Masse. The bar drives the field through
 * ScrollBar1_ValueChanged.
 */
#include "infolist/list4.h"

#include "controls/CommentClass.h"
#include "controls/EditfieldDragHelper.h"
#include "controls/StripDrag.h"
#include "foundation/Exc.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"

#include <QFontMetrics>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <exception>

namespace {

QPointer<list4>& theCommentWindow()
{
    // Turns null when the window is deleted, so neither instance() nor existing() hands out a dead
    // pointer.
    static QPointer<list4> window;
    return window;
}

}

list4::list4()
    : AreaWindow(QStringLiteral("Comment"), QSize(196, 110), {QSize(120, 60), QSize(600, 600), QSize(128, 128)},
                 {&Masse::ew4x, &Masse::ew4y, &Masse::ew4w, &Masse::ew4h})
{
    m_clipT = new CommentClass(CommentClass::Place::CommentWindow, this);
    m_clipT->setObjectName(QStringLiteral("clipT"));
    m_clipT->onMouseDown = [this](int, int) {
        WindowModul::focusOnClick(this);
        return false;
    };
    m_ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    m_ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    // The bar's values are lines, so it reaches 100 lines down at most and a page step is 20
    // lines.
    m_ScrollBar1->setRange(0, 100);
    m_ScrollBar1->setSingleStep(1);
    m_ScrollBar1->setPageStep(20);
    m_ScrollBar1->setValue(0);
    connect(m_ScrollBar1, &QScrollBar::valueChanged, this, [this](int value) { ScrollBar1_ValueChanged(value); });
    if (QTextEdit* editor = m_clipT->textEdit()) {
        // A QTextEdit gets its mouse events on the viewport, so the helper is attached there.
        // Without an editor m_dragC stays null and no drag can start.
        m_dragC = new EditfieldDragHelper(editor->viewport());
        m_dragC->setObjectName(QStringLiteral("dragC"));
        connect(m_dragC, &EditfieldDragHelper::MouseDrag, this, [this] { dragC_MouseDrag(); });
    }
    // Field and bar get their places at once, without waiting for the first resize.
    resized();
}

list4::~list4() = default;

list4* list4::instance()
{
    QPointer<list4>& window = theCommentWindow();
    if (!window || window->isClosed()) {
        window = new list4();
        window->openWindow();
    }
    return window;
}

list4* list4::existing()
{
    // Makes nothing; a closed window counts as none.
    const QPointer<list4>& window = theCommentWindow();
    return window && !window->isClosed() ? window.data() : nullptr;
}

void list4::opened()
{
    Mopen();
}

void list4::Mopen()
{
    try {
        QPalette colours = palette();
        // One value for all three channels gives a neutral grey.
        colours.setColor(QPalette::Window, QColor(Masse::C_Back, Masse::C_Back, Masse::C_Back));
        setPalette(colours);
        setAutoFillBackground(true);
        placeFromSettings();
        // Shown, the window does not put the user into the comment at once.
        if (QWidget* focus = focusWidget())
            focus->clearFocus();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list4.Mopen"));
    }
}

void list4::resized()
{
    // The field reaches a pixel past the left, top and right edges; the bar lies over its edge.
    if (m_clipT)
        m_clipT->setGeometry(-1, -1, width() + 1, std::max(height() - kBottomStrip + 1, 0));
    // In a window of 196 by 110 the field is 98 high and ends where the strip of 13 begins. The
    // bar stands at x 186 and is 100 high, so it ends two pixels below the field and one pixel
    // past the right edge.
    if (m_ScrollBar1)
        m_ScrollBar1->setGeometry(width() - kScrollBarWidth + 1, -1, kScrollBarWidth, std::max(height() - kBottomStrip + 3, 0));
    // Sizes from before the opening are not stored; they would replace the frame that Mopen is
    // about to place the window from.
    if (isOpened()) {
        Masse::ew4h = height();
        Masse::ew4w = width();
    }
}

void list4::ScrollBar1_ValueChanged(int value)
{
    try {
        // The bar counts lines; the field scrolls by pixels.
        if (m_clipT && m_clipT->textEdit())
            m_clipT->setScrollPosition(value * QFontMetrics(m_clipT->textEdit()->font()).lineSpacing());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list4.ScrollBar1.ValueChanged"));
    }
}

void list4::dragC_MouseDrag()
{
    StripDrag::start(this, m_clipT, false, m_gtext, m_stripDragging);
}

void list4::MouseExit()
{
    WindowModul::MWunfocus();
}
