#pragma once

#include "app/AppleEventMessage.h"

#include <functional>

// The program's run once it knows it is the one running copy: the application object, the
// services that need windows, the message socket, the menu bar, the start-up and the event loop.
// main runs it; a driver that uses the whole program runs the same start.
namespace ApplicationRun {

// pending is what this start delivers to itself once the start-up is done. beforeLoop, when
// given, runs once everything is in place, just before the event loop (the start-up runs in
// the loop).
int run(int argc, char* argv[], const AppleEventMessage& pending,
        const std::function<void()>& beforeLoop = {});

}
