/*
 * Paints either a notice in one colour or a name with an optional suffix, and turns a left click
 * into the start of editing. setText stores the state and asks for a repaint; paintEvent reads it
 * together with the hover flag that the mouse handlers set. The canvas does not hide itself: the
 * field it finds in the same window does that in startEditing.
 */
#include "renamer/RenamerCanvas.h"

#include "foundation/Exc.h"
#include "renamer/RenamerField.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QMouseEvent>
#include <QPainter>

RenamerCanvas::RenamerCanvas(QWidget* parent)
    : QWidget(parent)
    , na(QStringLiteral("No selection"))
{
    setMouseTracking(true);
}

void RenamerCanvas::setText(const QString& text, const QString& suffix, int kind)
{
    na = text;
    // su holds the name and the suffix together, not the suffix alone: "photo" with ".jpg" gives
    // "photo.jpg", so both draws in paintEvent start at the same place.
    su = suffix.isEmpty() ? QString() : text + suffix;
    goserr = kind;
    update();
}

void RenamerCanvas::paintEvent(QPaintEvent*)
{
    try {
        QPainter g(this);
        if (hl) {
            g.setPen(QColor(150, 150, 150));
            g.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 2.5, 2.5);
        }
        QFont font = g.font();
        font.setPixelSize(Masse::Esystemfontsize);
        font.setBold(true);
        g.setFont(font);
        const QRect area(1, 0, width() - 2, height());
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;
        if (goserr < 0) {
            g.setPen(goserr == kError ? QColor(209, 0, 0) : QColor(200, 200, 200));
            g.drawText(area, flags, na);
            return;
        }
        // The whole text in the suffix colour first: the name drawn over it leaves only the
        // suffix showing in that colour.
        if (!su.isEmpty()) {
            g.setPen(ZelmoGlobals::XXSuffixColor);
            g.drawText(area, flags, su);
        }
        g.setPen(Qt::black);
        g.drawText(area, flags, na);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("RenamerCanvas.Paint"));
    }
}

void RenamerCanvas::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    hl = true;
    update();
}

void RenamerCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    hl = false;
    update();
}

void RenamerCanvas::mousePressEvent(QMouseEvent* event)
{
    try {
        hl = false;
        update();
        if (event->button() != Qt::LeftButton)
            return;
        // The point is in the canvas's own coordinates; startEditing maps it into the line edit.
        if (auto* field = window()->findChild<RenamerField*>())
            field->startEditing(this, event->position().toPoint());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("RenamerCanvas.MouseDown"));
    }
}
