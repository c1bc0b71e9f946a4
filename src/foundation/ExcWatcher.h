#pragma once

#include <QString>

#include <exception>

// Told of every exception the loggers are handed, on the thread that logs it, before it is
// written anywhere. The test programs install one so that an exception a method swallowed fails
// the test that met it; the program installs none.
namespace Exc {

using Watcher = void (*)(std::exception_ptr error, const QString& location);

// One watcher at a time; nullptr removes it. Install before any thread can log.
void setWatcher(Watcher watcher);

}
