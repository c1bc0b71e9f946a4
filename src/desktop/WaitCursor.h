#pragma once

// The application's busy cursor. While a Pause lives, a wait or busy cursor the application
// shows is lifted; it comes back when the Pause ends. Off the window thread, or without a
// window system, a Pause does nothing.
namespace WaitCursor {

class Pause {
public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

private:
    int m_lifted = -1;   // the lifted cursor's shape, or -1
};

}
