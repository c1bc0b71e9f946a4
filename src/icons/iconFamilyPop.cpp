/*
 * Builds the pop-up that shows an item's icon family and puts the chosen member on the clipboard.
 * IconFamilyPopups creates and places the window for a button, fills it from the item and passes
 * on the pointer while the mouse button is held. The window finds the cell under the pointer,
 * frames it and on release copies its picture. A click in a window left open reaches the same
 * copyAndClose through the cell's released signal. Closing tells the button, releases the dialog
 * lock and destroys the window.
 */
#include "icons/iconFamilyPop.h"

#include "controls/StaticText11p.h"
#include "foundation/Exc.h"
#include "icons/IconFamilies.h"
#include "icons/iconcanvas.h"
#include "settings/Masse.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowModul.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>

#include <exception>
#include <optional>

namespace {

using M = IconFamily::Member;

const QString kCopyMessage = QStringLiteral("Copy to Clipboard");

// One row of the table below. The constructor appends the cells in table order and fill pairs
// m_cells[i] with kCells[i], so both must keep the same order and length.
struct Cell {
    const char* name;
    int left;
    int top;
    int size;
    M data;
    // Empty for the cells that show a mask itself: these are drawn opaque, as the grey picture
    // they are.
    std::optional<M> mask;
};

// The cells are two pixels larger than their icons: the thumbnail, then the huge, large and
// small rows in columns of 32-bit data, 8-bit mask, 8-, 4- and 1-bit data and 1-bit mask.
const Cell kCells[] = {
    {"T128", 3, 20, 130, M::Thumbnail32BitData, M::Thumbnail8BitMask},
    {"Thumbnail8BitMask", 139, 20, 130, M::Thumbnail8BitMask, std::nullopt},
    {"T64", 281, 20, 50, M::Huge32BitData, M::Huge8BitMask},
    {"Huge8BitMask", 337, 20, 50, M::Huge8BitMask, std::nullopt},
    {"T64_8", 399, 20, 50, M::Huge8BitData, M::Huge1BitMask},
    {"T64_4", 455, 20, 50, M::Huge4BitData, M::Huge1BitMask},
    {"T64_1", 511, 20, 50, M::Huge1BitData, M::Huge1BitMask},
    {"Huge1bitMask", 567, 20, 50, M::Huge1BitMask, std::nullopt},
    {"T32", 281, 73, 34, M::Large32BitData, M::Large8BitMask},
    {"Large8BitMask", 337, 73, 34, M::Large8BitMask, std::nullopt},
    {"T32_8", 399, 73, 34, M::Large8BitData, M::Large8BitMask},   // else the 1-bit mask
    {"T32_4", 455, 73, 34, M::Large4BitData, M::Large1BitMask},
    {"T32_1", 511, 73, 34, M::Large1BitData, M::Large1BitMask},
    {"Large1bitMask", 567, 73, 34, M::Large1BitMask, std::nullopt},
    {"T16", 281, 110, 18, M::Small32BitData, M::Small8BitMask},
    {"Small8BitMask", 337, 110, 18, M::Small8BitMask, std::nullopt},
    {"T16_8", 399, 110, 18, M::Small8BitData, M::Small1BitMask},
    {"T16_4", 455, 110, 18, M::Small4BitData, M::Small1BitMask},
    {"T16_1", 511, 110, 18, M::Small1BitData, M::Small1BitMask},
    {"Small1bitMask", 567, 110, 18, M::Small1BitMask, std::nullopt},
};

const struct {
    const char* text;
    int left;
    int top;
} kLabels[] = {
    {"32 bit", 281, 2}, {"8 bit mask", 337, 2}, {"8 bit", 400, 2}, {"4 bit", 456, 2},
    {"1 bit", 510, 2},  {"1 bit mask", 567, 2}, {"32 bit", 3, 3},  {"8 bit mask", 139, 3},
};

}

iconFamilyPop::iconFamilyPop(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Icon family popup"));
    resize(625, 157);
    setMinimumSize(100, 100);
    setMaximumSize(700, 400);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(242, 242, 242));
    setPalette(colours);
    setAutoFillBackground(true);
    // The captions take the caption size as they open: in the window's own font "8 bit mask"
    // ran into "8 bit" and "1 bit mask" past the window's edge.
    for (const auto& label : kLabels) {
        auto* text = new StaticText11p(this);
        text->setText(QString::fromLatin1(label.text));
        text->setGeometry(label.left, label.top, 80, 16);
    }
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("messageST"));
    m_message->setGeometry(281, 135, 320, 20);
    for (const Cell& c : kCells) {
        auto* cell = new iconcanvas(QString::fromLatin1(c.name), this);
        cell->setGeometry(c.left, c.top, c.size, c.size);
        // Two ways lead to the same message and copy: these signals serve the pointer moving
        // freely over the cells, while update and up serve a drag that began on the button.
        connect(cell, &iconcanvas::message, this, [this](bool on) { m_message->setText(on ? kCopyMessage : QString()); });
        connect(cell, &iconcanvas::released, this, [this](const QImage& copy) { copyAndClose(copy); });
        m_cells.append(cell);
    }
    WindowModul::setTransparency(this, Masse::ETranslist);
}

iconFamilyPop::~iconFamilyPop() = default;

iconcanvas* iconFamilyPop::cell(const QString& name) const
{
    // Names are compared exactly, case included: "Huge1bitMask" is found, "Huge1BitMask" is not.
    for (iconcanvas* c : m_cells)
        if (c->objectName() == name)
            return c;
    return nullptr;
}

QString iconFamilyPop::message() const
{
    return m_message->text();
}

