#pragma once

#include "controls/StaticText11p.h"
#include "prefs/PrefsControls.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <type_traits>

// Makes a page's controls where the layout draws them: the layout places them on the window,
// the page starts at the panel's origin (153, -3).
namespace PrefsControlPlacing {

template <class Control>
Control* place(QWidget* page, const QString& name, int left, int top, int width, int height,
               const QString& caption = QString())
{
    auto control = PrefsControls::place<Control>(page, name, QRect(left, top, width, height));
    if constexpr (std::is_base_of_v<QAbstractButton, Control> || std::is_base_of_v<QLabel, Control>)
        control->setText(caption);
    else if constexpr (std::is_base_of_v<QGroupBox, Control>)
        control->setTitle(caption);
    return control;
}

// Wraps the label's text into lines. Once the label has its face it grows down to the lines
// the machine's font needs, where they are more than the designed height holds.
inline void wrap(StaticText11p* label)
{
    label->setWordWrap(true);
    QObject::connect(label, &StaticText11p::open, label, [label] {
        label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
    });
}

}
