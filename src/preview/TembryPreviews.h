#pragma once

class TembryImagedescription;

// One item's stored previews; so far only the size rule the picture holder chooses by.
class TembryPreviews {
public:
    // The size a picture of the image described by idc needs in a view of width x height at a
    // zoom (0 fit without enlarging, -1 print size at 72 dpi, else a percentage), cut toward
    // zero. Leaves fw and fh alone without idc. An image of unknown size (0 wide or high)
    // needs the view's size; an unknown resolution counts as 72 dpi; a view without pixels
    // needs none.
    static void g_getfitsizes(int width, int height, int zoom, const TembryImagedescription* idc, int& fw, int& fh);
};
