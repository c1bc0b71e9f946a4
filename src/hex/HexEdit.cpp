/*
 * Shows a fork or a block of bytes as rows of offset, hex and characters, and lets the user
 * select, mark, search and copy. A load ends in new m_data, after which geometry, side panel and
 * scrollbar are set afresh; painting reads just the visible rows. Mouse, keys and panel fields
 * change Selstart and selend, both inclusive and -1 without a selection, then call Update to
 * refresh the fields and the view. Searches run through m_search and come back to searchDone.
 * m_loads numbers the loads, so the late answer of an older one is dropped.
 */
#include "hex/HexEdit.h"

#include "controls/TexteditClass.h"
#include "foundation/Exc.h"
#include "hex/HexBytes.h"
#include "hex/HexEditorModul.h"
#include "hex/HexEditorScrollbar.h"
#include "hex/HexHelper.h"
#include "hex/HexValues.h"
#include "hex/Hexchecker.h"
#include "multimedia/SystemBeep.h"
#include "preview/PreviewWindowArrays.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cctype>

namespace {

void beep()
{
    SystemBeep::current().beep();
}

// Ten pixels, as every text size of the program counts: a row of 16 bytes then fits the 451
// pixels that choose 16 bytes a row.
QFont hexFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(10);
    return font;
}

// The framework's numeric conversion: leading blanks, a sign, decimal digits or "&H" and hex
// digits; what follows is ignored, nothing readable is 0.
qint64 numberOf(const QString& text)
{
    // "&H1F" gives 31, "-12abc" gives -12 and "abc" gives 0, so a caller cannot tell unreadable
    // text from a typed zero.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    qint64 value = 0;
    if (t.mid(i, 2).compare(QLatin1String("&H"), Qt::CaseInsensitive) == 0) {
        for (i += 2; i < t.size() && std::isxdigit(static_cast<unsigned char>(t[i].toLatin1())) && t[i].unicode() < 128; ++i)
            value = value * 16 + QString(t[i]).toInt(nullptr, 16);
    } else {
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
            value = value * 10 + t[i].digitValue();
    }
    return negative ? -value : value;
}

// The side panel's fields and buttons of both window kinds carry their role as an index.
int roleOf(const QWidget* widget)
{
    if (auto* field = qobject_cast<const HexHf*>(widget))
        return field->index;
    if (auto* button = qobject_cast<const Hexhb*>(widget))
        return button->index;
    // An index of -1 falls outside the range that bindField and bindButton accept, so such a
    // widget stays unbound.
    return -1;
}

}

int HexGeometry::offsetDigits(qint64 size)
{
    // The width follows the last offset, not the size: 100000000 bytes end at 99999999 and need 8
    // digits, one byte more needs 9. Smaller data is padded to 8.
    const qint64 last = std::max<qint64>(size - 1, 0);
    return std::max(8, int(QString::number(last).size()));
}

HexEdit::HexEdit(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFont(hexFont());
    // Tells Qt that the view paints its whole area itself, so paintEvent has to start by filling
    // all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    selcolor = palette().color(QPalette::Highlight);
    HexEditorModul::EhexHelperHeightS = 20;
    HexEditorModul::EhexHelperHeight = 67;
    m_autoScroll = new QTimer(this);
    m_autoScroll->setInterval(50);
    // While the pointer rests outside the view no moves arrive, so the timer repeats the last drag
    // point to keep the scrolling going.
    connect(m_autoScroll, &QTimer::timeout, this, [this] { dragStep(m_lastDrag.x(), m_lastDrag.y()); });
    connect(&m_search, &HexSearch::finished, this, &HexEdit::searchDone);
    measure();
}

HexEdit::~HexEdit()
{
    // The globals hold plain pointers that would outlive the view. They are cleared only when they
    // still point here, as another editor may have taken over.
    if (HexEditorModul::EcurrHexEditor == this)
        HexEditorModul::EcurrHexEditor = nullptr;
    if (HexEditorModul::EHexFocus == this)
        HexEditorModul::EHexFocus = nullptr;
}

qint64 HexEdit::size() const
{
    return m_data ? m_data->size() : 0;
}

void HexEdit::fitPanel()
{
    // Passes the plain digit count of the last offset, without the padding to eight that the
    // offset column has; empty data counts as one digit.
    if (myhexhelper)
        myhexhelper->fitPosition(int(QString::number(std::max<qint64>(size() - 1, 0)).size()));
}

void HexEdit::measure()
{
    const QFontMetrics metrics(font());
    // Widths and heights are held to at least 1 because rows and columns are found by dividing by
    // them. The offset column depends on the data's size, so this must run again after m_data
    // changes and before anything is placed by it.
    m_geometry.cw = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    m_geometry.lh = std::max(1, metrics.height());
    m_geometry.ascent = metrics.ascent();
    m_geometry.spaceWidth = metrics.horizontalAdvance(QLatin1Char(' '));
    m_geometry.bpr = HexGeometry::bytesPerRow(width());
    m_geometry.lineslen = HexGeometry::offsetDigits(size());
}

