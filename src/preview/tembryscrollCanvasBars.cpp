/*
 * Turns a change of a bar's value into a pan of the picture view. Each bar looks the view up among
 * its window's child widgets when first needed and keeps it in a guarded pointer. If the view is
 * destroyed that pointer becomes null, and the next value change searches again.
 */
#include "preview/tembryscrollCanvasBars.h"

#include "preview/TembryScrollCanvas2.h"

namespace {

// The first picture view of the bar's window.
TembryScrollCanvas2* firstView(QWidget* bar)
{
    const QWidget* host = bar->window();
    for (QWidget* control : host->findChildren<QWidget*>()) {
        if (auto* view = qobject_cast<TembryScrollCanvas2*>(control))
            return view;
    }
    return nullptr;
}

}

tembryscrollCanvasHs::tembryscrollCanvasHs(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    connect(this, &QScrollBar::valueChanged, this, &tembryscrollCanvasHs::ValueChanged);
}

void tembryscrollCanvasHs::iniscrollcanvas()
{
    if (!m_mysc)
        m_mysc = firstView(this);
}

void tembryscrollCanvasHs::ValueChanged(int value)
{
    iniscrollcanvas();
    // The argument is the step from px to -value: at px -30, a value of 50 gives -50 + 30 = -20.
    if (m_mysc && !m_block)
        m_mysc->scrollH(-value - m_mysc->px());
}

tembryscrollCanvasVs::tembryscrollCanvasVs(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    connect(this, &QScrollBar::valueChanged, this, &tembryscrollCanvasVs::ValueChanged);
}

void tembryscrollCanvasVs::iniscrollcanvas()
{
    if (!m_mysc)
        m_mysc = firstView(this);
}

void tembryscrollCanvasVs::ValueChanged(int value)
{
    iniscrollcanvas();
    if (m_mysc && !m_block)
        m_mysc->scrollV(-m_mysc->py() - value);
}
