/*
 * Swaps a placeholder for its real control on first show: arm stores the builder, buildNow runs it
 * without recording the result, and only retire makes later setVisible calls go to the control.
 */
#include "inspector/PreviewStandIn.h"

#include <utility>

PreviewStandIn::PreviewStandIn(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void PreviewStandIn::arm(std::function<QWidget*()> build)
{
    m_build = std::move(build);
}

QWidget* PreviewStandIn::buildNow()
{
    if (m_built || !m_build)
        return m_built;
    // A copy: the build may retire this stand-in, and the call must outlive that.
    const std::function<QWidget*()> build = m_build;
    return build();
}

void PreviewStandIn::retire(QWidget* control)
{
    m_built = control;
    m_build = nullptr;
    // The base call is needed: with m_built already set, the override would hide the new control
    // instead.
    QWidget::setVisible(false);
}

void PreviewStandIn::setVisible(bool visible)
{
    if (m_built) {
        m_built->setVisible(visible);
        return;
    }
    if (visible && m_build) {
        if (QWidget* control = buildNow()) {
            control->setVisible(true);
            return;
        }
    }
    // Also reached when the build returns nullptr; unless retired, the builder stays for the next
    // show.
    QWidget::setVisible(visible);
}
