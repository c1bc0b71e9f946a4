#pragma once

#include <QString>

// The application's version record as the loggers read it: its development stage
// ("Development", "Alpha", "Beta", "Released") and its pre-release level as decimal text.
// The version record fills these at start; a build without one leaves them empty.
namespace AppVersion {

inline QString DevStage;
inline QString PrereleaseVersionLevel;

}
