/*
 * Lists applications and lets the selected one be dragged out. additem appends the item to farr
 * and writes its position there into a zero-width column; itemOfRow reads that number back, so a
 * row and its place in farr may differ. A press arms the drag, a move that goes far enough fires
 * startDrag, and that hands dragData's result for the selected item to runDrag. The headings are a
 * widget of their own in the space the viewport margin leaves free.
 */
#include "commands/applist.h"

#include "filesystem/Applications.h"
#include "formats/VersRecord.h"
#include "foundation/Exc.h"
#include "desktop/FileIcons.h"
#include "items/ItemResourceFork.h"

#include <QApplication>
#include <QDrag>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <exception>

namespace {

const char* const kHeadings[] = {"Name", "Version", "Platform", "Volume", "Size", ""};

// The headings above the rows, drawn as the style draws a header, over the list's columns.
class Headings : public QWidget {
public:
    // A child of the list, not of its viewport, so it stays in place when the rows scroll, and the
    // list deletes it.
    explicit Headings(applist* list) : QWidget(list), m_list(list) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        int left = 0;
        for (int column = 0; column < m_list->ColumnCount(); ++column) {
            const int width = m_list->ColumnWidth(column);
            // Columns of width 0 get no heading. With the widths set in the constructor, the four
            // visible ones end at 200 + 60 + 80 + 80 = 420, and the part to the right of that is
            // filled below.
            if (width <= 0)
                continue;
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = QRect(left, 0, width, height());
            option.text = QString::fromLatin1(kHeadings[column]);
            option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
            left += width;
        }
        if (left < width()) {
            QStyleOptionHeader rest;
            rest.initFrom(this);
            rest.rect = QRect(left, 0, width() - left, height());
            style()->drawControl(QStyle::CE_HeaderEmptyArea, &rest, &painter, this);
        }
    }

private:
    applist* m_list;
};

}

applist::applist(QWidget* parent) : Listbox(parent)
{
    setColumnCount(6);
    // One width for each of the six columns; the 0 at the end hides kIndexColumn, whose text is
    // for itemOfRow and not for the user.
    setColumnWidths(QStringLiteral("200,60,80,80,0,0"));
    setDefaultRowHeight(kRowHeight);
    m_headings = new Headings(this);
    setViewportMargins(0, kRowHeight, 0, 0);
    // Draws only the name column of a row that has an icon; false is the answer for all other
    // cells. The icon is centred in the row: (18 - 16) / 2 leaves 1 pixel above it.
    CellTextPaint = [this](QPainter& g, int row, int column, int x, int y) {
        if (column != 0)
            return false;
        const QIcon icon = RowTag(row).value<QIcon>();
        if (icon.isNull())
            return false;
        icon.paint(&g, QRect(x, (kRowHeight - kIconSize) / 2, kIconSize, kIconSize));
        g.drawText(x + kIconSize + kTextIndent, y, Cell(row, 0));
        return true;
    };
    runDrag = [this](std::unique_ptr<QMimeData> data) {
        // Not deleted here: Qt disposes of a QDrag after exec(), and the drag takes over the mime
        // data released to it.
        auto* drag = new QDrag(this);
        drag->setMimeData(data.release());
        drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
    };
}

applist::~applist() = default;

void applist::resizeEvent(QResizeEvent* event)
{
    Listbox::resizeEvent(event);
    // No layout places the headings, so they follow the list's width by hand.
    m_headings->setGeometry(0, 0, width(), kRowHeight);
}

QString applist::platformOf(const FolderItem& item)
{
    // The answer needs both a result of 0 and a kind of 1 after the call; an item failing either
    // gets an empty platform.
    int kind = 1;
    return FolderitemExt::LSGetInfo(item, kind) == 0 && kind == 1 ? QStringLiteral("Native OSX") : QString();
}

QString applist::versionOf(const FolderItem& item)
{
    if (item.ResourceForkLength() <= 0)
        return {};
    const std::unique_ptr<ItemResourceFork> fork = item.OpenResourceFork();
    if (!fork)
        return {};
    // The bytes are fetched before the fork is closed and decoded afterwards. An empty resource or
    // a failed decoding gives an empty version.
    const QByteArray bytes = fork->GetResource(QStringLiteral("vers"), 1);
    fork->Close();
    VersRecord::Fields fields;
    return !bytes.isEmpty() && VersRecord::decode(bytes, fields) == 0 ? fields.shortVersion : QString();
}

void applist::additem(const FolderItem& item, const QString& volumeName)
{
    try {
        if (item.isNil() || !item.Exists())
            return;
        // Platform and version are read before AddRow, so an exception in either leaves no
        // half-filled row behind.
        const QString platform = platformOf(item);
        const QString version = versionOf(item);
        AddRow(item.Name());
        const int row = ListCount() - 1;
        setCell(row, 2, platform);
        setCell(row, 1, version);
        setCell(row, 3, volumeName);
        farr.append(item);
        // Must follow the append, as the index is that of the item just added: the third item gets
        // "2", even if the rows were emptied in between and it now stands in row 0.
        setCell(row, kIndexColumn, QString::number(farr.size() - 1));
        setRowTag(row, FileIcons::iconFor(item.path()));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("applist.additem"));
    }
}

FolderItem applist::itemOfRow(int row) const
{
    if (row < 0)
        return {};
    bool ok = false;
    // An empty or non-numeric cell sets ok to false, which gives a nil item just as an index
    // outside farr does.
    const int index = Cell(row, kIndexColumn).toInt(&ok);
    return ok && index >= 0 && index < farr.size() ? farr.at(index) : FolderItem();
}

FolderItem applist::getselection() const
{
    try {
        return itemOfRow(ListIndex());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("applist.getselection"));
        return {};
    }
}

void applist::getList(QList<FolderItem>& list) const
{
    try {
        list = farr;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("applist.getList"));
    }
}

std::unique_ptr<QMimeData> applist::dragData(const FolderItem& item)
{
    auto data = std::make_unique<QMimeData>();
    // Built from the path's bytes: a name that is not UTF-8 still names its file.
    data->setData(QStringLiteral("text/uri-list"), "file://" + item.nativePath().toPercentEncoding("/") + "\r\n");
    return data;
}

void applist::mousePressEvent(QMouseEvent* event)
{
    Listbox::mousePressEvent(event);
    m_pressed = event->button() == Qt::LeftButton;
    m_pressAt = event->position().toPoint();
}

void applist::mouseMoveEvent(QMouseEvent* event)
{
    // The distance is the sum of both directions: with a start distance of 10, a move of 6 right
    // and 4 down starts the drag, 6 and 3 does not.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance()) {
        Listbox::mouseMoveEvent(event);
        return;
    }
    // Disarmed first, so one press starts at most one drag, however many moves follow.
    m_pressed = false;
    startDrag();
}

void applist::startDrag()
{
    try {
        const FolderItem item = getselection();
        if (item.isNil() || !item.Exists() || !runDrag)
            return;
        runDrag(dragData(item));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("applist.drag"));
    }
}

void applist::mouseDoubleClickEvent(QMouseEvent* event)
{
    Listbox::mouseDoubleClickEvent(event);
    try {
        if (listDoubleClick)
            listDoubleClick();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("applist.DoubleClick"));
    }
}
