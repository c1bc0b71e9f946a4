/*
 * Turns a press and a pointer movement on the button into a drag of the set's files or of one
 * file's content. mousedown() records where the press fell, and mousedrag() waits until the
 * pointer leaves a small zone around it, then picks the kind of drag from the set and the held
 * keys. Both kinds end in runDrag, which takes over the data; dragContent() also shows a note in
 * the window for as long as the drag runs. What cannot be dragged is answered with a beep.
 */
#include "inspector/XXfileDragger.h"

#include "filesystem/FolderitemExt.h"
#include "filesystem/FolderitemExt2.h"
#include "formats/ByteWriter.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/HideShowModul.h"
#include "controls/T2.h"
#include "inspector/ItemSet.h"
#include "inspector/ListDrops.h"
#include "inspector/XZelmoArray.h"
#include "multimedia/SystemBeep.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QLabel>
#include <QMimeData>

#include <algorithm>
#include <exception>

namespace {

constexpr int kNoteWidth = 150;
constexpr int kNoteTextWidth = 145;
constexpr int kNoteTextLeft = 4;
constexpr std::uint16_t kLargestPictureSide = 32767;

QColor noteColour(int type)
{
    switch (type) {
    case 1: return QColor(255, 180, 89);
    case 2: return QColor(163, 220, 255);
    default: return QColor(196, 255, 193);
    }
}

// The range is applied before the narrowing cast: 70000 gives 32767, where a bare cast would wrap
// it to 4464. Negative sizes become 0.
std::uint16_t pictureSide(int pixels)
{
    return std::uint16_t(std::clamp(pixels, 0, int(kLargestPictureSide)));
}

}

XXfileDragger::XXfileDragger(QWidget* parent)
    : TembryButton(parent)
{
    events.mousedown = [this](int x, int y) { return mousedown(x, y); };
    events.mousedrag = [this](int x, int y) { return mousedrag(x, y); };
    // The QDrag takes ownership of the released data. exec() returns when the drag is over, and
    // dragContent() relies on that to hide its note right after the call.
    runDrag = [this](std::unique_ptr<QMimeData> data) {
        auto* drag = new QDrag(this);
        drag->setMimeData(data.release());
        drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
    };
}

XXfileDragger::~XXfileDragger() = default;

void XXfileDragger::open()
{
    setButtonType(-1);
    setBalloonhelp(QStringLiteral("Drag item"));
    // A failure to load the picture is reported here, and the button still gets its drag and drop
    // settings below.
    try {
        setMaskIcon(XBdrag());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXfileDragger.Open"));
    }
    setCandrag(true);
    WindowModul::CanvasAcceptFileDrop(this);
    TembryButton::open();
}

