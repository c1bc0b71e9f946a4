#pragma once

// What the movie views show.
namespace Moviemodul {

inline bool EcurrIsMovie = false;   // the current item is shown as a movie or sound

}
