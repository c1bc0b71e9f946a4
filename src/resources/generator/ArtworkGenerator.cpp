// Draws the program's built-in pictures, cursors and sound from the item table into PNG and WAV
// files and writes the resource list that compiles them into the program, and the program's
// icon as the desktop's icon theme takes it. Runs at build time.
// Pictures and icons go in as their pixels, ready to draw: decoding dozens of PNGs cost the
// start more than anything else the first window does with them. The PNG stays beside them.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPolygonF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>
#include <cstdio>

namespace {

// Selects the drawing for a row. The item list gives a bare look and the macros below prefix it
// with Look::, so a look missing here stops the build. Pictures and icons go to paintPicture,
// cursors to drawCursor. Tool and TextTool are different drawings: Tool goes by a glyph character
// and scales with the row, TextTool goes by a word such as "align" on a fixed 16 x 16 grid.
enum class Look {
    Plate, PlateMask, Disc, DiscMask, Glyph, Mixed, Cell, Spot, Cross, Swatch, Palette, Shade, Tag,
    Box, LongBox, Bar, Strip, Grip, Metal, ArrowDown, MenuArrows, Track, Pin, Document, Folder,
    Application, Badge, Screen, AppIcon, AppIconMask, ClosedHand, OpenHand, ZoomIn, ZoomOut, ReadOut, Ping, Blank,
    Tool, TextTool
};

// The macro fills a row by position, so the members must keep the order of its initialiser. width
// and height are in pixels, glyph is UTF-8 text (for TextTool, the name of the drawing) and colour
// is 0xRRGGBB. transparent is carried along but has no influence on the drawing.
struct PictureRow {
    const char* name;
    int id;
    int transparent;
    int width;
    int height;
    Look look;
    const char* glyph;
    unsigned colour;
};

// hotX and hotY count pixels from the top left of the 16 x 16 image that drawCursor makes.
struct CursorRow {
    const char* name;
    int id;
    int hotX;
    int hotY;
    Look look;
};

// look is not consulted: drawSound takes no row, so each listed sound gets the same ping.
struct SoundRow {
    const char* name;
    int id;
    Look look;
};

// Has no size of its own; drawIcon supplies kIconSize for both sides.
struct IconRow {
    const char* name;
    int id;
    Look look;
    const char* glyph;
    unsigned colour;
};

constexpr int kIconSize = 16;

// The list is included once per table, with one macro yielding rows and the other three empty.
// Between two includes only the macros about to change are undefined: SOUND and ICON, for
// instance, stay empty from here through the cursor table.
#define PICTURE(name, id, transparent, width, height, look, glyph, colour) \
    {#name, id, transparent, width, height, Look::look, glyph, colour},
#define CURSOR(name, id, hotX, hotY, look)
#define SOUND(name, id, look)
#define ICON(name, id, look, glyph, colour)
constexpr PictureRow kPictures[] = {
#include "resources/ProjectItems.def"
};
#undef PICTURE
#undef CURSOR
#define PICTURE(name, id, transparent, width, height, look, glyph, colour)
#define CURSOR(name, id, hotX, hotY, look) {#name, id, hotX, hotY, Look::look},
constexpr CursorRow kCursors[] = {
#include "resources/ProjectItems.def"
};
#undef CURSOR
#undef SOUND
#define CURSOR(name, id, hotX, hotY, look)
#define SOUND(name, id, look) {#name, id, Look::look},
constexpr SoundRow kSounds[] = {
#include "resources/ProjectItems.def"
};
#undef SOUND
#undef ICON
#define SOUND(name, id, look)
#define ICON(name, id, look, glyph, colour) {#name, id, Look::look, glyph, colour},
constexpr IconRow kIcons[] = {
#include "resources/ProjectItems.def"
};
#undef PICTURE
#undef CURSOR
#undef SOUND
#undef ICON

// Unpacks 0xRRGGBB into an opaque colour: 0xD03030 gives red 208, green 48, blue 48.
QColor rgb(unsigned colour)
{
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// Rounded square of the command-button icons; the mask uses the same path.
QPainterPath platePath(const QRectF& r)
{
    // The path lies one pixel inside r, which leaves room for the outline that Plate strokes along
    // it. The corner radii are a fifth of the full size: a 32 x 32 plate has a path 30 pixels wide
    // with radii of 6.4.
    QPainterPath path;
    path.addRoundedRect(r.adjusted(1, 1, -1, -1), r.width() / 5.0, r.height() / 5.0);
    return path;
}

// Centres glyph in r at a pixel size of scale times the height, but at least 6: a height of 16 at
// 0.62 gives 9.92, rounded to 10. At the smallest size a text may still be wider than r.
void drawGlyph(QPainter& p, const QRectF& r, const QString& glyph, const QColor& colour, double scale)
{
    if (glyph.isEmpty())
        return;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(6, static_cast<int>(std::lround(r.height() * scale))));
    // Bold is for one or two characters starting with a letter or digit; symbols and longer texts
    // stay regular. at(0) relies on the empty glyph having returned above.
    font.setBold(glyph.size() <= 2 && glyph.at(0).isLetterOrNumber());
    // Measures the starting size and is not updated, so its part of the loop condition stays the
    // same throughout. The loop ends through the fresh measurement inside it, or at size 6.
    const QFontMetricsF metrics(font);
    // Shrink wide texts ("rw", "Aa") until they fit.
    while (metrics.horizontalAdvance(glyph) > r.width() - 1 && font.pixelSize() > 6) {
        font.setPixelSize(font.pixelSize() - 1);
        if (QFontMetricsF(font).horizontalAdvance(glyph) <= r.width() - 1)
            break;
    }
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, glyph);
}

// Draws a padlock in fractions of r, so it needs no font with a padlock character.
void drawLock(QPainter& p, const QRectF& r, const QColor& colour, bool open)
{
    const double w = r.width();
    const double h = r.height();
    QPen pen(colour, qMax(1.0, w / 9.0));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 0 to
    // 180 * 16 is the upper half of this rectangle. The closed shackle spans 0.28 to 0.72 of the
    // width, within the body's 0.18 to 0.82. The open one is moved to 0.50 to 0.94, so that one
    // end hangs past the body.
    const QRectF shackle(r.left() + w * 0.28, r.top() + h * 0.08, w * 0.44, h * 0.5);
    if (open)
        p.drawArc(shackle.translated(w * 0.22, -h * 0.05), 0, 180 * 16);
    else
        p.drawArc(shackle, 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(r.left() + w * 0.18, r.top() + h * 0.42, w * 0.64, h * 0.5), 1.5, 1.5);
}

// The list editors' tools as plain strokes, so that they look alike whatever fonts are
// installed: the glyph names the tool.
void drawTool(QPainter& p, const QRectF& r, const QString& glyph, const QColor& colour)
{
    const double w = r.width();
    const double h = r.height();
    // Whole pixels, since antialiasing is off: a width of 16 gives a pen of 2, a width of 12 a pen
    // of 1.
    const double pen = qMax(1.0, std::floor(w / 8.0));
    // Maps fractions of r to points, with (0, 0) at the top left and (1, 1) at the bottom right. A
    // glyph that matches no branch below draws nothing.
    const auto at = [&](double x, double y) { return QPointF(r.left() + w * x, r.top() + h * y); };
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    if (glyph == QStringLiteral("+")) {
        p.drawLine(at(0.5, 0.2), at(0.5, 0.8));
        p.drawLine(at(0.2, 0.5), at(0.8, 0.5));
    } else if (glyph == QStringLiteral("−")) {
        p.drawLine(at(0.2, 0.5), at(0.8, 0.5));
    } else if (glyph == QStringLiteral("❐")) {
        // Two sheets, the copy in front.
        p.drawRect(QRectF(at(0.15, 0.15), at(0.6, 0.6)));
        // The white brush lets the front sheet hide the corner of the sheet behind it.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(at(0.4, 0.4), at(0.85, 0.85)));
    } else if (glyph == QStringLiteral("⤷") || glyph == QStringLiteral("⤶")) {
        // A row bent into a submenu, or back out of it: a stem, a bar and its arrow head.
        const bool start = glyph == QStringLiteral("⤷");
        // The two arrows mirror each other about x = 0.5: stem 0.25 and tip 0.85 against stem 0.75
        // and tip 0.15. The head's strokes start 0.2 back from the tip, at 0.65 or 0.35.
        const double stem = start ? 0.25 : 0.75;
        const double tip = start ? 0.85 : 0.15;
        p.drawLine(at(stem, 0.15), at(stem, 0.65));
        p.drawLine(at(stem, 0.65), at(tip, 0.65));
        const double back = start ? tip - 0.2 : tip + 0.2;
        p.drawLine(at(tip, 0.65), at(back, 0.45));
        p.drawLine(at(tip, 0.65), at(back, 0.85));
    } else if (glyph == QStringLiteral("{}")) {
        // Braces around a dot: a value put in later.
        p.drawPolyline(QPolygonF({at(0.35, 0.15), at(0.2, 0.2), at(0.2, 0.45), at(0.1, 0.5), at(0.2, 0.55),
                                  at(0.2, 0.8), at(0.35, 0.85)}));
        p.drawPolyline(QPolygonF({at(0.65, 0.15), at(0.8, 0.2), at(0.8, 0.45), at(0.9, 0.5), at(0.8, 0.55),
                                  at(0.8, 0.8), at(0.65, 0.85)}));
        // The pen's square cap makes this a dot as wide as the strokes.
        p.drawPoint(at(0.5, 0.5));
    } else if (glyph == QStringLiteral("☰")) {
        for (const double y : {0.25, 0.5, 0.75})
            p.drawLine(at(0.2, y), at(0.8, y));
    }
}

void drawHand(QPainter& p, bool closed)
{
    // A 16 x 16 hand: palm, and either four raised fingers or a fist.
    QPainterPath hand;
    // The fist's palm sits one pixel higher than the open one. In both cases the fingers reach
    // down into the palm, so that the parts join into one shape.
    hand.addRoundedRect(QRectF(3.5, closed ? 6.5 : 7.5, 10, 7), 3, 3);
    if (closed) {
        for (int i = 0; i < 4; ++i)
            hand.addRoundedRect(QRectF(4.5 + i * 2.2, 4.5, 2.2, 4), 1, 1);
    } else {
        // The two outer fingers start at y = 3 and the two inner ones at 1.5. All are 8 long, so
        // they end at 11 and 9.5, below the palm's upper edge at 7.5.
        for (int i = 0; i < 4; ++i)
            hand.addRoundedRect(QRectF(4 + i * 2.4, 1.5 + (i == 0 || i == 3 ? 1.5 : 0), 2.2, 8), 1.1, 1.1);
        // The thumb, pointing left and overlapping the palm from x = 3.5.
        hand.addRoundedRect(QRectF(0.5, 7, 5, 2.4), 1.2, 1.2);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // simplified() resolves the overlapping parts into a path without crossing edges before it is
    // outlined.
    p.drawPath(hand.simplified());
}

// A 16 x 16 magnifying glass: a lens centred on (6, 6) and a handle; inside a plus to zoom in,
// a minus to zoom out, a cross-hair for the read-out.
void drawLens(QPainter& p, Look look)
{
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
    p.setPen(QPen(Qt::black, 1));
    // Slightly see-through, at 220 of 255, so that what lies under the lens still shows a little.
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QPointF(6, 6), 5, 5);
    p.setPen(QPen(Qt::black, 1.2));
    if (look == Look::ReadOut) {
        p.drawLine(QPointF(6, 2.5), QPointF(6, 9.5));
        p.drawLine(QPointF(2.5, 6), QPointF(9.5, 6));
        return;
    }
    // The bar belongs to both plus and minus, and ZoomIn adds the upright. A look other than
    // ReadOut and ZoomIn therefore ends up with the minus.
    p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
    if (look == Look::ZoomIn)
        p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
}

// The text bar's 16 x 16 tool icons in line drawing; tool names the drawing.
void drawTool(QPainter& p, const QString& tool, const QColor& colour)
{
    QPen pen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // dx is the direction in which the head opens, opposite to where it points: a tip at x = 1.5
    // with dx = 3 has strokes back to 4.5 and so points left. It uses whatever pen is set when it
    // is called.
    auto arrowHead = [&p](QPointF tip, double dx) {
        p.drawLine(tip, tip + QPointF(dx, -3));
        p.drawLine(tip, tip + QPointF(dx, 3));
    };
    // A sheet with its top right corner cut off by 3 pixels, filled with the painter's current
    // brush.
    auto page = [&p](const QRectF& r) {
        QPainterPath sheet;
        sheet.moveTo(r.topLeft());
        sheet.lineTo(r.right() - 3, r.top());
        sheet.lineTo(r.right(), r.top() + 3);
        sheet.lineTo(r.bottomRight());
        sheet.lineTo(r.bottomLeft());
        sheet.closeSubpath();
        p.drawPath(sheet);
    };
    if (tool == QLatin1String("extended")) {
        // Arrows pushing outwards from a centre line.
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(1.5, 8), QPointF(6, 8));
        p.drawLine(QPointF(10, 8), QPointF(14.5, 8));
        arrowHead(QPointF(1.5, 8), 3);
        arrowHead(QPointF(14.5, 8), -3);
    } else if (tool == QLatin1String("condensed")) {
        // Arrows pressing inwards against two close lines.
        p.drawLine(QPointF(7, 3), QPointF(7, 13));
        p.drawLine(QPointF(9, 3), QPointF(9, 13));
        p.drawLine(QPointF(1, 8), QPointF(5.5, 8));
        p.drawLine(QPointF(10.5, 8), QPointF(15, 8));
        arrowHead(QPointF(5.5, 8), -3);
        arrowHead(QPointF(10.5, 8), 3);
    } else if (tool == QLatin1String("colour")) {
        // A letter A over a bar of three colours.
        p.drawLine(QPointF(3.5, 10.5), QPointF(8, 1.5));
        p.drawLine(QPointF(8, 1.5), QPointF(12.5, 10.5));
        p.drawLine(QPointF(5.5, 7), QPointF(10.5, 7));
        p.setPen(Qt::NoPen);
        p.fillRect(QRectF(1, 12, 5, 3), QColor(0xD0, 0x30, 0x30));
        p.fillRect(QRectF(6, 12, 4, 3), QColor(0x30, 0xA0, 0x40));
        p.fillRect(QRectF(10, 12, 5, 3), QColor(0x30, 0x60, 0xD0));
    } else if (tool == QLatin1String("align")) {
        // Lines of text, alternately long and short, flush left.
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(2, 3.5 + i * 3), QPointF(i % 2 == 0 ? 14 : 9, 3.5 + i * 3));
    } else if (tool == QLatin1String("case")) {
        // A capital and a small letter a.
        p.drawLine(QPointF(1, 13), QPointF(4.5, 3));
        p.drawLine(QPointF(4.5, 3), QPointF(8, 13));
        p.drawLine(QPointF(2.5, 9.5), QPointF(6.5, 9.5));
        p.drawEllipse(QPointF(11.5, 10.5), 2.5, 2.5);
        p.drawLine(QPointF(14, 7.5), QPointF(14, 13.5));
    } else if (tool == QLatin1String("margins")) {
        // A page with its type area dashed inside.
        page(QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(colour, 1, Qt::DotLine));
        p.drawRect(QRectF(5, 4.5, 6, 7.5));
    } else if (tool == QLatin1String("pagesetup")) {
        // An upright and a lying page.
        page(QRectF(1.5, 1.5, 8, 11));
        // A white fill, so that the second page covers the first where they overlap.
        p.setBrush(Qt::white);
        page(QRectF(5.5, 7.5, 9.5, 7));
    } else if (tool == QLatin1String("print")) {
        // A printer with a sheet coming out.
        p.drawRect(QRectF(4.5, 1.5, 7, 4));
        p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
        // The sheet must hide the lower edge of the printer's body, hence the fill and its place
        // after the body.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
        p.drawLine(QPointF(6, 12), QPointF(10, 12));
    } else if (tool == QLatin1String("find")) {
        // A lens with its handle.
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
    } else if (tool == QLatin1String("save")) {
        // An arrow down into a tray.
        p.drawLine(QPointF(8, 1.5), QPointF(8, 10));
        p.drawLine(QPointF(8, 10), QPointF(4.5, 6.5));
        p.drawLine(QPointF(8, 10), QPointF(11.5, 6.5));
        p.drawPolyline(QPolygonF({QPointF(1.5, 10), QPointF(1.5, 14.5), QPointF(14.5, 14.5), QPointF(14.5, 10)}));
    }
}

