/*
 * Checks the display size worked out from a view, a zoom setting and a picture's own size and
 * resolution. One test feeds the static size function a table of rows through a freshly filled
 * description, the other passes no description at all.
 */
#include "preview/TembryPreviews.h"

#include "preview/TembryImagedescription.h"

#include <gtest/gtest.h>

TEST(TembryPreviewsTest, TheFittedSizeFollowsTheZoomAndNeverDividesByZero)
{
    // Zoom 0 fits, a positive zoom is a percentage and -1 is print size at 72 dpi: 3000 * 72 / 300
    // = 720. Fractions are cut off, so 400 * 2000 / 3000 = 266.67 is expected as 266.
    const struct {
        const char* name;
        int width, height;      // the view
        int zoom;
        int W, H, dpi;          // the image
        int fw, fh;
    } cases[] = {
        {"fit a large image", 400, 300, 0, 3000, 2000, 72, 400, 266},
        {"percent", 400, 300, 50, 3000, 2000, 72, 1500, 1000},
        {"print size, then fitted", 400, 300, -1, 3000, 2000, 300, 400, 266},
        {"print size that fits", 800, 600, -1, 3000, 2000, 300, 720, 480},
        {"a small image stays", 400, 300, 0, 300, 200, 72, 300, 200},
        {"as wide as the view: fitted", 400, 300, 0, 400, 200, 72, 400, 200},
        {"equal proportions take the height", 400, 300, 0, 800, 600, 72, 400, 300},
        {"a tall image", 400, 300, 0, 1000, 3000, 72, 100, 300},
        {"unknown size needs the view", 400, 300, 0, 0, 0, 72, 400, 300},
        {"unknown height needs the view", 400, 300, 0, 3000, 0, 72, 400, 300},
        {"unknown size in percent", 400, 300, 50, 0, 0, 72, 0, 0},
        {"unknown resolution counts as 72", 400, 300, -1, 300, 200, 0, 300, 200},
        {"print size under a pixel wide", 400, 300, -1, 1, 3000, 300, 0, 300},
        {"a view without width", 0, 300, 0, 3000, 2000, 72, 0, 0},
        {"a view without height", 400, 0, -1, 3000, 2000, 300, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TembryImagedescription idc;
        idc.width = c.W;
        idc.height = c.H;
        idc.hres = c.dpi;
        idc.vres = c.dpi;
        // No row expects -5, so outputs left unwritten fail even where the answer is 0 x 0.
        int fw = -5;
        int fh = -5;
        TembryPreviews::g_getfitsizes(c.width, c.height, c.zoom, &idc, fw, fh);
        EXPECT_EQ(fw, c.fw);
        EXPECT_EQ(fh, c.fh);
    }
}

TEST(TembryPreviewsTest, WithoutDescriptionNothingIsSet)
{
    // Two different values, so a swap of the outputs shows as well as an overwrite.
    int fw = 7;
    int fh = 9;
    TembryPreviews::g_getfitsizes(400, 300, 0, nullptr, fw, fh);
    EXPECT_EQ(fw, 7);
    EXPECT_EQ(fh, 9);
}
