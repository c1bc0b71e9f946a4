#pragma once

#include "controls/ControlPlacing.h"
#include "prefs/PrefsPage.h"

#include <QRect>
#include <QString>
#include <QWidget>

// Making the controls of a preferences page: each carries its layout name as object name and
// stands at its layout position moved by the panel's origin.
namespace PrefsControls {

inline constexpr QPoint kPanelOrigin{153, -3};

template <class Control>
Control* place(QWidget* parent, QAnyStringView name, QRect layout)
{
    return ControlPlacing::place<Control>(parent, name, layout.translated(-kPanelOrigin));
}

template <class Control>
Control* place(QWidget* parent, QAnyStringView name, QRect layout, const QString& caption)
{
    return ControlPlacing::place<Control>(parent, name, layout.translated(-kPanelOrigin), caption);
}

template <class Box>
Box* group(QWidget* parent, QAnyStringView name, QRect layout, const QString& title)
{
    Box* box = place<Box>(parent, name, layout);
    box->setTitle(title);
    return box;
}

}
