#include "preview/TembryPreviews.h"

#include "preview/TembryImagedescription.h"

namespace {

// w x h into the view, keeping its proportions; equal proportions take the view's height.
void fitInto(double w, double h, int width, int height, int& fw, int& fh)
{
    if (h / w < static_cast<double>(height) / width) {
        fw = width;
        fh = static_cast<int>(h * (width / w));
    } else {
        fh = height;
        fw = static_cast<int>(w * (height / h));
    }
}

}

void TembryPreviews::g_getfitsizes(int width, int height, int zoom, const TembryImagedescription* idc, int& fw,
                                   int& fh)
{
    if (!idc)
        return;
    const double W = idc->width;
    const double H = idc->height;
    if (zoom != 0 && zoom != -1) {
        fw = static_cast<int>(W / 100 * zoom);
        fh = static_cast<int>(H / 100 * zoom);
        return;
    }
    if (width <= 0 || height <= 0) {
        fw = 0;
        fh = 0;
        return;
    }
    if (W <= 0 || H <= 0) {
        fw = width;
        fh = height;
        return;
    }
    if (zoom == 0) {
        if (W < width && H < height) {
            fw = idc->width;
            fh = idc->height;
        } else {
            fitInto(W, H, width, height, fw, fh);
        }
        return;
    }
    const double X = idc->hres > 0 ? idc->hres : 72;
    const double Y = idc->vres > 0 ? idc->vres : 72;
    const int pw = static_cast<int>(W / X * 72);
    const int ph = static_cast<int>(H / Y * 72);
    if (pw <= width && ph <= height) {
        fw = pw;
        fh = ph;
    } else if (pw <= 0 || ph <= 0) {
        // A print size thinner than a pixel: nothing to keep the proportions of.
        fw = pw < width ? pw : width;
        fh = ph < height ? ph : height;
    } else {
        fitInto(pw, ph, width, height, fw, fh);
    }
}
