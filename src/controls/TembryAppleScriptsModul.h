#pragma once

#include <QStringList>

#include <functional>

// The script module of the command buttons: the names of the scripts and their runner.
namespace TembryAppleScriptsModul {

inline QStringList SASnames;                     // empty at start; nothing adds to it yet
inline std::function<void(int)> runScript;       // installed by whoever provides scripts

// Runs the script with the 0-based index of its name; nothing happens without a runner.
void DoSAS(int index);

}
