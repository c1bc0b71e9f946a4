#pragma once

#include <QWidget>

// Sets a member a control draws from and repaints the control when it changed; an unchanged
// value repaints nothing, so a draw that sets its own look does not loop.
template <typename T, typename V>
void changeLook(QWidget& view, T& member, const V& value)
{
    if (member == value)
        return;
    member = value;
    view.update();
}