HexGeometry HexEdit::geometryNow() const
{
    return m_geometry;
}

QString HexEdit::offsetText(qint64 position) const
{
    // Rounds down to the start of the row: with 16 bytes a row, position 37 gives 37 / 16 * 16 =
    // 32, shown as "00000032".
    const qint64 row = position / m_geometry.bpr * m_geometry.bpr;
    return QStringLiteral("%1").arg(row, m_geometry.lineslen, 10, QLatin1Char('0'));
}

// Loading

int HexEdit::Load(const FolderItem& item, QWidget* sidePanel, int limit)
{
    Q_UNUSED(sidePanel)
    try {
        show();
        const int load = ++m_loads;
        if (!openElsewhere) {
            const int result = loadFork(item, limit, HexEditorModul::EHexWhichFork);
            myf = item;
            return result;
        }
        // The old bytes go before the new ones are there, so the view does not show one file under
        // another's name while the open is under way.
        Selstart = selend = -1;
        setData(nullptr);
        myf = item;
        struct Opened {
            int result = 0;
            std::shared_ptr<HexBytes> bytes;
        };
        // Shared by the work and its hand-over, so it lives until both are done with it, even when
        // the view is destroyed in between.
        auto opened = std::make_shared<Opened>();
        const QByteArray path = item.nativePath();
        const HexFork::Fork fork = HexEditorModul::EHexWhichFork == 1 ? HexFork::Fork::Resource : HexFork::Fork::Data;
        // The bytes are the worker's until the hand-over: its first page read primes their cache.
        openElsewhere([opened, path, fork, limit] { opened->result = HexFork::open(path, fork, limit, opened->bytes); },
                      [view = QPointer<HexEdit>(this), opened, load, path, fork] {
                          // The view may be gone, or a later load may have raised m_loads; in both
                          // cases the opened bytes are let go here and the view is not touched.
                          if (!view || view->m_loads != load)
                              return;
                          view->takeFork(opened->bytes, path, fork, opened->result);
                          if (PreviewViews::Mdrawwarnpoint)
                              PreviewViews::Mdrawwarnpoint(opened->result);
                      });
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HexEdit.Load"));
        return HexFork::kCannotOpen;
    }
}

int HexEdit::loadFork(const FolderItem& item, qint64 limit, int fork)
{
    return fork == 1 ? LoadFr(item, limit) : LoadF(item, limit);
}

int HexEdit::LoadF(const FolderItem& item, qint64 limit)
{
    return loadPart(item, limit, HexFork::Fork::Data);
}

int HexEdit::LoadFr(const FolderItem& item, qint64 limit)
{
    return loadPart(item, limit, HexFork::Fork::Resource);
}

int HexEdit::loadPart(const FolderItem& item, qint64 limit, HexFork::Fork fork)
{
    ++m_loads;   // an open still under way for an earlier Load answers no more
    // Stays null when the open fails, so a failed load empties the view instead of keeping the
    // former bytes.
    std::shared_ptr<HexBytes> bytes;
    const int result = HexFork::open(item.nativePath(), fork, limit, bytes);
    takeFork(std::move(bytes), item.nativePath(), fork, result);
    return result;
}

void HexEdit::takeFork(std::shared_ptr<HexBytes> bytes, const QByteArray& path, HexFork::Fork fork, int result)
{
    // The selection is cleared before setData, whose Update then writes empty length and position
    // fields.
    Selstart = selend = -1;
    setData(std::move(bytes));
    m_forkPath = path;
    m_fork = fork;
    // Has to follow setData, which resets the flag. With the path and the fork kept above, it lets
    // startSearch open the whole fork again.
    m_partial = result == 1;
}

void HexEdit::setData(std::shared_ptr<HexBytes> bytes)
{
    m_search.stop();     // a search of the old bytes ends unreported
    m_partial = false;
    m_data = std::move(bytes);
    // Comes after the new data and before the scrollbar: the offset width and the number of rows
    // both rest on the new size.
    measure();
    fitPanel();
    scrollRow = 0;
    if (myScrollbar) {
        myScrollbar->setRowMaximum(0);
        resized();
        myScrollbar->setRow(0);
    }
    scrollRow = 0;
    Update();
}

void HexEdit::Loadremaining(const FolderItem& item)
{
    try {
        // The limit of -1 asks for the whole fork. This is a full new load, so the selection is
        // cleared and the view returns to the top.
        const int result = loadFork(item, -1, HexEditorModul::EHexWhichFork);
        // A failed load leaves the marker: the rest is still not shown.
        if (result >= 0 && PreviewViews::Mdrawwarnpoint)
            PreviewViews::Mdrawwarnpoint(result);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HexEdit.Loadremaining"));
    }
}

