#pragma once

#include <functional>

// The system version as the program's version checks expect it: four binary-coded-decimal
// nibbles (0x1049 reads as 10.4.9). Linux offers everything the program asks of the newest
// system it knows, so it answers as that system does.
namespace SystemVersion {

inline constexpr int kLinuxSystemVersion = 0x1049;

// Result code 0 with response filled, or the failure code (response left alone).
int query(int& response);

// Replaces the backend; an empty function restores the real one.
void setBackendForTesting(std::function<int(int&)> backend);

}
