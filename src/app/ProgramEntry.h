#pragma once

#include "app/AppleEventMessage.h"

#include <memory>

class LocalMessageServer;

// The start of the program around its message socket: one running copy per user. A second
// start hands its message to the running copy and ends; the first one listens on the socket
// and delivers its own message to itself.
namespace ProgramEntry {

inline constexpr int kExitHandled = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitNoRunningCopy = 2;
inline constexpr int kExitNotHandled = 3;

// Runs before any window exists. True when this process is done (exitCode set): a version or
// usage answer, or a message the running copy took. False when this process must become the
// program; pending then holds what it delivers to itself once it runs.
bool runWithoutWindow(int argc, char* argv[], int& exitCode, AppleEventMessage& pending);

// Once the application object exists. Null and exitCode set when another copy won the race to
// the socket (the pending message went there); otherwise the listening server, or null with
// the program running without a socket when the socket cannot be made.
std::unique_ptr<LocalMessageServer> listen(const AppleEventMessage& pending, int& exitCode,
                                           bool& done);

// Hands the start's own message to the dispatcher, checked like any message from the socket.
void deliver(const AppleEventMessage& pending);

}