void HexEdit::Loaddata(const QByteArray& bytes)
{
    // Empty bytes are ignored, and what was shown before stays.
    if (bytes.isEmpty())
        return;
    // Makes a fork still being opened elsewhere count as outdated, so it cannot replace these
    // bytes later.
    ++m_loads;
    m_search.stop();
    m_partial = false;
    m_data = std::make_shared<HexBytes>(bytes);
    measure();
    fitPanel();
    // Unlike a fork's load, this keeps the selection as far as the new bytes reach, so bytes that
    // are replaced by an edited copy stay selected at the same place.
    clampSelection();
    if (myScrollbar) {
        resized();
        myScrollbar->setRow(0);
    }
    scrollRow = 0;
    Update();
}

void HexEdit::show()
{
    gsearchstring.clear();
    gsearchstringHex.clear();
    QWidget::setVisible(true);
    HexEditorModul::EcurrHexEditor = this;
    // Must run before the panel is used below, since it is what finds the panel and fills HField.
    bindCompanions();
    if (myhexhelper) {
        myhexhelper->helpfield = {HField[0], HField[1], HField[2], HField[3], HField[4]};
        myhexhelper->setVisible(true);
        myhexhelper->stringtype = stringtype;
        fitPanel();
    }
}

// Looks through the whole window for the scrollbar, panel, byte-order box, fields and buttons by
// their type and ties them to this view. It runs at each show, so the steps in it have to bear
// repeating; the companions answer to whichever editor was shown last.
void HexEdit::bindCompanions()
{
    QWidget* root = window();
    if (!root)
        return;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (auto* bar = qobject_cast<HexEditorScrollbar*>(widget)) {
            myScrollbar = bar;
            bar->editor = this;
            bar->setVisible(true);
            resized();
            bar->setRow(0);
            scrollRow = 0;
            // Positions are relative to the parent, so the bar can be set against the right edge
            // only when both share one.
            if (bar->parentWidget() == parentWidget())
                bar->move(x() + width(), bar->y());
        } else if (auto* panel = qobject_cast<HexHelper*>(widget)) {
            myhexhelper = panel;
            panel->myHexEditor = this;
        } else if (auto* checker = qobject_cast<Hexchecker*>(widget)) {
            myhexchecker = checker;
            checker->myhexeditor = this;
            checker->setValue(HexEditorModul::EHexLittleEndian);
            checker->setEnabled(true);
        } else if (qobject_cast<HexHf*>(widget)) {
            bindField(widget, roleOf(widget));
        } else if (qobject_cast<Hexhb*>(widget)) {
            bindButton(widget, roleOf(widget));
        }
    }
}

void HexEdit::bindField(QWidget* field, int index)
{
    if (index < 0 || index >= int(HField.size()))
        return;
    auto* edit = qobject_cast<TexteditClass*>(field);
    // The filter goes on the inner editor, because that is the widget which gets the keys and the
    // focus. It is installed when the field is new at this index.
    if (HField[std::size_t(index)] != field && edit && edit->editor())
        edit->editor()->installEventFilter(this);
    HField[std::size_t(index)] = field;
    field->setEnabled(true);
}

void HexEdit::bindButton(QWidget* button, int index)
{
    if (index < 0 || index >= int(HButt.size()))
        return;
    auto* push = qobject_cast<Hexhb*>(button);
    // show binds again each time. Without this test every show would add another connection, and
    // one click on the marker button would then toggle the marker twice and leave it as it was.
    if (HButt[std::size_t(index)] != button && push) {
        static const QStyle::StandardPixmap icons[] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView,
                                                       QStyle::SP_DialogApplyButton, QStyle::SP_DialogResetButton};
        static const char* const helps[] = {"Find Hex", "Find Ascii", "Switch Marker", "Remove all Markers"};
        // Indexes 2 to 5 use entries 0 to 3 of the two tables: button 4 gets the third icon and
        // "Switch Marker", which matches case 4 of DoFunction.
        if (index >= 2 && index <= 5) {
            push->setIcon(style()->standardIcon(icons[index - 2]));
            push->setToolTip(QString::fromLatin1(helps[index - 2]));
        }
        connect(push, &QPushButton::clicked, this, [this, index] { DoFunction(index); });
    }
    HButt[std::size_t(index)] = button;
    button->setEnabled(true);
}

void HexEdit::hide()
{
    if (isVisible()) {
        QWidget::setVisible(false);
        if (myhexhelper)
            myhexhelper->setVisible(false);
        if (myScrollbar)
            myScrollbar->setVisible(false);
    }
    // Done even when the view is already hidden, so that no search goes on for a view nobody sees.
    cancelSearch();
    HexEditorModul::EcurrHexEditor = nullptr;
}

void HexEdit::setvisible(bool visible)
{
    // Changes just the view and its bar. Unlike show and hide, it leaves the panel, a running
    // search, the search texts and the current editor alone.
    QWidget::setVisible(visible);
    if (myScrollbar)
        myScrollbar->setVisible(visible);
}

QString HexEdit::fieldText(int index) const
{
    if (auto* field = qobject_cast<TexteditClass*>(HField[std::size_t(index)].data()))
        return field->Text();
    return {};
}

void HexEdit::setFieldText(int index, const QString& text)
{
    if (auto* field = qobject_cast<TexteditClass*>(HField[std::size_t(index)].data())) {
        // Update also runs while scrolling; a field whose text is right already is left untouched.
        if (field->Text() != text)
            field->SetText(text);
    }
}

