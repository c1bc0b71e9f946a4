/*
 * Two stacked tool buttons pass their clicks on to the Up and Down callbacks, which are looked up
 * at each click, so they can be set or replaced after construction.
 */
#include "renamer/LittleArrows.h"

#include <QToolButton>

LittleArrows::LittleArrows(QWidget* parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] {
        if (Up)
            Up();
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        if (Down)
            Down();
    });
}

void LittleArrows::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 15 gives 7 above and 8 below.
    m_down->setGeometry(0, half, width(), height() - half);
}
