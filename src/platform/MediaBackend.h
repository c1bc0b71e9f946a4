#pragma once

// Qt Multimedia plays through its FFmpeg backend, which decodes what libav decodes (the movie
// stills' library): the GStreamer backend needs plugins a system may lack, and without them
// Qt 6.4 crashes as the first player is made. A backend the user named in QT_MEDIA_BACKEND is
// kept. Called before the first player is made; later calls change nothing.
namespace MediaBackend {

void choose();

}
