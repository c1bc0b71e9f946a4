// The picture view's image-info window and loupe, through its ImageInfo controller.
#include "preview/IMageinfoWin.h"
#include "preview/ImageInfo.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/QTIzoom.h"
#include "preview/TembryScrollCanvas2.h"

#include <QCursor>

namespace ImageInfoView {

// The callback reads the view whenever it runs, so it reports the offsets and sizes of that
// moment. It holds a bare pointer and may run only while the view exists. An idc is passed on only
// if the view has one.
ImageInfo* of(TembryScrollCanvas2* view)
{
    return ImageInfo::of(view, [view] {
        ImageInfoState state;
        state.held = view->originalPic();
        if (view->hasIdc())
            state.idc = view->idc();
        state.holder = view->myPPictureClass().get();
        state.geometry.view = QSize(view->Width(), view->Height());
        state.geometry.image = QSize(view->opw(), view->oph());
        state.geometry.displayed = QSize(view->displayedWidth(), view->displayedHeight());
        state.geometry.scroll = QPoint(view->px(), view->py());
        return state;
    });
}

void showFor(TembryScrollCanvas2* view, QPoint point)
{
    if (ImageInfo* info = of(view)) {
        info->showFor(point);
        // The window and loupe picture are copied back because the view keeps its own references;
        // mouseMovedWithoutButton tests m_iiw to decide whether the window must follow the mouse.
        view->setIiw(info->iiw());
        view->setLupep(info->loupe().Lupep());
    }
}

void followPointer(TembryScrollCanvas2* view, QPoint point)
{
    if (ImageInfo* info = of(view)) {
        info->followPointer(point);
        view->setLupep(info->loupe().Lupep());
    }
}

}

void TembryScrollCanvas2::iwin_show()
{
    ImageInfo* info = ImageInfoView::of(this);
    info->iwin_show();
    m_iiw = info->iiw();
}

void TembryScrollCanvas2::iwin_close()
{
    m_qtiz = nullptr;
    m_Lupep = nullptr;
    ImageInfoView::of(this)->iwin_close();
    m_iiw = nullptr;
}

void TembryScrollCanvas2::iwin_Update(bool force)
{
    ImageInfo* info = ImageInfoView::of(this);
    // No mouse event supplies a position here, so the cursor is read from the screen and mapped
    // into the view before the update runs.
    info->setPointer(mapFromGlobal(QCursor::pos()));
    info->iwin_Update(force);
    m_iiw = info->iiw();
    m_Lupep = info->loupe().Lupep();
}

void TembryScrollCanvas2::iwin_getLupe(int x, int y)
{
    ImageInfo* info = ImageInfoView::of(this);
    info->setPointer(QPoint(x, y));
    bool original = false;
    m_Lupep = info->iwin_getLupe(original);
}

// One loupe pixel per image pixel: the one-to-one mode, which leaves the chosen factor stored.
void TembryScrollCanvas2::iwin_setFactorToOriginalSize()
{
    // The flag belongs to the shared globals, not to this view, so it is set even while no window
    // is open; an open window is only asked to repaint.
    PPictureClassGlobals::ELupeshow1zu1 = true;
    if (m_iiw)
        m_iiw->update();
}

QColor TembryScrollCanvas2::GetColors(int x, int y)
{
    ImageInfo* info = ImageInfoView::of(this);
    // Asking for a colour also moves the controller's pointer to this position.
    info->setPointer(QPoint(x, y));
    return info->GetColors();
}