// Only data with file addresses is let in; for anything else the event is left as it came.
void XXfileDragger::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void XXfileDragger::dropEvent(QDropEvent* event)
{
    // Taken and left alone; a copy, so the source never deletes what it "moved" here.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// The press point becomes the reference for the dead zone, and clearing the flag allows one new
// drag for this press.
bool XXfileDragger::mousedown(int x, int y)
{
    m_dragstarted = false;
    m_oldx = x;
    m_oldy = y;
    m_ddx = left();
    m_ddy = top();
    m_ddw = width();
    m_ddh = height();
    return true;
}

// With a press at (10, 10), the pointer may move within x 8 to 12 and y 9 to 12 without effect; y
// 8 or x 13 starts the drag.
bool XXfileDragger::mousedrag(int x, int y)
{
    try {
        if (m_dragstarted)
            return false;
        // Upward the dead zone is one pixel, the other ways two.
        if (x >= m_oldx - 2 && x <= m_oldx + 2 && y >= m_oldy - 1 && y <= m_oldy + 2)
            return false;
        // Set before anything else happens, so later movements of the same press neither start a
        // second drag nor repeat a beep.
        m_dragstarted = true;
        XZelmoArray* set = ItemSet::shared().rules();
        if (!set) {
            SystemBeep::current().beep();
            return false;
        }
        // A group display holding a single item takes this branch too, because Realgroupinfo()
        // asks for at least two items.
        if (!set->Realgroupinfo()) {
            const FolderItem item = set->model().shownItem();
            if (item.isNil()) {
                SystemBeep::current().beep();
                return false;
            }
            if (Masse::Modkey()) {
                dragContent(x, y);
                return false;
            }
            runDrag(ListDrops::fileDragData({item}));
            return false;
        }
        // Content can be taken from one file only, so the held keys are refused for a group.
        if (Masse::Modkey()) {
            SystemBeep::current().beep();
            return false;
        }
        // The items as stored: a moved item is not looked for again.
        runDrag(ListDrops::fileDragData(set->model().items()));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXfileDragger.MouseDrag"));
    }
    return false;
}

QByteArray XXfileDragger::rectData(const QSize& size)
{
    QByteArray bytes;
    // A picture of 640 by 480 gives the bytes 00 00 00 00 02 80 01 E0.
    ByteWriter(bytes).u16(0).u16(0).u16(pictureSide(size.width())).u16(pictureSide(size.height()));
    return bytes;
}

void XXfileDragger::dragContent(int x, int y)
{
    Q_UNUSED(y)
    try {
        XZelmoArray* set = ItemSet::shared().rules();
        const FolderItem p = set ? set->model().shownItem() : FolderItem();
        // A folder has no content to give, and an item that has gone since it was stored cannot be
        // read.
        if (p.isNil() || !FolderitemExt2::FSExists(p) || p.Directory()) {
            SystemBeep::current().beep();
            return;
        }
        // The note's height in the window follows the pointer as it is now, while x is still the
        // one the caller passed.
        const int pointerY = mapFromGlobal(QCursor::pos()).y();
        if (FileTypes::McheckMacTypeTExt(p)) {
            auto data = std::make_unique<QMimeData>();
            // The bytes as they are: text in another encoding must not be changed on its way.
            data->setData(QStringLiteral("text/plain"), FolderitemExt::MD_GetFileContentBytes(p));
            Mshowdragtooltip(x, pointerY, 1, QString::fromLatin1(kExtractingNote));
            runDrag(std::move(data));
            Mhidedragtooltip();
            return;
        }
        if (FileTypes::McheckMacTypeImg(p)) {
            const QImage picture = FolderitemExt::MD_GetFileContentPICT(p);
            // An unreadable picture ends here, before the note appears or a drag starts.
            if (picture.isNull()) {
                SystemBeep::current().beep();
                return;
            }
            auto data = std::make_unique<QMimeData>();
            data->setData(QString::fromLatin1(kRectType), rectData(picture.size()));
            data->setImageData(picture);
            Mshowdragtooltip(x, pointerY, 1, QString::fromLatin1(kExtractingNote));
            runDrag(std::move(data));
            Mhidedragtooltip();
            return;
        }
        SystemBeep::current().beep();
        HideShowModul::PrM2CheckVisibility();
        // This note is placed in screen coordinates, 20 pixels below the pointer, unlike
        // Mshowdragtooltip(), which works in the window's own.
        const QPoint at = QCursor::pos();
        T2()->mshowdragtt(at.x(), at.y() + 20, 1, QString::fromLatin1(kUnsupportedNote));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXfileDragger.dragContent"));
    }
}

void XXfileDragger::Mshowdragtooltip(int x, int y, int type, const QString& text)
{
    try {
        QWidget* win = window();
        if (!win)
            return;
        // One label is made per window and used again. The window owns it; the QPointer turns null
        // if the window deletes it, and a new one is made then.
        if (!m_note)
            m_note = new QLabel(win);
        QFont font(Masse::EsystemFont);
        font.setPointSize(Masse::esystemfontsizeS);
        m_note->setFont(font);
        m_note->setWordWrap(true);
        m_note->setTextFormat(Qt::PlainText);
        m_note->setText(text);
        // The left margin is 4 - 1 = 3, as the border supplies the fourth pixel; the right one is
        // 150 - 145 - 4 = 1.
        m_note->setContentsMargins(kNoteTextLeft - 1, 0, kNoteWidth - kNoteTextWidth - kNoteTextLeft, 0);
        m_note->setStyleSheet(QStringLiteral("QLabel { background: %1; color: black; border: 1px solid black; }")
                                  .arg(noteColour(type).name()));
        m_ttw = kNoteWidth;
        m_tth = m_note->heightForWidth(kNoteWidth) + 2;
        // Beside the pointer in the window; moved back inside where it would run out.
        const QPoint at = mapTo(win, QPoint(x, y));
        m_ttx = at.x();
        m_tty = at.y();
        // In a window 800 wide, a note at 700 would end at 850, so it moves to 520 and ends at
        // 670, 30 pixels left of the pointer.
        if (m_ttx + m_ttw > win->width())
            m_ttx -= 180;
        if (m_tty + m_tth > win->height())
            m_tty -= m_tth;
        m_note->setGeometry(m_ttx, m_tty, m_ttw, m_tth);
        m_note->show();
        m_note->raise();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXfileDragger.Mshowdragtooltip"));
    }
}

void XXfileDragger::Mhidedragtooltip()
{
    if (m_note)
        m_note->hide();
    // repaint() draws at once instead of queueing an update, over the rectangle the note last
    // covered.
    if (QWidget* win = window())
        win->repaint(m_ttx, m_tty, m_ttw, m_tth);
}
