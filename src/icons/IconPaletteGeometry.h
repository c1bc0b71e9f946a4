#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// The icon palette's numbers, without a window: the grid of stored icons, the header strip with
// its size and "Delete" areas, which of them a point hits and the status line it gives.
class IconPaletteGeometry {
public:
    enum class Area { None, Delete, Size128, Size64, Size32, Size16 };

    static constexpr int kHeader = 15;        // height of the header strip; the grid starts below
    static constexpr int kDeleteWidth = 65;   // the "Delete" area, from the right edge
    static constexpr int kSizeWidth = 25;     // one size area
    static constexpr int kDeleteLabel = 10;   // the "Delete" label right of its area's start
    static constexpr int kStatusSpace = 27;   // below the grid, for the status line
    static constexpr int kHintSpace = 31;     // below the canvas, for the hint text
    static constexpr int kSmallestWindow = 64;
    // The header's areas in the order they are asked.
    static constexpr Area kAreas[] = {Area::Delete, Area::Size128, Area::Size64, Area::Size32, Area::Size16};

    // raster: icon size; space: gap; count: stored icons; widthLimit: the grid's width limit,
    // replaced by the standard one for 16, 32, 64 and 128.
    IconPaletteGeometry(int raster, int space, int count, int widthLimit);

    int raster() const { return m_raster; }
    int space() const { return m_space; }
    int count() const { return m_count; }
    int pitch() const { return m_raster + m_space; }
    int widthLimit() const { return m_widthLimit; }
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    QSize canvasSize() const { return {m_width, m_height}; }
    QSize windowSize() const { return {m_width, m_height + kHintSpace}; }

    // Where stored icon index stands.
    QRect iconRect(int index) const;
    // The stored icon whose cell holds the point (canvas coordinates); -1 beside the grid,
    // outside the canvas and in the header.
    int iconAt(int x, int y) const;
    // The first header area, in kAreas order, that holds the point.
    Area areaAt(int x, int y) const;

    // For drawing: an area's highlight, its label's x (baseline 11) and the separators' x.
    QRect highlight(Area area) const;
    int labelX(Area area) const;
    static QString label(Area area);
    // The result text of an area: "delete", "128", "64", "32", "16"; "" for none.
    static QString result(Area area);
    QList<int> separators() const;

    // What a click at the point would do, with Command held or not.
    QString status(int x, int y, bool command) const;
    // The name as the header shows it: its first 15 characters when wider than the room.
    QString shownName(const QString& name, int nameWidth) const;

private:
    int areaStart(Area area) const;

    int m_raster;
    int m_space;
    int m_count;
    int m_widthLimit;
    int m_columns = 1;
    int m_rows = 1;
    int m_width = 0;
    int m_height = 0;
};