// The step after a change of selection or data. The decoded values depend on the start alone, so
// they are renewed only when Selstart has moved; a change that keeps the start but alters the
// decoding must call showinfo itself.
void HexEdit::Update()
{
    if (Selstart != m_oldSelstart)
        showinfo();
    const bool none = Selstart < 0;
    // Both ends are inclusive: a selection from 5 to 9 has the length 5.
    setFieldText(0, none ? QString() : QString::number(selend - Selstart + 1));
    setFieldText(1, none ? QString() : QString::number(Selstart));
    m_oldSelstart = Selstart;
    update();
}

void HexEdit::clampSelection()
{
    const qint64 last = size() - 1;
    if (Selstart < 0 && selend < 0)
        return;
    if (last < 0) {
        Selstart = selend = -1;
        return;
    }
    // The start is brought into range first because it is the lower bound for the end. With 10
    // bytes, 5 to 20 becomes 5 to 9, and 15 to 20 becomes 9 to 9.
    Selstart = std::clamp<qint64>(Selstart, 0, last);
    selend = std::clamp<qint64>(selend, Selstart, last);
}

// Drawing

int HexEdit::LinesVisible() const
{
    // Counts whole rows only; a row cut off by the lower edge is neither counted nor drawn.
    return height() / m_geometry.lh;
}

void HexEdit::resized()
{
    if (!myScrollbar)
        return;
    const qint64 bpr = m_geometry.bpr;
    // The highest first row: 100 bytes at 16 a row make (100 + 15) / 16 = 7 rows, and with 5
    // visible the bar ends at row 2. When everything fits the difference can be negative.
    myScrollbar->setRowMaximum(m_data ? (size() + bpr - 1) / bpr - LinesVisible() : 0);
}

void HexEdit::scrollme(qint64 row)
{
    if (myScrollbar)
        myScrollbar->setRow(row);
    // Set after the bar, so the row asked for is the one that stands whatever the bar did
    // meanwhile. Fields are not refreshed here, in contrast to setScrollposition.
    scrollRow = row;
    update();
}

void HexEdit::setScrollposition(qint64 row)
{
    scrollRow = row;
    if (myScrollbar)
        myScrollbar->setRow(row);
    Update();
}

void HexEdit::wheelScroll(int delta)
{
    const qint64 bpr = m_geometry.bpr;
    const qint64 last = m_data ? (size() + bpr - 1) / bpr - LinesVisible() : 0;
    // A positive delta moves towards the start. The inner max keeps the upper bound at 0 when all
    // rows fit, as clamp needs a range that is not reversed.
    setScrollposition(std::clamp<qint64>(scrollRow - delta, 0, std::max<qint64>(last, 0)));
}

void HexEdit::scrolledTo(qint64 row)
{
    // Takes the row as given and does not set the bar again, since the bar is where the move came
    // from.
    scrollRow = row;
    Update();
}

void HexEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Must come before resized, which divides by the bytes in a row to find the number of rows.
    m_geometry.bpr = HexGeometry::bytesPerRow(width());
    resized();
}

