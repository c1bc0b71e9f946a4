#pragma once

// A view's request to the picture holder: a picture for a view of width x height at a zoom (0
// fit, -1 print size, else percent) and page, opening the original when the file's measured
// size is within maxOriginal (-99: whatever its size), or at the zoom's size when loadOriginal.
struct PictureFitRequest {
    int width = 0;
    int height = 0;
    int page = 1;
    int zoom = 0;
    int maxOriginal = 0;
    bool loadOriginal = false;
    bool operator==(const PictureFitRequest&) const = default;
};
