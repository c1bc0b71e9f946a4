#pragma once

#include <QAnyStringView>
#include <QRect>
#include <QString>
#include <QWidget>

// Making a window's controls in code: each a child of its window under its layout name (what
// the window's own look-ups and the tests find it by), standing at its layout frame.
namespace ControlPlacing {

template <class Control>
Control* place(QWidget* parent, QAnyStringView name, QRect frame)
{
    auto control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(frame);
    return control;
}

// The same, with caption as the control's text.
template <class Control>
Control* place(QWidget* parent, QAnyStringView name, QRect frame, const QString& caption)
{
    Control* control = place<Control>(parent, name, frame);
    control->setText(caption);
    return control;
}

}
