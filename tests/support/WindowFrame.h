#pragma once

#include <QTest>
#include <QWindow>

// Waits until the window manager has told the native window its frame. Asked of the native
// window: a widget's own copy of the frame is refreshed only by a later move, and the frame
// extents can arrive after the last one.
inline bool waitForFrame(QWindow* window, int timeoutMs)
{
    return window != nullptr
           && QTest::qWaitFor([window] { return window->frameMargins().top() > 0; }, timeoutMs);
}
