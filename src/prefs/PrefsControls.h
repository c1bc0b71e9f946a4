#pragma once

#include "prefs/PrefsPage.h"

#include <QRect>
#include <QString>
#include <QWidget>

// Making the controls of a preferences page: each carries its layout name as object name and
// stands at its layout position moved by the panel's origin.
namespace PrefsControls {

inline constexpr QPoint kPanelOrigin{153, -3};

template <class Control>
Control* place(QWidget* parent, const QString& name, QRect layout)
{
    auto control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(layout.translated(-kPanelOrigin));
    return control;
}

template <class Control>
Control* place(QWidget* parent, const char* name, QRect layout)
{
    return place<Control>(parent, QString::fromLatin1(name), layout);
}

template <class Control>
Control* place(QWidget* parent, const char* name, QRect layout, const QString& caption)
{
    Control* control = place<Control>(parent, name, layout);
    control->setText(caption);
    return control;
}

template <class Box>
Box* group(QWidget* parent, const char* name, QRect layout, const QString& title)
{
    Box* box = place<Box>(parent, name, layout);
    box->setTitle(title);
    return box;
}

}
