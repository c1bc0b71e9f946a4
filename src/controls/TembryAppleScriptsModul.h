#pragma once

#include <QStringList>

#include <functional>

// The script module of the command buttons: the names of the scripts and their runner.
namespace TembryAppleScriptsModul {

// A hook other code may install with its scripts' names; nothing installs one by default, so
// the list stays empty and DoSAS does nothing.
inline QStringList SASnames;
inline std::function<void(int)> runScript;

// Runs the script with the 0-based index of its name; nothing happens without a runner.
void DoSAS(int index);

}