// Paints the row's look over whatever the image already holds. The caller sets the background:
// drawPicture white, drawIcon clear. Some looks scale with the row, others have fixed coordinates,
// noted at their case.
void paintPicture(QImage& image, const PictureRow& row)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF r(0, 0, row.width, row.height);
    const QColor colour = rgb(row.colour);
    const QString glyph = QString::fromUtf8(row.glyph);
    switch (row.look) {
    case Look::Plate: {
        QLinearGradient g(0, 0, 0, row.height);
        g.setColorAt(0, colour.lighter(135));
        g.setColorAt(1, colour.darker(115));
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(g);
        p.drawPath(platePath(r));
        drawGlyph(p, r, glyph, Qt::white, 0.62);
        break;
    }
    // Fills the path that Plate uses, without an outline. Black marks the part to keep, on the
    // white ground from drawPicture.
    case Look::PlateMask:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(platePath(r));
        break;
    case Look::Disc: {
        // The gradient's centre is raised by a fifth of the height, so that the disc looks lit
        // from above.
        QRadialGradient g(r.center() - QPointF(0, row.height / 5.0), row.width * 0.7);
        g.setColorAt(0, colour.lighter(150));
        g.setColorAt(1, colour.darker(110));
        p.setPen(QPen(colour.darker(160), 1));
        p.setBrush(g);
        p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
        drawGlyph(p, r, glyph, Qt::white, 0.55);
        break;
    }
    // Disc insets its ellipse by half a pixel and strokes it one pixel wide, so its outer edge
    // touches r. Filling r itself covers that same area.
    case Look::DiscMask:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(r);
        break;
    case Look::Glyph:
    case Look::Mixed:
        // The padlocks are drawn as shapes, other glyphs as text.
        if (glyph == QStringLiteral("🔒") || glyph == QStringLiteral("🔓"))
            drawLock(p, r, colour, glyph == QStringLiteral("🔓"));
        else
            drawGlyph(p, r, glyph, colour, 0.8);
        if (row.look == Look::Mixed) {
            // The mixed state: the attribute dimmed under a dash.
            p.fillRect(r, QColor(255, 255, 255, 140));
            p.fillRect(QRectF(2, row.height / 2.0 - 1, row.width - 4, 2), colour);
        }
        break;
    case Look::Tool:
        drawTool(p, r, glyph, colour);
        break;
    case Look::Cell:
        p.fillRect(r, colour.lighter(175));
        drawGlyph(p, r, glyph, colour, 0.7);
        break;
    case Look::Spot: {
        QRadialGradient g(r.center(), row.width / 2.0);
        g.setColorAt(0, colour.lighter(160));
        g.setColorAt(1, colour);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        break;
    }
    case Look::Cross:
        p.setPen(QPen(colour, 1.5));
        p.drawLine(QPointF(3, 3), QPointF(row.width - 3, row.height - 3));
        p.drawLine(QPointF(row.width - 3, 3), QPointF(3, row.height - 3));
        break;
    case Look::Swatch:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(colour);
        // The inset of 2.5 puts the one-pixel outline on pixel centres, so its straight edges stay
        // sharp.
        p.drawRect(r.adjusted(2.5, 2.5, -2.5, -2.5));
        break;
    case Look::Palette: {
        // Cells of 11 pixels with a white line after each, the grid the colour picker frames.
        p.setRenderHint(QPainter::Antialiasing, false);
        constexpr int pitch = 12;
        // Whole cells only: a remainder at the right or bottom keeps the white ground.
        const int columns = row.width / pitch;
        const int rows = row.height / pitch;
        p.fillRect(r, Qt::white);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                // The last row runs from white to black, and qMax prevents a division by zero with
                // a single column. The other rows spread the hues over the columns: twelve columns
                // step by 30 degrees, ending at 330. Saturation drops by 70 a row, 255, 185, 115,
                // 45, so the formula stays in range for up to four coloured rows.
                const QColor c = y == rows - 1 ? QColor::fromHsv(0, 0, 255 - x * 255 / qMax(1, columns - 1))
                                               : QColor::fromHsv(x * 360 / columns, 255 - y * 70, 235);
                // One pixel less than the pitch, which leaves the white line between cells.
                p.fillRect(x * pitch, y * pitch, pitch - 1, pitch - 1, c);
            }
        break;
    }
    case Look::Shade:
        p.fillRect(r, colour);
        break;
    case Look::Tag:
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        drawGlyph(p, r, glyph, Qt::white, 0.75);
        break;
    // Box is a round button and LongBox a capsule with fully rounded ends; the two differ in
    // nothing else.
    case Look::Box:
    case Look::LongBox: {
        QLinearGradient g(0, 0, 0, row.height);
        g.setColorAt(0, colour.lighter(130));
        g.setColorAt(1, colour.darker(108));
        p.setPen(QPen(colour.darker(140), 1));
        p.setBrush(g);
        if (row.look == Look::Box)
            p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
        else
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), row.height / 2.0, row.height / 2.0);
        drawGlyph(p, r, glyph, QColor(40, 40, 40), 0.8);
        break;
    }
    case Look::Bar: {
        QLinearGradient g(0, 0, 0, row.height);
        g.setColorAt(0, colour.lighter(130));
        g.setColorAt(1, colour.darker(120));
        p.fillRect(r, g);
        break;
    }
    case Look::Strip: {
        QLinearGradient g(0, 0, 0, row.height);
        g.setColorAt(0, colour.lighter(106));
        g.setColorAt(1, colour.darker(108));
        p.fillRect(r, g);
        // A darker line along the bottom closes the strip; Bar has none.
        p.fillRect(QRectF(0, row.height - 1, row.width, 1), colour.darker(135));
        break;
    }
    case Look::Grip:
        p.setPen(QPen(colour, 1));
        // i serves both as a row on the right edge and as a column on the bottom edge, so the
        // lines slant at 45 degrees in a square picture. At 16 x 16 there are three, for i = 4, 8
        // and 12; the longest goes from (15, 4) to (4, 15).
        for (int i = 4; i < row.width; i += 4)
            p.drawLine(QPointF(row.width - 1, i), QPointF(i, row.height - 1));
        break;
    case Look::Metal: {
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int y = 0; y < row.height; ++y) {
            // Two sine waves of different pitch give an uneven brushed pattern, within 13 percent
            // of the base colour either way. It depends on y alone, so each run draws identical
            // pixels and writeIfChanged can leave the file untouched.
            const int shade = static_cast<int>(8 * std::sin(y * 0.37) + 5 * std::sin(y * 1.7));
            p.fillRect(QRect(0, y, row.width, 1), colour.lighter(100 + shade));
        }
        break;
    }
    case Look::ArrowDown:
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(colour);
        p.setBrush(colour);
        p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(row.width - 1, 0), QPoint(row.width / 2, row.height - 1)}));
        break;
    case Look::MenuArrows: {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(colour);
        p.setBrush(colour);
        // Each triangle is as tall as half the base, one at the top edge and one at the bottom.
        // With a width of 9 and a height of 14, w is 8 and half is 4: the upper one covers rows 0
        // to 4, the lower one rows 9 to 13.
        const int w = row.width - 1;
        const int half = w / 2;
        p.drawPolygon(QPolygon({QPoint(half, 0), QPoint(0, half), QPoint(w, half)}));
        p.drawPolygon(QPolygon({QPoint(0, row.height - 1 - half), QPoint(w, row.height - 1 - half),
                                QPoint(half, row.height - 1)}));
        break;
    }
    case Look::Track: {
        const double mid = row.height / 2.0;
        // Dark above and light below makes the five-pixel groove look sunken.
        QLinearGradient g(0, mid - 2, 0, mid + 2);
        g.setColorAt(0, colour.darker(130));
        g.setColorAt(1, colour.lighter(130));
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0.5, mid - 2.5, row.width - 1, 5), 2.5, 2.5);
        break;
    }
    case Look::Pin: {
        QPainterPath pin;
        const double w = row.width - 1;
        const double h = row.height - 1;
        pin.moveTo(0.5, 0.5);
        pin.lineTo(w, 0.5);
        // Straight sides for the upper 60 percent of the height, then a taper to the point at the
        // bottom.
        pin.lineTo(w, h * 0.6);
        pin.lineTo(w / 2 + 0.5, h);
        pin.lineTo(0.5, h * 0.6);
        pin.closeSubpath();
        QLinearGradient g(0, 0, row.width, 0);
        g.setColorAt(0, colour.lighter(110));
        g.setColorAt(1, colour.darker(115));
        p.setPen(QPen(QColor(90, 96, 104), 1));
        p.setBrush(g);
        p.drawPath(pin);
        break;
    }
    // Laid out for 32 x 32 pixels whatever the row's size says; Folder, Application and Screen
    // have fixed outlines for that size too.
    case Look::Document: {
        QPainterPath page;
        page.moveTo(6.5, 1.5);
        page.lineTo(20.5, 1.5);
        page.lineTo(26.5, 7.5);
        page.lineTo(26.5, 30.5);
        page.lineTo(6.5, 30.5);
        page.closeSubpath();
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.setBrush(colour);
        p.drawPath(page);
        p.drawLine(QPointF(20.5, 1.5), QPointF(20.5, 7.5));
        p.drawLine(QPointF(20.5, 7.5), QPointF(26.5, 7.5));
        p.setPen(QPen(QColor(190, 190, 190), 1));
        // Six lines of text, at y = 12, 15, 18, 21, 24 and 27.
        for (int y = 12; y < 28; y += 3)
            p.drawLine(QPointF(10, y + 0.5), QPointF(23, y + 0.5));
        break;
    }
    case Look::Folder: {
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(colour.darker(115));
        // The tab goes first, so that the folder's body covers its lower half.
        p.drawRoundedRect(QRectF(2.5, 5.5, 12, 6), 2, 2);
        QLinearGradient g(0, 8, 0, 28);
        g.setColorAt(0, colour.lighter(120));
        g.setColorAt(1, colour);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1.5, 8.5, 29, 19), 2, 2);
        break;
    }
    case Look::Application: {
        QPainterPath diamond;
        diamond.moveTo(16, 2);
        diamond.lineTo(30, 16);
        diamond.lineTo(16, 30);
        diamond.lineTo(2, 16);
        diamond.closeSubpath();
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(colour);
        p.drawPath(diamond);
        // The letter is fixed; the row's own glyph is not used for this look.
        drawGlyph(p, r, QStringLiteral("A"), Qt::white, 0.45);
        break;
    }
    case Look::Badge:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        drawGlyph(p, r, glyph, colour, 0.9);
        break;
    case Look::Screen:
        p.setPen(QPen(colour.darker(140), 1));
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(2.5, 3.5, 27, 19), 2, 2);
        p.fillRect(QRectF(5, 6, 22, 14), QColor(120, 170, 220));
        p.setBrush(colour.darker(120));
        p.drawRect(QRectF(12.5, 22.5, 7, 4));
        p.drawRoundedRect(QRectF(7.5, 26.5, 17, 3), 1, 1);
        break;
    // Every measure apart from the inset and the outline's width is a fraction of the row's size.
    // The mask below must keep the same corner radii, because themeIcon cuts this picture out with
    // it.
    case Look::AppIcon: {
        QRadialGradient g(QPointF(row.width * 0.4, row.height * 0.35), row.width * 0.7);
        g.setColorAt(0, colour.lighter(160));
        g.setColorAt(1, colour.darker(120));
        p.setPen(QPen(colour.darker(170), 1.5));
        p.setBrush(g);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), row.width / 4.0, row.height / 4.0);
        p.setPen(QPen(Qt::white, row.width / 16.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(row.width * 0.22, row.height * 0.22, row.width * 0.4, row.height * 0.4));
        p.drawLine(QPointF(row.width * 0.56, row.height * 0.56), QPointF(row.width * 0.78, row.height * 0.78));
        break;
    }
    case Look::AppIconMask:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), row.width / 4.0, row.height / 4.0);
        break;
    // Nothing is painted for these, so the background stays as the caller filled it. They are
    // listed instead of caught by a default, which lets a compiler that checks enum switches point
    // out a look without a case.
    case Look::ClosedHand:
    case Look::OpenHand:
    case Look::ZoomIn:
    case Look::ZoomOut:
    case Look::ReadOut:
    case Look::Ping:
    case Look::Blank:
        break;
    case Look::TextTool:
        drawTool(p, glyph, colour);
        break;
    }
}