void HexEdit::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    try {
        measure();
        const HexGeometry& g = m_geometry;
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(QRect(0, 0, g.sep1X(), height()), QColor(245, 245, 245));
        painter.setPen(QColor(180, 180, 180));
        painter.drawLine(g.sep1X(), 0, g.sep1X(), height());
        painter.drawLine(g.sep2X(), 0, g.sep2X(), height());
        if (!m_data)
            return;
        // Before the read, so a file changed on disk is shown with its present bytes and not from
        // cached pages.
        m_data->revalidate();
        if (scrollRow < 0)
            scrollRow = 0;
        const int rows = LinesVisible();
        const qint64 first = scrollRow * g.bpr;
        // Only the visible rows are read.
        const QByteArray shown = m_data->read(first, qint64(rows) * g.bpr);
        QColor tint = markerc;
        tint.setAlpha(105);
        for (int k = 0; k < rows; ++k) {
            const int top = k * g.lh;
            const int baseline = top + g.ascent;
            const qint64 rowStart = first + qint64(k) * g.bpr;
            // Boxes under the text.
            const qint64 lastInRow = rowStart + g.bpr - 1;
            // The selection is cut to this row. With 16 bytes a row, 10 to 20 gives columns 10 to
            // 15 in the first row and 0 to 4 in the second.
            if (Selstart >= 0 && selend >= rowStart && Selstart <= lastInRow) {
                const int s = int(std::max(Selstart, rowStart) - rowStart);
                const int e = int(std::min(selend, lastInRow) - rowStart);
                const bool startsHere = Selstart >= rowStart;
                // A single byte gets a box around its two digits; a longer run takes whole cells,
                // so that the gaps between the bytes are filled as well.
                const QRect hexBox(g.hexX() + s * g.hw() - 2, top, startsHere && s == e ? g.bw() + 2 : (e + 1 - s) * g.hw(), g.lh);
                const QRect charBox(g.charX() + s * g.cw - (startsHere && s == e ? 0 : 2), top, (e + 1 - s) * g.cw, g.lh);
                // seltype is the column the selection was made in, 0 for hex and 1 for characters.
                // That column is filled and its counterpart gets just a frame.
                const QRect filled = seltype == 0 ? hexBox : charBox;
                const QRect framed = seltype == 0 ? charBox : hexBox;
                painter.fillRect(filled, selcolor);
                painter.setPen(selcolor);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(framed.adjusted(0, 0, -1, -1));
            }
            // The search by halves works only because toggleMarker keeps the list sorted; the loop
            // then stops at the first marker beyond the row.
            auto marked = std::lower_bound(m_markers.cbegin(), m_markers.cend(), rowStart);
            for (; marked != m_markers.cend() && *marked <= lastInRow; ++marked) {
                const int c = int(*marked - rowStart);
                painter.fillRect(QRect(g.hexX() + c * g.hw() - 2, top, g.bw() + 2, g.lh), tint);
            }
            // The text.
            painter.setPen(Qt::black);
            painter.drawText(g.cw, baseline, QStringLiteral("%1").arg(rowStart, g.lineslen, 10, QLatin1Char('0')));
            const qsizetype at = qsizetype(k) * g.bpr;
            QString hex;
            QString chars;
            for (int c = 0; c < g.bpr; ++c) {
                // Past the end of the data, or where the read came back short, the hex cells are
                // blank and the character column simply ends.
                if (at + c < shown.size()) {
                    const auto b = quint8(shown[at + c]);
                    hex += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
                    chars += b >= 32 && b <= 127 ? QChar(b) : QChar(u'.');
                } else {
                    hex += QLatin1String("  ");
                }
                // The last two characters of hex are the cell just added. Each cell is drawn at
                // its own place, so the columns stay straight whatever the width of the digits.
                painter.drawText(g.hexX() + c * g.hw(), baseline, hex.right(2));
            }
            for (int c = 0; c < chars.size(); ++c)
                painter.drawText(g.charX() + c * g.cw, baseline, QString(chars[c]));
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HexEdit.paint"));
    }
}

// Selection, keys and markers

void HexEdit::SelMouseDown(int x, int y)
{
    if (!m_data)
        return;
    const HexGeometry& g = m_geometry;
    // Division rounds towards zero, so points just above the view would land in row 0. With rows
    // 12 high, y = -5 gives -4 / 12 = 0, and the subtracted 1 makes it the row above.
    const qint64 row = qint64((y + 1) / g.lh) + scrollRow - ((y + 1) < 0 ? 1 : 0);
    const bool command = QApplication::keyboardModifiers() & Qt::ControlModifier;
    bool select = true;
    qint64 t = 0;
    if (x <= g.hexX()) {
        select = false;
    } else if (x < g.hexEnd()) {
        seltype = 0;
        int c = (x - g.hexX()) / g.hw();
        // A point in the gap behind the two digits belongs to the next byte. With cells 20 wide
        // and digits 14 wide, 37 pixels in is cell 1 with 17 left over, which makes it cell 2.
        if (x - g.hexX() - c * g.hw() > g.bw())
            ++c;
        t = c + row * g.bpr;
    } else if (x == g.hexEnd()) {
        Selstart = selend = -1;
        select = false;
    } else {
        seltype = 1;
        // Points between the columns count as the row's first character and points to the right of
        // the text as its last.
        const int c = std::clamp(x < g.charX() ? 0 : (x - g.charX()) / g.cw, 0, g.bpr - 1);
        t = c + row * g.bpr;
    }
    if (select) {
        if (m_dragStart == -1)
            m_dragStart = t;
        // With the anchor at 40, a drag to 25 selects 25 to 40, and a drag on to 50 selects 40 to
        // 50.
        Selstart = std::min(m_dragStart, t);
        selend = std::max(m_dragStart, t);
        // At least 0 here: an empty fork leaves m_data null and Loaddata turns empty bytes away.
        const qint64 last = size() - 1;
        Selstart = std::clamp<qint64>(Selstart, 0, last);
        selend = std::clamp<qint64>(selend, 0, last);
    }
    if (command)
        toggleMarker(Selstart);
    Update();
}

void HexEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Forgets the anchor of the last drag; otherwise this press would extend the old selection.
    m_dragStart = -1;
    const QPoint at = event->position().toPoint();
    SelMouseDown(at.x(), at.y());
    m_mouseDown = true;
    m_pressPoint = at;
    m_lastDrag = at;
    activateWindow();
    setFocus(Qt::MouseFocusReason);
}

