#pragma once

#include <QtGlobal>

// Libraries only some items need (movie decoding and playback, camera raw, PDF) are modules
// beside the program, loaded the first time such an item is shown: a start maps none of them
// nor the libraries under them. A module is looked for in the program's own folder only.
namespace ProgramModule {

// The entry function named entryName of the module fileName in the program's folder; nullptr,
// with a warning, when the module is missing or lacks it. A loaded module stays for the life
// of the process: the objects it hands out outlive any one caller.
QFunctionPointer entry(const char* fileName, const char* entryName);

// The interface a module's entry returns; nullptr when it is missing or of another version.
template <typename Api>
const Api* load(const char* fileName, const char* entryName, int version)
{
    using Entry = const Api* (*)();
    const auto function = reinterpret_cast<Entry>(entry(fileName, entryName));
    const Api* api = function ? function() : nullptr;
    return api && api->version == version ? api : nullptr;
}

}
