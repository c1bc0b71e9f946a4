/*
 * Works out the icon palette's layout once in the constructor and then answers drawing and hit
 * questions from those numbers. Drawing and hit testing share pitch() and areaStart(), so a change
 * to either moves both together. The grid and the header never claim the same point, since iconAt
 * refuses y below kHeader and areaAt refuses the rest.
 */
#include "icons/IconPaletteGeometry.h"

#include <QList>

#include <algorithm>

// The raster is held at 1 or more, so pitch() cannot be 0 where it divides.
IconPaletteGeometry::IconPaletteGeometry(int raster, int space, int count, int widthLimit)
    : m_raster(std::max(1, raster)), m_space(std::max(0, space)), m_count(std::max(0, count)), m_widthLimit(widthLimit)
{
    // The standard sizes get a limit of whole cells with a margin.
    const struct {
        int size;
        int columns;
        int margin;
    } standard[] = {{16, 17, 8}, {32, 11, 16}, {64, 7, 32}, {128, 5, 64}};
    for (const auto& s : standard)
        if (m_raster == s.size)
            m_widthLimit = (s.size + m_space) * s.columns + s.margin;
    // For raster 32 and space 5 the limit is 37 * 11 + 16 = 423, which gives 11 columns and a
    // width of 11 * 32 + 12 * 5 = 412; there is one gap more than icons, so both edges have one.
    m_columns = std::max(1, m_widthLimit / pitch());
    m_width = m_columns * m_raster + (m_columns + 1) * m_space;
    // The rows the icons fill, one at least, each a gap higher than the pitch.
    m_rows = std::max(1, (m_count + m_columns - 1) / m_columns);
    m_height = m_rows * (m_raster + 2 * m_space) + kStatusSpace;
}

QRect IconPaletteGeometry::iconRect(int index) const
{
    // With 11 columns of pitch 37, index 12 is column 1 of row 1, at x = 5 + 37 = 42 and y = 15 +
    // 5 + 37 = 57.
    const int column = index % m_columns;
    const int row = index / m_columns;
    return {m_space + column * pitch(), kHeader + m_space + row * pitch(), m_raster, m_raster};
}

int IconPaletteGeometry::iconAt(int x, int y) const
{
    if (x <= 0 || y <= 0 || x >= m_width || y >= m_height || y < kHeader)
        return -1;
    const int column = x / pitch();
    const int row = (y - kHeader) / pitch();
    // The last gap lies past the final column: at width 412, x = 408 gives column 11, which would
    // otherwise count as the first icon of the next row.
    if (column >= m_columns)
        return -1;
    const int index = row * m_columns + column;
    return index < m_count ? index : -1;
}

int IconPaletteGeometry::areaStart(Area area) const
{
    switch (area) {
    case Area::Delete: return m_width - kDeleteWidth;
    case Area::Size128: return m_width - kDeleteWidth - kSizeWidth;
    case Area::Size64: return m_width - kDeleteWidth - 2 * kSizeWidth;
    case Area::Size32: return m_width - kDeleteWidth - 3 * kSizeWidth;
    case Area::Size16: return m_width - kDeleteWidth - 4 * kSizeWidth;
    case Area::None: break;
    }
    return 0;
}

IconPaletteGeometry::Area IconPaletteGeometry::areaAt(int x, int y) const
{
    if (y <= 0 || y >= kHeader)
        return Area::None;
    // The size areas reach to the "Delete" area; asked after it and the larger sizes, each
    // answers only its own stretch.
    for (Area area : kAreas) {
        const bool in = area == Area::Delete ? x > areaStart(area) : areaStart(area) < x && x < m_width - kDeleteWidth;
        if (in)
            return area;
    }
    return Area::None;
}

QRect IconPaletteGeometry::highlight(Area area) const
{
    if (area == Area::None)
        return {};
    // At width 412 the highlight of Size128 starts at 317 and is 35 wide, so it meets the one of
    // Delete at 352; Delete's 200 goes past the canvas edge, where painting clips it.
    const int width = area == Area::Delete ? 200 : area == Area::Size128 ? 35 : kSizeWidth;
    return {areaStart(area) + 5 - (area == Area::Delete ? 0 : 10), 0, width, kHeader};
}

int IconPaletteGeometry::labelX(Area area) const
{
    return area == Area::Delete ? areaStart(area) + kDeleteLabel : areaStart(area);
}

QString IconPaletteGeometry::label(Area area)
{
    return area == Area::Delete ? QStringLiteral("Delete") : result(area);
}

QString IconPaletteGeometry::result(Area area)
{
    switch (area) {
    case Area::Delete: return QStringLiteral("delete");
    case Area::Size128: return QStringLiteral("128");
    case Area::Size64: return QStringLiteral("64");
    case Area::Size32: return QStringLiteral("32");
    case Area::Size16: return QStringLiteral("16");
    case Area::None: break;
    }
    return {};
}

QList<int> IconPaletteGeometry::separators() const
{
    QList<int> xs;
    // kAreas runs from right to left, so prepending gives rising x.
    for (Area area : kAreas)
        xs.prepend(highlight(area).x());
    return xs;
}

QString IconPaletteGeometry::status(int x, int y, bool command) const
{
    if (iconAt(x, y) >= 0)
        return command ? QStringLiteral("Delete this icon") : QStringLiteral("Hold Apple key to delete this icon");
    const Area area = areaAt(x, y);
    if (area == Area::Delete)
        return QStringLiteral("Delete custom icons of seleted files/folders");
    if (area != Area::None)
        return QStringLiteral("Set icon size to <name> px").replace(QLatin1String("<name>"), result(area));
    return QStringLiteral("To add icons, drop files/folders to the icon palette icon");
}

QString IconPaletteGeometry::shownName(const QString& name, int nameWidth) const
{
    return nameWidth > m_width - 180 ? name.left(15) : name;
}
