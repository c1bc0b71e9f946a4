/*
 * Maps a vertical scroll bar's int value to 64-bit rows. setRowMaximum fixes the scale, which
 * setRow divides by and row() multiplies by, so the row maximum has to be set before a row. Value
 * changes reach the editor as rows through changed().
 */
#include "hex/HexEditorScrollbar.h"

#include "hex/HexEdit.h"

#include <QProxyStyle>

#include <algorithm>
#include <climits>

namespace {

// The band around the bar within which a thumb drag stays in force.
class CancelBandStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_MaximumDragDistance)
            return HexEditorScrollbar::kCancelMargin;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}

HexEditorScrollbar::HexEditorScrollbar(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    auto* style = new CancelBandStyle;
    // setStyle does not take ownership, so the bar has to own the style.
    style->setParent(this);
    setStyle(style);
    setTracking(true);
    setPageStep(kPageStep);
    setSingleStep(1);
    setRange(0, 0);
    connect(this, &QScrollBar::valueChanged, this, &HexEditorScrollbar::changed);
}

HexEditorScrollbar::~HexEditorScrollbar() = default;

void HexEditorScrollbar::setRowMaximum(qint64 rows)
{
    m_rows = rows;
    // Rounds up: 3,000,000,000 rows give a scale of 2 and a maximum of 1,500,000,000.
    m_scale = rows > INT_MAX ? (rows + INT_MAX - 1) / INT_MAX : 1;
    // Lowering the maximum can clamp the value, which would otherwise scroll the editor.
    const QSignalBlocker quiet(this);
    setMaximum(int(std::max<qint64>(rows, 0) / m_scale));
}

void HexEditorScrollbar::setRow(qint64 row)
{
    setValue(int(std::clamp<qint64>(row, 0, std::max<qint64>(m_rows, 0)) / m_scale));
}

qint64 HexEditorScrollbar::row() const
{
    return std::min<qint64>(qint64(value()) * m_scale, std::max<qint64>(m_rows, 0));
}

void HexEditorScrollbar::changed(int value)
{
    Q_UNUSED(value)
    if (editor)
        editor->scrolledTo(row());
}