void iconFamilyPop::fill(const IconFamily& family)
{
    try {
        // The cells stay as they are for an invalid family, and the window can still be shown.
        if (!family.isValid())
            return;
        for (qsizetype i = 0; i < m_cells.size(); ++i) {
            const Cell& c = kCells[i];
            QImage mask = c.mask ? family.member(*c.mask) : QImage();
            // The 8-bit large member of a classic family without 8-bit mask has its 1-bit one.
            if (c.data == M::Large8BitData && mask.isNull())
                mask = family.member(M::Large1BitMask);
            // A member the family lacks comes as a null picture, which the cell ignores. Filling a
            // used window again would therefore leave old pictures standing; a new window is made
            // for each showing.
            m_cells[i]->seticon(family.member(c.data), mask);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("iconFamilyPop.fill"));
    }
}

// Called during a drag, when Qt sends the mouse events to the widget that took the press and the
// cells get no enter or leave of their own. This overload hides QWidget::update() within the
// class.
void iconFamilyPop::update(const QPoint& at)
{
    bool any = false;
    for (iconcanvas* c : m_cells) {
        const bool in = c->ismousein(at);
        // Cells away from the pointer are set too, so the frame goes out on the cell just left.
        c->drawframe(in && !c->pic.isNull());
        any = any || in;
    }
    m_message->setText(any ? kCopyMessage : QString());
}

void iconFamilyPop::up(const QPoint& at)
{
    // Stays null when the point is in no cell; copyAndClose then only closes.
    QImage copy;
    for (iconcanvas* c : m_cells) {
        if (c->ismousein(at)) {
            copy = c->mcopy();
            break;
        }
    }
    copyAndClose(copy);
}

void iconFamilyPop::copyAndClose(const QImage& copy)
{
    try {
        // An empty cell leaves the clipboard as it was.
        if (!copy.isNull())
            QGuiApplication::clipboard()->setImage(copy);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("iconFamilyPop.up"));
    }
    // Outside the try, so the window also closes when the clipboard call failed.
    close();
}

bool iconFamilyPop::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && m_closeOnDeactivation)
        close();
    return QWidget::event(event);
}

void iconFamilyPop::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void iconFamilyPop::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Reached by a release on the window beside the cells, which ends the pop-up without a copy; a
    // cell accepts its own releases.
    up(event->position().toPoint());
}

void iconFamilyPop::closeEvent(QCloseEvent* event)
{
    emit closing();
    TBMacWindows::DialogStop(0);
    QWidget::closeEvent(event);
}

// The handler installed until now is remembered before this one takes its place, so that the
// destructor can put it back.
IconFamilyPopups::IconFamilyPopups()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
}

IconFamilyPopups::~IconFamilyPopups()
{
    // close() tells the button, but WA_DeleteOnClose destroys the window only later, from the
    // event loop. Deleting it here keeps it from outliving this object; the QPointer turns null by
    // itself if the window has gone already.
    if (m_window) {
        m_window->close();
        delete m_window.data();
    }
    // Only the handler in force restores its predecessor; otherwise one installed later would be
    // pushed out.
    if (&current() == this)
        install(m_previous);
}

bool IconFamilyPopups::mshowicons(XXIconFam& button, int x, int y, const FolderItem& item)
{
    try {
        // The old window goes first, so its button hears of the closing before a new window takes
        // over m_window.
        close();
        // The button's window opened it: the pop-up stands above that window, floating or not.
        auto* window = new iconFamilyPop(button.window());
        m_window = window;
        window->gbuttonref = &button;
        // The slot holds its own window and not m_window, which may already point to a newer one.
        // Clearing gbuttonref lets the button be told once, even if the window gets a second close
        // event.
        QObject::connect(window, &iconFamilyPop::closing, window, [window] {
            if (window->gbuttonref != nullptr)
                window->gbuttonref->popupClosed();
            window->gbuttonref = nullptr;
        });
        int top = y;
        int left = x;
        int newTop = 0;
        int newLeft = 0;
        window->move(left, top);
        // A zero again means no change: asked for left 600 and given newLeft 450 and newTop 0, the
        // window moves to 450 and keeps its top.
        if (WindowModul::MWplacePopUpWindow(top, left, newTop, newLeft, window)) {
            if (newTop != 0)
                top = newTop;
            if (newLeft != 0)
                left = newLeft;
            window->move(left, top);
        }
        // An item that is missing or yields no family still gets its window, with empty cells, and
        // the result is true.
        IconFamily family;
        if (!item.isNil() && item.Exists() && IconFamilies::shownBy(item, family) == 0)
            window->fill(family);
        WindowModul::MWfocus(window, true);
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("iconFamilyPop.mshowicons"));
        return false;
    }
}

void IconFamilyPopups::update()
{
    // The position comes from the cursor, since the button calls this without one, and is turned
    // into window coordinates as the cells expect.
    if (m_window)
        m_window->update(m_window->mapFromGlobal(QCursor::pos()));
}

void IconFamilyPopups::up()
{
    if (m_window)
        m_window->up(m_window->mapFromGlobal(QCursor::pos()));
}

bool IconFamilyPopups::mouseOver() const
{
    if (!m_window)
        return false;
    const QPoint at = m_window->mapFromGlobal(QCursor::pos());
    // The edge at 0 does not count: in a window 625 by 157, x from 1 to 624 and y from 1 to 156
    // are inside.
    return at.x() > 0 && at.y() > 0 && at.x() < m_window->width() && at.y() < m_window->height();
}

void IconFamilyPopups::stayOpenUntilFocusLost()
{
    if (m_window)
        m_window->closeWhenDeactivated();
}

void IconFamilyPopups::close()
{
    // The button is told through the window's closing.
    if (m_window)
        m_window->close();
}
