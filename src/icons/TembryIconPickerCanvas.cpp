/*
 * Shows the stored icons as a grid under a header strip and tells what lies under a point. makePic
 * loads the icons, sizes the window and paints them once into palettepic, so it has to run again
 * for a new raster or a changed set of icons to show. Paint events copy that picture and draw the
 * overlay for m_pointer, which setPointer stores. getResult asks the same geometry, so marking and
 * choosing follow the same cells. Dropped items go straight to makenewiconfile.
 */
#include "icons/TembryIconPickerCanvas.h"

#include "foundation/Exc.h"
#include "desktop/ControlFonts.h"
#include "desktop/DroppedItems.h"
#include "desktop/KeyTracker.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <exception>

namespace {

constexpr int kBaseline = 11;

}

// An empty grid stands in until makePic, so painting and hit tests before it find a geometry.
TembryIconPickerCanvas::TembryIconPickerCanvas(QWidget* parent)
    : QWidget(parent), m_geometry(std::make_unique<IconPaletteGeometry>(raster, space, 0, maxbreite))
{
    setObjectName(QStringLiteral("c1"));
    setMouseTracking(true);
    ControlFonts::setTextSize(this, Masse::Esystemfontsize);
    ControlFonts::setTextFont(this, Masse::EsystemFont);
    WindowModul::CanvasAcceptFileDrop(this);
}

TembryIconPickerCanvas::~TembryIconPickerCanvas() = default;

void TembryIconPickerCanvas::makePic()
{
    try {
        m_icons = TembryIcons();
        const int n = m_icons.getitems(raster);
        m_geometry = std::make_unique<IconPaletteGeometry>(raster, space, n, maxbreite);
        // The geometry replaces the limit for the standard sizes, so the one really used is kept:
        // raster 32 with space 5 gives 423.
        maxbreite = m_geometry->widthLimit();
        const QSize size = m_geometry->canvasSize();
        if (QWidget* w = window(); w != this)
            w->resize(m_geometry->windowSize());
        setGeometry(0, 0, size.width(), size.height());
        palettepic = QImage(size, QImage::Format_ARGB32);
        palettepic.fill(Qt::transparent);
        QPainter p(&palettepic);
        // An icon without a picture leaves its cell empty but keeps its index, so iconRect, iconAt
        // and iconf stay in step.
        for (int k = 0; k < n; ++k)
            if (!m_icons.icons.value(k).isNull())
                p.drawImage(m_geometry->iconRect(k), m_icons.icons[k]);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconPickerCanvas.makePic"));
    }
}

void TembryIconPickerCanvas::getResult(const QPoint& at, int& item, FolderItem& gf, QString& menustring)
{
    try {
        const IconPaletteGeometry::Area area = m_geometry->areaAt(at.x(), at.y());
        if (area != IconPaletteGeometry::Area::None)
            menustring = IconPaletteGeometry::result(area);
        const int index = m_geometry->iconAt(at.x(), at.y());
        const FolderItem icon = m_icons.iconf.value(index);
        if (index >= 0 && KeyTracker::current().commandKey() && icon.Exists()) {
            // With Command held the stored icon is deleted and no choice is reported: item becomes
            // -1 and gf is left alone.
            TembryIcons::deleteStoredIcon(icon);
            item = -1;
        } else if (index >= 0) {
            gf = icon;
            item = index;
        } else {
            item = -1;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconPickerCanvas.getResult"));
    }
}

void TembryIconPickerCanvas::setPointer(const QPoint& at)
{
    m_pointer = at;
    update();
}

QString TembryIconPickerCanvas::statusText() const
{
    return m_geometry->status(m_pointer.x(), m_pointer.y(), KeyTracker::current().commandKey());
}

int TembryIconPickerCanvas::makenewiconfile(const QList<FolderItem>& items)
{
    return TembryIcons::makeIconFiles(items, QStringLiteral("Icon "), QStringLiteral("RRRR"), QString());
}

void TembryIconPickerCanvas::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    try {
        const IconPaletteGeometry& geo = *m_geometry;
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, palettepic);
        // Read once, so the cross, the frame's colour and the status line agree within one paint.
        const bool command = KeyTracker::current().commandKey();
        const int x = m_pointer.x();
        const int y = m_pointer.y();
        if (const int index = geo.iconAt(x, y); index >= 0) {
            const QString name = m_icons.iconf.value(index).DisplayName();
            p.setPen(Qt::black);
            p.drawText(1, kBaseline, geo.shownName(name, p.fontMetrics().horizontalAdvance(name)));
            const QRect icon = geo.iconRect(index);
            const QColor mark = command ? QColor(255, 0, 0) : QColor(Qt::black);
            p.setPen(QPen(mark, pensize));
            if (command) {
                p.drawLine(icon.left(), icon.top(), icon.left() + raster, icon.top() + raster);
                p.drawLine(icon.left() + raster, icon.top(), icon.left(), icon.top() + raster);
            }
            // The frame lies one pixel outside the icon: for an icon at x 42 with raster 32 and a
            // pen of 1 it runs from 41 to 74, around pixels 42 to 73.
            p.drawRect(icon.left() - 1, icon.top() - 1, raster + 1, raster + 1);
        }
        // Filled before the labels are drawn, as it would otherwise cover them.
        if (const auto area = geo.areaAt(x, y); area != IconPaletteGeometry::Area::None)
            p.fillRect(geo.highlight(area), palette().color(QPalette::Highlight));
        p.setPen(Qt::black);
        for (const auto area : IconPaletteGeometry::kAreas)
            p.drawText(geo.labelX(area), kBaseline, IconPaletteGeometry::label(area));
        p.setPen(QColor(200, 200, 200));
        for (int separator : geo.separators())
            p.drawLine(separator, 0, separator, IconPaletteGeometry::kHeader - 1);
        p.setPen(Qt::black);
        // The baseline falls in the strip below the grid: with raster 32, space 5 and two rows the
        // icons end at 89, and a canvas 111 high puts the text at 109.
        p.drawText(2, height() - 2, geo.status(x, y, command));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconPickerCanvas.Paint"));
    }
}

void TembryIconPickerCanvas::mouseMoveEvent(QMouseEvent* event)
{
    setPointer(event->position().toPoint());
}

// Both hit tests refuse -1, so the overlay goes away and the status line returns to its general
// hint.
void TembryIconPickerCanvas::leaveEvent(QEvent* event)
{
    Q_UNUSED(event)
    setPointer({-1, -1});
}

void TembryIconPickerCanvas::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes Qt send the release here too and keeps the press from the parent.
    event->accept();
}

void TembryIconPickerCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    emit Mouseup(at.x(), at.y());
}

void TembryIconPickerCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedItems::of(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TembryIconPickerCanvas::dropEvent(QDropEvent* event)
{
    try {
        const QList<FolderItem> items = DroppedItems::of(event->mimeData());
        if (items.isEmpty())
            return;
        event->acceptProposedAction();
        makenewiconfile(items);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryIconPickerCanvas.DropObject"));
    }
}
