/*
 * Reduces a picture to one member of an icon family and stores it under its size and kind,
 * replacing an earlier one. setMember first scales the picture onto a white square, then converts
 * that square to the member's depth, so colours and masks start from the same pixels.
 */
#include "platform/IconFamily.h"

#include "platform/ResultCodes.h"

#include <QPainter>

namespace {

// The order is part of the data: the pixels of a Data4 member are indexes into this table, white 0
// and black 15.
constexpr QRgb kTable4[16] = {
    0xFFFFFFFF, 0xFFFCF305, 0xFFFF6402, 0xFFDD0806, 0xFFF20884, 0xFF4600A5, 0xFF0000D4, 0xFF02ABEA,
    0xFF1FB714, 0xFF006411, 0xFF562C05, 0xFF90713A, 0xFFC0C0C0, 0xFF808080, 0xFF404040, 0xFF000000,
};

// Colours only (1 bit): dark pixels are set. Masks: opaque where the grey is dark.
QImage oneBit(const QImage& grey)
{
    QImage bits(grey.size(), QImage::Format_Mono);
    bits.setColorTable({0xFFFFFFFF, 0xFF000000});
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        // A grey of 127 sets the bit, 128 leaves it clear.
        for (int x = 0; x < grey.width(); ++x)
            bits.setPixel(x, y, line[x] < 128 ? 1 : 0);
    }
    return bits;
}

}

QList<QRgb> IconFamily::colorTable8()
{
    static const QList<QRgb> table = [] {
        QList<QRgb> colours;
        // The cube runs down from white with red slowest, so pure red is index 0 * 36 + 5 * 6 + 5
        // = 35. Without its black it gives 215 colours; four ramps of 10 and the final black make
        // 256.
        const int steps[6] = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
        for (int r : steps)
            for (int g : steps)
                for (int b : steps)
                    colours << qRgb(r, g, b);
        colours.removeLast();   // black comes last of all
        // The ramps skip the cube's own steps, the multiples of 0x33, so no colour comes twice.
        const int ramp[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
        for (int v : ramp)
            colours << qRgb(v, 0, 0);
        for (int v : ramp)
            colours << qRgb(0, v, 0);
        for (int v : ramp)
            colours << qRgb(0, 0, v);
        for (int v : ramp)
            colours << qRgb(v, v, v);
        colours << qRgb(0, 0, 0);
        return colours;
    }();
    return table;
}

QList<QRgb> IconFamily::colorTable4()
{
    return QList<QRgb>(std::begin(kTable4), std::end(kTable4));
}

int IconFamily::setMember(Member member, const QImage& picture)
{
    if (picture.isNull())
        return ResultCodes::kParamErr;
    const int side = static_cast<int>(member.size);
    // Over white, as a picture of the family is drawn on the desktop.
    QImage sized(side, side, QImage::Format_ARGB32);
    sized.fill(Qt::white);
    {
        QPainter painter(&sized);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A picture that is not square is stretched to fill the square.
        painter.drawImage(QRect(0, 0, side, side), picture);
    }
    QImage reduced;
    switch (member.kind) {
    case Kind::Data32:
        // Opaque throughout after the white fill; the picture's transparency is not kept here.
        reduced = sized;
        break;
    case Kind::Data8:
        reduced = sized.convertToFormat(QImage::Format_Indexed8, colorTable8(), Qt::ThresholdDither);
        break;
    case Kind::Data4:
        reduced = sized.convertToFormat(QImage::Format_Indexed8, colorTable4(), Qt::ThresholdDither);
        break;
    case Kind::Data1:
    case Kind::Mask1:
        reduced = oneBit(sized.convertToFormat(QImage::Format_Grayscale8));
        break;
    case Kind::Mask8:
        // Where the picture was transparent the white shows through as 255, which the inversion
        // makes opacity 0.
        reduced = sized.convertToFormat(QImage::Format_Grayscale8);
        reduced.invertPixels();   // opacity: black in the picture is 255
        break;
    }
    m_members.insert(member, reduced);
    return 0;
}