QImage drawPicture(const PictureRow& row)
{
    QImage image(row.width, row.height, QImage::Format_ARGB32_Premultiplied);
    // White matters for the masks: themeIcon turns white into full transparency, so whatever a
    // mask leaves unpainted drops out.
    image.fill(Qt::white);
    paintPicture(image, row);
    return image;
}

// Menu icons stand on the menu's own background.
QImage drawIcon(const IconRow& row)
{
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Borrows the picture painter by building a PictureRow at icon size. The 0 stands in the
    // transparent column, which paintPicture does not read.
    paintPicture(image, {row.name, row.id, 0, kIconSize, kIconSize, row.look, row.glyph, row.colour});
    return image;
}

// Any look that is not a hand is drawn as a lens. CompiledResources::readCursor later splits the
// HotSpot text at its comma, so the form must stay "x,y", for example "6,6".
QImage drawCursor(const CursorRow& row)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (row.look == Look::ClosedHand || row.look == Look::OpenHand)
        drawHand(p, row.look == Look::ClosedHand);
    else
        drawLens(p, row.look);
    // Painting has to be finished before the image is changed again and handed out.
    p.end();
    // The hot spot travels inside the PNG, so the reader needs no table of its own.
    image.setText(QStringLiteral("HotSpot"), QStringLiteral("%1,%2").arg(row.hotX).arg(row.hotY));
    return image;
}

