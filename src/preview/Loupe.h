#pragma once

#include "multimedia/Picture.h"
#include "preview/QTIzoom.h"

#include <QPoint>
#include <QSize>

#include <memory>

class PPictureClass;

// A picture view at the moment of one loupe refresh, in numbers.
struct LoupeView {
    QSize view;            // the view's width and height
    QPoint pointer;        // in view coordinates
    QSize image;           // the image's own pixels (opw x oph)
    QSize displayed;       // the picture as drawn: image x zoom over the divisors, truncated
    QPoint scroll;         // left and top of the picture when it is larger than the view (px, py)

    // Displayed pixels per image pixel, per axis.
    double scaleX() const;
    double scaleY() const;
};

// The square magnified picture around the pointer: cut from the picture the view holds, or,
// when that is reduced and the original is asked for, from the holder's full-size picture or
// the file decoded once. One buffer is kept and redrawn; no file is opened on a move.
class Loupe {
public:
    // The loupe for view, or nullptr when held is null or a read fails. original tells whether
    // it shows the image's own pixels (left alone when there is no picture). fromFile: the
    // original is asked for (the setting, or the Command key).
    PictureRef picture(const LoupeView& view, const PictureRef& held, PPictureClass* holder,
                       bool fromFile, bool& original);
    // Forgets the buffer and the decoded file.
    void drop();

    // The loupe buffer.
    const PictureRef& Lupep() const { return m_Lupep; }
    // The file, decoded on first use.
    QTIzoom* qtiz() const { return m_qtiz.get(); }

private:
    PictureRef m_Lupep;
    std::unique_ptr<QTIzoom> m_qtiz;

    static void cut(Picture& into, const Picture& source, int x, int y, int n);
};
