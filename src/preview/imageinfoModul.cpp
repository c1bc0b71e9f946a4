/*
 * Stores the loupe's edge unclamped and applies the floor only on reading: a 90 by 70 canvas
 * stores 90, yet 120 is returned.
 */
#include "preview/imageinfoModul.h"

#include "foundation/globalrunning.h"

namespace imageinfoModul {

int getimageinfoPsize()
{
    const int size = EimageinfoPsize >= 120 ? EimageinfoPsize : 120;
    globalrunning::ccc(QStringLiteral("++++") + QString::number(size));
    return size;
}

void setimageinfoPsize(int width, int height)
{
    EimageinfoPsize = width > height ? width : height;
    globalrunning::ccc(QStringLiteral("loupe size ") + QString::number(EimageinfoPsize));
}

}