void HexEdit::dragStep(int x, int y)
{
    SelMouseDown(x, y);
    qint64 s = 0;
    // One row for each full 30 pixels outside: 65 below the view gives -2 and moves two rows down.
    // Above the view the first pixel already counts, as y = -1 gives 1.
    if (y > height())
        s = -((y - height()) / 30);
    else if (y < 0)
        s = -((y - 29) / 30);
    if (s != 0) {
        if (myScrollbar) {
            myScrollbar->setRow(myScrollbar->row() - s);
            scrollRow = myScrollbar->row();
        } else {
            scrollRow = std::max<qint64>(scrollRow - s, 0);
        }
        // The same point now lies over another row, so the selection is extended a second time to
        // reach it.
        SelMouseDown(x, y);
    }
}

void HexEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_mouseDown)
        return;
    const QPoint at = event->position().toPoint();
    if (at == m_pressPoint)
        return;
    m_lastDrag = at;
    dragStep(at.x(), at.y());
    // Held outside the view, the drag goes on scrolling without moves.
    if (at.y() < 0 || at.y() > height())
        m_autoScroll->start();
    else
        m_autoScroll->stop();
}

void HexEdit::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_mouseDown = false;
    m_autoScroll->stop();
}

void HexEdit::toggleMarker(qint64 position)
{
    // Inserting at the lower bound keeps the markers sorted and free of duplicates, which painting
    // relies on.
    const auto at = std::lower_bound(m_markers.begin(), m_markers.end(), position);
    if (at != m_markers.end() && *at == position)
        m_markers.erase(at);
    else
        m_markers.insert(at, position);
}

void HexEdit::SelPlus()
{
    // Both ends move by one, so the length stays. The move is refused once the end is on the last
    // byte, which keeps the selection from shrinking there.
    if (Selstart < 0 || selend + 1 >= size()) {
        beep();
        return;
    }
    ++Selstart;
    ++selend;
    Update();
}

void HexEdit::selMinus()
{
    // Covers both a selection at the first byte and none at all, which is -1.
    if (Selstart <= 0) {
        beep();
        return;
    }
    --Selstart;
    --selend;
    Update();
}

void HexEdit::editselectall()
{
    if (!m_data)
        return;
    Selstart = 0;
    selend = size() - 1;
    Update();
}

void HexEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool command = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const int key = event->key();
    if (key == Qt::Key_Escape || (command && key == Qt::Key_Period)) {
        cancelSearch();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
        if (!m_data) {
            beep();
            return;
        }
        const qint64 bpr = m_geometry.bpr;
        // Kept so that a move beyond either end can be taken back whole; the selection is not
        // pushed against the edge.
        const qint64 oldStart = Selstart;
        const qint64 oldEnd = selend;
        // Without Shift the selection shrinks to the one byte reached: from 5 to 9, Left gives 4
        // and Right gives 10. With Shift, Up and Left move the start and Down and Right the end,
        // so the arrows can extend a selection but not reduce it.
        if (key == Qt::Key_Up) {
            Selstart -= bpr;
            if (!shift)
                selend = Selstart;
        } else if (key == Qt::Key_Down) {
            selend += bpr;
            if (!shift)
                Selstart = selend;
        } else if (key == Qt::Key_Left) {
            Selstart -= 1;
            if (!shift)
                selend = Selstart;
        } else {
            selend += 1;
            if (!shift)
                Selstart = selend;
        }
        if (Selstart < 0 || selend < 0 || Selstart > size() - 1 || selend > size() - 1) {
            beep();
            Selstart = oldStart;
            selend = oldEnd;
            return;
        }
        // The view follows the row of the selection's start, also when Shift moves the end.
        const qint64 r = Selstart / bpr;
        if (r < scrollRow)
            scrollme(r);
        else if (r > scrollRow + LinesVisible() - 1)
            scrollme(scrollRow + 1);
        Update();
        return;
    }
    if (!command) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_F:
        // These only put the cursor into the panel's search field; the search starts with Return
        // there or with the button.
        shift ? findAsc() : findhex();
        break;
    case Qt::Key_G:
        (mods & Qt::AltModifier) ? searchAsciiG() : searchHexG();
        break;
    case Qt::Key_A:
        editselectall();
        break;
    case Qt::Key_C:
        EditCopy();
        break;
    case Qt::Key_Minus:
        selMinus();
        break;
    case Qt::Key_Plus:
        SelPlus();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void HexEdit::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    HexEditorModul::EHexFocus = this;
}

void HexEdit::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (HexEditorModul::EHexFocus == this)
        HexEditorModul::EHexFocus = nullptr;
}

// The side panel's fields: Return and Enter run their command, leaving the length and position
// fields applies them, Command-+ and Command-- shift the selection.
bool HexEdit::eventFilter(QObject* watched, QEvent* event)
{
    int index = -1;
    QWidget* field = nullptr;
    // The event comes from a field's inner editor, so the field is found by comparing editors. Its
    // index is also the command number for DoFunction.
    for (int i = 0; i < int(HField.size()); ++i) {
        auto* edit = qobject_cast<TexteditClass*>(HField[std::size_t(i)].data());
        if (edit && edit->editor() == watched) {
            index = i;
            field = edit;
        }
    }
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    auto* edit = static_cast<TexteditClass*>(field);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            DoFunction(index);
            edit->SelectAll();
            // Return is used up here and does not reach the editor, which would otherwise act on
            // it too.
            return true;
        }
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() == Qt::Key_Plus)
                SelPlus();
            else if (key->key() == Qt::Key_Minus)
                selMinus();
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Only length and position are applied on leaving. Fields 2 and 3 would start a search
        // each time the focus moved on.
        if (index == 0 || index == 1)
            DoFunction(index);
        edit->SelectAll();
    } else if (event->type() == QEvent::FocusIn) {
        // Waits until the focus event has been dealt with, so that its own handling does not undo
        // the selection. Naming edit as the context drops the call if the field is destroyed
        // first.
        QTimer::singleShot(0, edit, [edit] { edit->SelectAll(); });
    }
    return QWidget::eventFilter(watched, event);
}