// A short sonar ping: 16-bit mono PCM at 22,050 Hz.
QByteArray drawSound()
{
    const int rate = 22050;
    // Two fifths of a second: 8,820 frames, or 17,640 bytes at two bytes each.
    const int frames = rate * 2 / 5;
    QByteArray pcm(frames * 2, '\0');
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The second factor ramps up from silence over the first 2.5 ms (1/400 s), which avoids a
        // click. The first one decays to about 0.03 by the end.
        const double envelope = std::exp(-t * 9.0) * std::min(1.0, t * 400.0);
        // A tone and its octave with weights that add up to 1, so a sample stays within -1 and 1.
        // Multiplied by 22,000 it fits in 16 bits with room to spare.
        const double sample = envelope * (0.8 * std::sin(2 * M_PI * 880 * t) + 0.2 * std::sin(2 * M_PI * 1760 * t));
        qToLittleEndian<qint16>(static_cast<qint16>(sample * 22000), pcm.data() + i * 2);
    }
    QByteArray wav;
    auto put32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto put16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav.append("RIFF");
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples. Here that is 17,676.
    put32(36 + pcm.size());
    wav.append("WAVEfmt ");
    // The format chunk has 16 bytes: PCM, one channel, frames per second, bytes per second, bytes
    // per frame and bits per sample. The byte counts follow from 16-bit mono and must change with
    // it.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(pcm.size());
    wav.append(pcm);
    return wav;
}

