#pragma once

#include "items/FolderItem.h"
#include "multimedia/Picture.h"
#include "preview/TembryImagedescription.h"

// Opens image, PDF and movie files as pictures fitting a wanted box, choosing the reader by the
// file's kind, and fits pictures into a box. A box of w x h means: -1 in either, print size at
// 72 dpi; 0 in either, the original size; both above 0, fitted without enlarging. One object
// per use; after an open, idc holds the measurements of the file.
class TembryGetPicture {
public:
    const TembryImagedescription& idc() const { return m_idc; }

    // Chooses the reader and always stores its outcome (nullptr on failure) into picture;
    // index is the image of a file that holds several (1 the first; a PDF's page).
    int IOpenAsPictureFull(const FolderItem& item, int w, int h, PictureRef& picture, int index);
    // The general image reader.
    int IopenAsPictureQTImp(const FolderItem& item, int w, int h, PictureRef& picture, int index);
    // JPEG data that fails the content test.
    int IOpenasJPEGMBS(const FolderItem& item, int w, int h, PictureRef& picture);
    // TIFF files the general reader rejects.
    int IopenAsPictureMBSTiff(const FolderItem& item, int w, int h, PictureRef& picture);
    int IOpenPCX(const FolderItem& item, int w, int h, PictureRef& picture);
    // A movie's poster (position -1) or its picture at a position of its time line.
    int IopenAsPictureQTMov(const FolderItem& item, int w, int h, PictureRef& picture, double position);
    // A movie's picture at a whole position.
    int IGetNthMovieFrame(const FolderItem& item, double position, int unused1, int unused2, PictureRef& picture);
    // The picture of a file for a preview of size x size by kind (1 image, 2 movie, 9 PDF).
    PictureRef GetPictureFromPicture(const FolderItem& item, int size, int kind);

    // p fitted into w x h keeping its proportions when it is larger or force is set (a picture
    // higher than wide gets height h, any other width w, the other side cut toward zero);
    // otherwise an unscaled 32-bit copy. nullptr for no picture.
    PictureRef ResizePic(const PictureRef& p, int w, int h, bool force) const;

    // The size a sourceWidth x sourceHeight image takes in a box of w x h (both above 0): its
    // own when smaller on both sides, else the side that limits it fills the box; the other side
    // cut toward zero. Empty when a side is not above 0.
    static QSize BoxFit(int sourceWidth, int sourceHeight, int w, int h);
    // Makes FileTypes::OpenAsPictureFull open through a fresh opener.
    static void installOpener();

private:
    TembryImagedescription m_idc;
};
