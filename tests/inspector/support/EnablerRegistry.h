#pragma once

#include <QString>

#include <utility>
#include <vector>

// The enabler registry filled by hand, as a load would leave it, and emptied again.
namespace EnablerRegistry {

// One file in folder per entry (file name, creator), registered in this order; a later file
// for the same creator takes its index over.
void registerEnablers(const QString& folder, const std::vector<std::pair<QString, QString>>& enablers);

// No enabler loaded, none disabled.
void clear();

}
