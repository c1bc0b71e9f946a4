#pragma once

#include <QString>

#include <functional>

// The debugger console: one short text per call. The real backend writes a line to stderr;
// tests install a sink that collects the lines.
namespace DebugConsole {

void write(const QString& text);

// Replaces the backend; an empty function restores stderr.
void setSinkForTesting(std::function<void(const QString&)> sink);

}