// Returns whether the file now holds bytes. A file that is absent or cannot be opened for reading
// counts as changed.
bool writeIfChanged(const QString& path, const QByteArray& bytes)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;     // an unchanged file keeps its time, so nothing after it rebuilds
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // QSaveFile writes to a temporary file and commit() puts it in place. After a failed write
    // commit() returns false and the old file stays as it was, which is why the result of write()
    // need not be checked here.
    return file.commit();
}

// A null image, as a row of width 0 would give, cannot be saved and yields no bytes. pixelBytes
// then returns nothing either, and addPixels reports the failure.
QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Width and height, then premultiplied ARGB pixels row after row, all little-endian 32-bit: the
// PNG decoded as the program used to decode it, so every pixel is the one it drew before.
QByteArray pixelBytes(const QByteArray& png)
{
    const QImage image = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // Eight bytes of header and four per pixel: a 16 x 16 icon takes 1,032. pixelsFrom in
    // CompiledResources accepts exactly this size and refuses sides above 4,096, so a change of
    // layout must be made in both places.
    QByteArray bytes(8 + qsizetype(image.width()) * image.height() * 4, Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<quint32>(quint32(image.width()), out);
    qToLittleEndian<quint32>(quint32(image.height()), out + 4);
    out += 8;
    for (int y = 0; y < image.height(); ++y, out += image.width() * 4)
        qToLittleEndian<quint32>(image.constScanLine(y), image.width(), out);
    return bytes;
}

// The program's icon with its mask as transparency, black opaque and white clear, as a PNG the
// desktop's icon theme takes; empty when either picture cannot be read.
QByteArray themeIcon(const QByteArray& iconPng, const QByteArray& maskPng)
{
    // Not premultiplied, so the alpha can be replaced below without rescaling the colours.
    QImage icon = QImage::fromData(iconPng, "PNG").convertToFormat(QImage::Format_ARGB32);
    const QImage mask = QImage::fromData(maskPng, "PNG").convertToFormat(QImage::Format_RGB32);
    // An unreadable mask has size 0 x 0 and so fails this comparison as well.
    if (icon.isNull() || mask.size() != icon.size())
        return {};
    for (int y = 0; y < icon.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(icon.scanLine(y));
        const auto* shape = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        // The alpha comes from the mask alone and replaces the icon's own: grey 0 gives 255, 255
        // gives 0, and a soft edge of 128 gives 127.
        for (int x = 0; x < icon.width(); ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), 255 - qGray(shape[x]));
    }
    return pngBytes(icon);
}

