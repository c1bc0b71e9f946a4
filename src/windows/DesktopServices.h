#pragma once

// The window system's side of the platform services whose standard answers need none (a job
// run alone): the keyboard state asked of the window system, its beep, the busy cursor and our
// own windows in the process table. install() at start.
namespace DesktopServices {
void install();
}
