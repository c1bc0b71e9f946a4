/*
 * Turns decoded values into texts, paints them at fixed coordinates and maps clicks back to the
 * same coordinates. showinfo fills m_texts, paintEvent draws from it, and clickAt picks the text
 * under the mouse and hands it to showEF, which lays the value field over it. Choosing a string
 * type goes through the hex view, which is asked for its values again. fitPosition separately
 * widens the position field and shifts its right-hand neighbours, and paintEvent applies the same
 * shift to the "Sel: " label.
 */
#include "hex/HexHelper.h"

#include "controls/TexteditClass.h"
#include "hex/HexEdit.h"

#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// The layout, in panel coordinates; y values are baselines.
constexpr int kY0 = 13, kY1 = 32, kY2 = 47, kY3 = 62;
constexpr int kX0 = 5, kX111 = 89, kX1 = 65, kX2 = 160, kX22 = 100;
constexpr int kXZ0 = 32, kXZ1 = 110, kXZ2 = 200, kXZ22 = 150;
constexpr int kW0 = 30, kW11 = 58, kW1 = 55, kW2 = 90;
const QColor gcolor(245, 245, 245);

// The width a one-line field of this width has for its text: what its frame and margins leave,
// less the caret's pixel.
int textRoom(const QLineEdit& line, int width)
{
    QStyleOptionFrame option;
    option.initFrom(&line);
    option.rect = QRect(0, 0, width, line.height());
    option.lineWidth = line.hasFrame() ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &line) : 0;
    const QRect contents = line.style()->subElementRect(QStyle::SE_LineEditContents, &option, &line);
    const QMargins margins = line.textMargins();
    constexpr int kLineEditMargin = 2;    // the line edit's own, on each side
    // With contents 60 pixels wide and no text margins, 60 - 4 - 1 = 55 pixels remain for digits.
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditMargin - 1;
}

}

HexHelper::HexHelper(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first. Any
    // change there must keep covering every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

HexHelper::~HexHelper() = default;

void HexHelper::hideValueField()
{
    if (helpfield[4])
        helpfield[4]->setVisible(false);
}

void HexHelper::showinfo(const HexValues& values)
{
    // The field holds a copy of an earlier text, so it goes before the values change, even when
    // the panel is hidden and the new values are dropped.
    hideValueField();
    if (!isVisible())
        return;
    // The two leading spaces keep unsigned numbers off their labels on screen; clickAt trims them
    // before the text reaches the value field.
    m_texts.byte = QStringLiteral("  %1").arg(values.byte);
    m_texts.character = HexValueDecoding::shown(values.character, 1);
    m_texts.bits = values.bits;
    m_texts.shortValue = HexValueDecoding::number(values.shortValue ? std::optional<qint64>(*values.shortValue) : std::nullopt);
    m_texts.ushortValue = values.ushortValue ? QStringLiteral("  %1").arg(*values.ushortValue) : QStringLiteral("-");
    m_texts.longValue = HexValueDecoding::number(values.longValue);
    m_texts.ulongValue = values.ulongValue ? QStringLiteral("  %1").arg(*values.ulongValue) : QStringLiteral("-");
    m_texts.string = HexValueDecoding::shown(values.string, kMaxString);
    update();
}

void HexHelper::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter p(this);
    QFont bold = font();
    bold.setPixelSize(10);
    bold.setBold(true);
    QFont plain = bold;
    plain.setBold(false);
    p.fillRect(rect(), gcolor);
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(kX0, kY0, QStringLiteral("Pos: "));
    p.drawText(kX111 + m_shift, kY0, QStringLiteral("Sel: "));
    p.setPen(QColor(180, 180, 180));
    // Frames the first four fields only; the value field, index 4, gets none. The parent is
    // checked because geometry() is in the parent's coordinates and would be misplaced here for a
    // field living elsewhere.
    for (int i = 0; i < 4; ++i) {
        // drawRect covers one pixel more than the width: a field on columns 10 to 29 gets its
        // frame on columns 9 and 30, just outside it.
        if (QWidget* field = helpfield[std::size_t(i)]; field && field->isVisible() && field->parentWidget() == this)
            p.drawRect(field->geometry().adjusted(-1, -1, 0, 0));
    }
    p.setPen(QColor(220, 220, 220));
    p.drawLine(0, height() - 1, width(), height() - 1);
    p.drawLine(0, 21, width(), 21);
    p.setPen(Qt::black);
    p.drawText(kX0, kY1, QStringLiteral("Byte: "));
    p.drawText(kX0, kY2, QStringLiteral("Asc: "));
    p.drawText(kX0, kY3, QStringLiteral("Bin: "));
    p.drawText(kX1, kY1, QStringLiteral("Short: "));
    p.drawText(kX1, kY2, QStringLiteral("UShort: "));
    p.drawText(kX2, kY1, QStringLiteral("Long: "));
    p.drawText(kX2, kY2, QStringLiteral("Ulong: "));
    p.drawText(kX22, kY3, stringtype + QStringLiteral(" \u25BE"));
    p.setFont(plain);
    p.drawText(kXZ0, kY1, m_texts.byte);
    p.drawText(kXZ0, kY2, m_texts.character);
    p.drawText(kXZ0, kY3, m_texts.bits);
    p.drawText(kXZ1, kY1, m_texts.shortValue);
    p.drawText(kXZ1, kY2, m_texts.ushortValue);
    p.drawText(kXZ2, kY1, m_texts.longValue);
    p.drawText(kXZ2, kY2, m_texts.ulongValue);
    p.drawText(kXZ22, kY3, p.fontMetrics().elidedText(m_texts.string, Qt::ElideRight, std::max(width() - kXZ22 - 3, 0)));
}