// The PNG beside the pixels, and the pixels in the list uncompressed, so the program reads them
// in place. Returns the list's line.
QString addPixels(const QDir& out, const QString& stem, const QByteArray& png, bool& ok)
{
    const QByteArray pixels = pixelBytes(png);
    // ok stands last in each of these, so that both files are still written after an earlier
    // failure while the failure is kept.
    ok = !pixels.isEmpty() && ok;
    ok = writeIfChanged(out.filePath(stem + QStringLiteral(".png")), png) && ok;
    ok = writeIfChanged(out.filePath(stem + QStringLiteral(".pix")), pixels) && ok;
    // CompiledResources uses the bytes in place when they are uncompressed, hence the attribute.
    // The PNG is not listed.
    return QStringLiteral("<file compression-algorithm=\"none\">%1.pix</file>\n").arg(stem);
}

}

// Exits with 2 when the output folder is not given, 1 when something could not be made or written,
// and 0 otherwise.
int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [OVERRIDE_FOLDER]\n", argv[0]);
        return 2;
    }
    // Fonts need the application object, so it must exist before any glyph is measured or drawn.
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString overrides = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // mkpath also creates the output folder itself if it is absent.
    for (const char* sub : {"PICT", "CURS", "snd", "cicn"})
        if (!out.mkpath(QString::fromLatin1(sub)))
            return 1;

    // The prefix and the folder names form the paths that CompiledResources builds, such as
    // ":/project/PICT/128.pix" for picture 128.
    QString qrc = QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/project\">\n");
    bool ok = true;
    QByteArray appIcon;
    QByteArray appIconMask;
    for (const PictureRow& row : kPictures) {
        // A PNG named after the picture's id in the override folder replaces the drawing. Its own
        // dimensions count, not the row's. Icons, cursors and sounds have no such override.
        const QString handMade = overrides.isEmpty() ? QString() : overrides + QStringLiteral("/%1.png").arg(row.id);
        QByteArray bytes;
        if (!handMade.isEmpty() && QFileInfo::exists(handMade)) {
            QFile file(handMade);
            ok = file.open(QIODevice::ReadOnly) && ok;
            bytes = file.readAll();
        } else {
            bytes = pngBytes(drawPicture(row));
        }
        // The theme icon's two sources are found by name and kept as PNG bytes, so hand-made
        // versions are picked up too.
        if (qstrcmp(row.name, "appicon") == 0)
            appIcon = bytes;
        else if (qstrcmp(row.name, "appiconmask") == 0)
            appIconMask = bytes;
        qrc += addPixels(out, QStringLiteral("PICT/%1").arg(row.id), bytes, ok);
    }
    const QByteArray icon = themeIcon(appIcon, appIconMask);
    // If either source is missing, icon is empty: nothing is written and the run counts as failed.
    ok = !icon.isEmpty() && writeIfChanged(out.filePath(QStringLiteral("pendrimory.png")), icon) && ok;
    for (const CursorRow& row : kCursors) {
        const QString relative = QStringLiteral("CURS/%1.png").arg(row.id);
        // Cursors remain PNGs, since their hot spot is stored as text in the image.
        ok = writeIfChanged(out.filePath(relative), pngBytes(drawCursor(row))) && ok;
        qrc += QStringLiteral("<file>%1</file>\n").arg(relative);
    }
    for (const SoundRow& row : kSounds) {
        const QString relative = QStringLiteral("snd/%1.wav").arg(row.id);
        ok = writeIfChanged(out.filePath(relative), drawSound()) && ok;
        qrc += QStringLiteral("<file>%1</file>\n").arg(relative);
    }
    for (const IconRow& row : kIcons) {
        // A separate folder, because an icon's id may equal a picture's.
        qrc += addPixels(out, QStringLiteral("cicn/%1").arg(row.id), pngBytes(drawIcon(row)), ok);
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    // The list is always rewritten: it is the build's witness that this run happened.
    QSaveFile list(out.filePath(QStringLiteral("project.qrc")));
    // ok is tested last, so the list is written even when an earlier item failed; the exit code
    // still reports it.
    ok = list.open(QIODevice::WriteOnly) && list.write(qrc.toUtf8()) >= 0 && list.commit() && ok;
    if (!ok)
        std::fprintf(stderr, "could not write the artwork into %s\n", argv[1]);
    return ok ? 0 : 1;
}