// Search, go to, copy

bool HexEdit::searching() const
{
    return m_search.running();
}

void HexEdit::cancelSearch()
{
    m_search.cancel();
}

void HexEdit::startSearch(const QByteArray& pattern, qint64 from, int kind)
{
    // The answer comes later and tells only where the hit is, so the kind and length are kept for
    // searchDone.
    m_searchKind = kind;
    m_searchLength = pattern.size();
    if (!m_partial) {
        m_search.start(m_data, pattern, from);
        return;
    }
    // A fork shown only in part is searched whole: the worker opens it and reads where the search
    // goes, the part shown standing in when it no longer opens.
    m_search.start(
        [path = m_forkPath, fork = m_fork, shown = m_data] {
            // Works on copies of the path, the fork and the shown bytes and not on the view, which
            // may change while the search runs.
            std::shared_ptr<HexBytes> whole;
            return HexFork::open(path, fork, -1, whole) >= 0 && whole ? whole : shown;
        },
        pattern, from);
}

void HexEdit::searchhex(const QString& text)
{
    const QByteArray pattern = HexPattern::fromHex(text);
    if (!m_data || pattern.isEmpty()) {
        beep();
        return;
    }
    gsearchstringHex = text;
    // Goes on behind the selection: with 10 to 12 selected it starts at 13. After a miss the entry
    // is -1, so the same search begins again at the first byte.
    const qint64 from = searchentrypointHex == -1 || selend < 0 ? 0 : selend + 1;
    startSearch(pattern, from, 0);
}

void HexEdit::searchAscii(const QString& text)
{
    const QByteArray pattern = HexPattern::fromText(text);
    if (!m_data) {
        beep();
        return;
    }
    // Text searches have their own entry, so a miss in a hex search does not send a text search
    // back to the start.
    const qint64 from = searchentrypoint == -1 || selend < 0 ? 0 : selend + 1;
    if (pattern.isEmpty()) {
        beep();
        return;
    }
    gsearchstring = text;
    startSearch(pattern, from, 1);
}

void HexEdit::searchHexG()
{
    searchhex(gsearchstringHex);
}

void HexEdit::searchAsciiG()
{
    searchAscii(gsearchstring);
}

// Takes the result and moves the view. A hit is selected, a miss beeps and makes the next search
// of that kind start at the top, and another outcome leaves the selection and the entry as they
// are. searchFinished is sent in each of these cases.
void HexEdit::searchDone()
{
    HexSearch::Result result = m_search.take();
    qint64& entry = m_searchKind == 0 ? searchentrypointHex : searchentrypoint;
    if (result.outcome == HexSearch::Outcome::Hit) {
        // With 100 bytes shown, a hit of length 4 at 98 ends at 102 and needs the whole fork. It
        // must be taken before applyHit, which cuts the selection at size().
        if (result.bytes && result.bytes != m_data && result.at + m_searchLength > size())
            takeWholeFork(std::move(result.bytes));
        applyHit(result.at, m_searchLength, m_searchKind);
        entry = result.at + m_searchLength;
    } else if (result.outcome == HexSearch::Outcome::Miss) {
        beep();
        entry = -1;
        Update();
    }
    emit searchFinished();
}

// A hit past the part shown brings in the rest of the fork, as loading the rest does, keeping the
// markers and the place.
void HexEdit::takeWholeFork(std::shared_ptr<HexBytes> whole)
{
    // Does not go through setData, which would stop the search and send the view back to the first
    // row.
    m_data = std::move(whole);
    m_partial = false;
    measure();
    fitPanel();
    resized();
    // 0 is the result of a fork loaded whole, so the marker for a partial view can go.
    if (PreviewViews::Mdrawwarnpoint)
        PreviewViews::Mdrawwarnpoint(0);
}

void HexEdit::applyHit(qint64 at, qint64 length, int kind)
{
    setFocus(Qt::OtherFocusReason);
    Selstart = at;
    selend = std::min(at + length - 1, size() - 1);
    seltype = kind;
    const qint64 r = at / m_geometry.bpr;
    // Leaves one row above the hit in sight: at 160 with 16 bytes a row the hit is in row 10, and
    // the view starts at row 9.
    scrollme(std::max<qint64>(r - 1, 0));
    Update();
}