void HexHelper::chooseStringType(const QString& type)
{
    stringtype = type;
    if (myHexEditor) {
        // The view needs the new type before showinfo, which has it supply the values again.
        myHexEditor->stringtype = type;
        myHexEditor->showinfo();
    }
    update();
}

void HexHelper::showMenu(const QPoint& global)
{
    QMenu menu;
    for (const QString& type : {QStringLiteral("PString"), QStringLiteral("CString")}) {
        QAction* action = menu.addAction(type);
        action->setCheckable(true);
        action->setChecked(type == stringtype);
    }
    // The helper may go while its menu is up (its window closed under it).
    const QPointer<HexHelper> self(this);
    QAction* chosen = menu.exec(global);
    if (chosen && self)
        chooseStringType(chosen->text());
}

bool HexHelper::clickAt(int x, int y)
{
    // The string area takes the rest of the panel: at a width of 300 it is 148 wide and ends at
    // 298.
    const int w22 = width() - kXZ22 - 2;
    // The string type label, between x 100 and 150 and y 47 and 62, opens the menu and returns
    // before any value area is tested.
    if (kX22 < x && x < kXZ22 && kY2 < y && y < kY3) {
        showMenu(mapToGlobal(QPoint(kXZ22, kY2 + 2)));
        return true;
    }
    struct Area {
        int left, width;
        QString text;
    };
    // Tests the areas of one row, with both edges excluded. A click at (115, 25) lies between
    // baselines 13 and 32 and between x 110 and 165, so it shows the short value.
    auto hit = [&](int baseline, std::initializer_list<Area> areas) {
        for (const Area& a : areas) {
            if (a.left < x && x < a.left + a.width) {
                showEF(a.left, baseline, a.width, a.text.trimmed());
                return true;
            }
        }
        return false;
    };
    bool shown = false;
    if (kY0 < y && y < kY1)
        shown = hit(kY1, {{kXZ0, kW0, m_texts.byte}, {kXZ1, kW1, m_texts.shortValue}, {kXZ2, kW2, m_texts.longValue}});
    else if (kY1 < y && y < kY2)
        shown = hit(kY2, {{kXZ0, kW0, m_texts.character}, {kXZ1, kW1, m_texts.ushortValue}, {kXZ2, kW2, m_texts.ulongValue}});
    else if (y > kY2)
        shown = hit(kY3, {{kXZ0, kW11, m_texts.bits}, {kXZ22, w22, m_texts.string}});
    // A click that meets no value area dismisses the value field.
    if (!shown)
        hideValueField();
    return shown;
}

void HexHelper::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    clickAt(at.x(), at.y());
}

void HexHelper::fitPosition(int digits)
{
    auto* field = qobject_cast<TexteditClass*>(helpfield[1].data());
    if (!field || field->parentWidget() != this || !field->lineEdit())
        return;
    // The design positions are taken once, on the first call that finds a usable field. Later
    // shifts start from them, so repeated calls do not add up; children created afterwards are not
    // moved.
    if (m_designX.empty()) {
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            m_designX.emplace_back(child, child->x());
        m_designWidth = field->width();
    }
    const QLineEdit& line = *field->lineEdit();
    const int frame = field->width() - line.width();
    const int text = line.fontMetrics().horizontalAdvance(QString(std::max(digits, 1), QLatin1Char('0')));
    // If the text needs 52 pixels and the design width leaves room for 40, the shift is 12. A
    // shorter number later brings it back down to 0, which restores the design.
    const int shift = std::max(0, text - textRoom(line, m_designWidth - frame));
    if (shift == m_shift && field->width() == m_designWidth + shift)
        return;
    m_shift = shift;
    const auto design = std::find_if(m_designX.begin(), m_designX.end(),
                                     [field](const auto& control) { return control.first == field; });
    const int fieldX = design != m_designX.end() ? design->second : field->x();
    field->resize(m_designWidth + shift, field->height());
    for (const auto& [child, x] : m_designX) {
        // Compares design positions, not current ones, so the same children move on every call.
        // Children deleted since then read as null and are skipped.
        if (child && child != field && x > fieldX)
            child->move(x + shift, child->y());
    }
    update();
}

void HexHelper::showEF(int x, int y, int width, const QString& text)
{
    auto* field = qobject_cast<TexteditClass*>(helpfield[4].data());
    if (!field)
        return;
    // A field that is not the panel's child is placed in its own parent's coordinates, so the
    // panel's position is added; this fits a field that shares the panel's parent.
    const QPoint origin = field->parentWidget() == this ? QPoint() : pos();
    // y is a text baseline: 32 puts the field's top at 22, and its height of 14 spans the drawn
    // line.
    field->setGeometry(origin.x() + x - 1, origin.y() + y - 10, std::max(width - 4, 1), 14);
    field->setVisible(true);
    field->raise();
    field->SetText(text);
    field->SelectAll();
    if (field->editor())
        field->editor()->setFocus(Qt::OtherFocusReason);
}
