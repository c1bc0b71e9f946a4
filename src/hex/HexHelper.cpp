#include "hex/HexHelper.h"

#include "controls/TexteditClass.h"
#include "hex/HexEdit.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The layout, in panel coordinates; y values are baselines.
constexpr int y0 = 13, y1 = 32, y2 = 47, y3 = 62;
constexpr int x0 = 5, x111 = 89, x1 = 65, x2 = 160, x22 = 100;
constexpr int xz0 = 32, xz1 = 110, xz2 = 200, xz22 = 150;
constexpr int w0 = 30, w11 = 58, w1 = 55, w2 = 90;
const QColor gcolor(245, 245, 245);

}

HexHelper::HexHelper(QWidget* parent)
    : QWidget(parent)
{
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
    hideValueField();
    if (!isVisible())
        return;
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
    bold.setPointSize(10);
    bold.setBold(true);
    QFont plain = bold;
    plain.setBold(false);
    p.fillRect(rect(), gcolor);
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(x0, y0, QStringLiteral("Pos: "));
    p.drawText(x111, y0, QStringLiteral("Sel: "));
    p.setPen(QColor(180, 180, 180));
    for (int i = 0; i < 4; ++i) {
        if (QWidget* field = helpfield[std::size_t(i)]; field && field->isVisible() && field->parentWidget() == this)
            p.drawRect(field->geometry().adjusted(-1, -1, 0, 0));
    }
    p.setPen(QColor(220, 220, 220));
    p.drawLine(0, height() - 1, width(), height() - 1);
    p.drawLine(0, 21, width(), 21);
    p.setPen(Qt::black);
    p.drawText(x0, y1, QStringLiteral("Byte: "));
    p.drawText(x0, y2, QStringLiteral("Asc: "));
    p.drawText(x0, y3, QStringLiteral("Bin: "));
    p.drawText(x1, y1, QStringLiteral("Short: "));
    p.drawText(x1, y2, QStringLiteral("UShort: "));
    p.drawText(x2, y1, QStringLiteral("Long: "));
    p.drawText(x2, y2, QStringLiteral("Ulong: "));
    p.drawText(x22, y3, stringtype + QStringLiteral(" \u25BE"));
    p.setFont(plain);
    p.drawText(xz0, y1, m_texts.byte);
    p.drawText(xz0, y2, m_texts.character);
    p.drawText(xz0, y3, m_texts.bits);
    p.drawText(xz1, y1, m_texts.shortValue);
    p.drawText(xz1, y2, m_texts.ushortValue);
    p.drawText(xz2, y1, m_texts.longValue);
    p.drawText(xz2, y2, m_texts.ulongValue);
    p.drawText(xz22, y3, p.fontMetrics().elidedText(m_texts.string, Qt::ElideRight, std::max(width() - xz22 - 3, 0)));
}

void HexHelper::chooseStringType(const QString& type)
{
    stringtype = type;
    if (myHexEditor) {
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
    if (QAction* chosen = menu.exec(global))
        chooseStringType(chosen->text());
}

bool HexHelper::clickAt(int x, int y)
{
    const int w22 = width() - xz22 - 2;
    if (x22 < x && x < xz22 && y2 < y && y < y3) {
        showMenu(mapToGlobal(QPoint(xz22, y2 + 2)));
        return true;
    }
    struct Area {
        int left, width;
        QString text;
    };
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
    if (y0 < y && y < y1)
        shown = hit(y1, {{xz0, w0, m_texts.byte}, {xz1, w1, m_texts.shortValue}, {xz2, w2, m_texts.longValue}});
    else if (y1 < y && y < y2)
        shown = hit(y2, {{xz0, w0, m_texts.character}, {xz1, w1, m_texts.ushortValue}, {xz2, w2, m_texts.ulongValue}});
    else if (y > y2)
        shown = hit(y3, {{xz0, w11, m_texts.bits}, {xz22, w22, m_texts.string}});
    if (!shown)
        hideValueField();
    return shown;
}

void HexHelper::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    clickAt(at.x(), at.y());
}

void HexHelper::showEF(int x, int y, int width, const QString& text)
{
    auto* field = qobject_cast<TexteditClass*>(helpfield[4].data());
    if (!field)
        return;
    const QPoint origin = field->parentWidget() == this ? QPoint() : pos();
    field->setGeometry(origin.x() + x - 1, origin.y() + y - 10, std::max(width - 4, 1), 14);
    field->setVisible(true);
    field->raise();
    field->setTextUnrecorded(text);
    field->SelectAll();
    if (field->editor())
        field->editor()->setFocus(Qt::OtherFocusReason);
}
