#pragma once

// What the image-info window and its loupe ask of the picture view they serve.
class ImageInfoClient {
public:
    virtual ~ImageInfoClient() = default;
    // Refreshes the window for the pointer; create: open it when none is open.
    virtual void iwin_Update(bool create) = 0;
    // Drops the loupe state and closes the window.
    virtual void iwin_close() = 0;
};