void HexEdit::findhex()
{
    if (auto* field = qobject_cast<TexteditClass*>(HField[2].data()); field && field->editor())
        field->editor()->setFocus(Qt::OtherFocusReason);
}

void HexEdit::findAsc()
{
    if (auto* field = qobject_cast<TexteditClass*>(HField[3].data()); field && field->editor())
        field->editor()->setFocus(Qt::OtherFocusReason);
}

// Works out a typed position, which may be relative or a small sum. With base 100, "+10" gives
// 110, "-10" gives 90, "50" gives 50, "100+20" gives 120 and "100-20" gives 80. A plus is looked
// for first, so "-5+10" is the sum 5 and not a step from the base.
qint64 HexEdit::getValueCanc(const QString& text, qint64 base)
{
    const qsizetype plus = text.indexOf(u'+');
    const qsizetype minus = text.indexOf(u'-');
    if (plus == 0)
        return base + numberOf(text);
    if (plus > 0)
        return numberOf(text.left(plus)) + numberOf(text.mid(plus + 1));
    if (minus == 0)
        return base + numberOf(text);
    if (minus > 0)
        return numberOf(text.left(minus)) - numberOf(text.mid(minus + 1));
    return numberOf(text);
}

void HexEdit::gotobyte(const QString& text)
{
    if (!m_data) {
        beep();
        return;
    }
    // The selection moves with its length: 10 to 13 sent to 200 becomes 200 to 203. Without a
    // selection both ends are -1, the difference is 0 and one byte gets selected.
    const qint64 d = selend - Selstart;
    const qint64 p = getValueCanc(text, Selstart);
    if (p < 0) {
        beep();
    } else {
        const qint64 last = size() - 1;
        // A position past the end goes to the last byte, while a negative one beeps and changes
        // nothing.
        Selstart = std::min(p, last);
        selend = std::min(Selstart + d, last);
        const qint64 r = Selstart / m_geometry.bpr;
        if (r < scrollRow || r > scrollRow + LinesVisible() - 1)
            scrollme(r);
    }
    Update();
}

void HexEdit::ExpandSelection(const QString& text)
{
    if (!m_data) {
        beep();
        return;
    }
    const qint64 n = numberOf(text);
    // The length is counted from the present start, or from byte 0 without a selection: 16 at
    // start 32 selects 32 to 47. Zero, a negative number or unreadable text removes the selection.
    if (n > 0) {
        if (Selstart < 0)
            Selstart = 0;
        selend = std::min(Selstart + n - 1, size() - 1);
    } else {
        Selstart = selend = -1;
    }
    Update();
}

// Runs the command of a panel role. Fields and buttons share the numbers, so Return in field 2 and
// a click on button 2 start the same hex search. A field that is not bound leaves its command
// undone.
void HexEdit::DoFunction(int index)
{
    switch (index) {
    case 0:
        if (HField[0])
            ExpandSelection(fieldText(0));
        break;
    case 1:
        if (HField[1])
            gotobyte(fieldText(1));
        break;
    case 2:
        if (HField[2])
            searchhex(fieldText(2));
        break;
    case 3:
        if (HField[3])
            searchAscii(fieldText(3));
        break;
    case 4:
        toggleMarker(Selstart);
        Update();
        break;
    case 5:
        m_markers.clear();
        Update();
        break;
    default:
        break;
    }
}

void HexEdit::EditCopy()
{
    // The length is checked before anything is read, as the copy is built whole in memory.
    if (!m_data || Selstart < 0 || selend - Selstart + 1 > kMaxCopy) {
        beep();
        return;
    }
    const QByteArray bytes = m_data->read(Selstart, selend - Selstart + 1);
    auto* mime = new QMimeData;
    // From the character column the bytes go out unchanged as text; from the hex column they are
    // written as digits, so the bytes 10 and 255 become "0AFF". The clipboard takes over the mime
    // object, which must not be deleted here.
    if (seltype == 1)
        mime->setData(QStringLiteral("text/plain"), bytes);
    else
        mime->setText(QString::fromLatin1(bytes.toHex().toUpper()));
    QApplication::clipboard()->setMimeData(mime);
}

void HexEdit::showinfo()
{
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        return;
    if (!myhexhelper)
        return;
    HexValues values;
    if (m_data && Selstart >= 0) {
        // Near the end fewer bytes than the window come back, and decode gets what there is.
        // Nothing at all means the read failed or the file has shrunk, and then no short value is
        // passed on.
        const QByteArray window = m_data->read(Selstart, HexValueDecoding::kWindow);
        if (!window.isEmpty())
            values = HexValueDecoding::decode(window, HexEditorModul::EHexLittleEndian, stringtype == QLatin1String("PString"));
        else
            values.shortValue.reset();
    } else {
        values.shortValue = values.ushortValue = 0;
        values.longValue = values.ulongValue = 0;
    }
    myhexhelper->showinfo(values);
}

void HexEdit::setLittleEndian(bool on)
{
    HexEditorModul::EHexLittleEndian = on;
    // Called directly because Update would skip it: the start has not moved, only the way its
    // bytes are read.
    showinfo();
}
