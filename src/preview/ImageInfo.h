#pragma once

#include "multimedia/Picture.h"
#include "preview/ImageInfoClient.h"
#include "preview/Loupe.h"
#include "preview/TembryImagedescription.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class IMageinfoWin;
class PPictureClass;

// What the image-info window reads of its view at one refresh.
struct ImageInfoState {
    PictureRef held;                                // the picture the view holds (originalPic)
    std::optional<TembryImagedescription> idc;      // its measurements
    PPictureClass* holder = nullptr;                // the view's picture holder
    LoupeView geometry;                             // sizes and place; its pointer is filled in
};

// The image-info window of one picture view: opens it below the view, refreshes it for the
// pointer (position in image pixels, colour on screen, loupe), puts the loupe on the clipboard
// while C is held, and closes it with the loupe state. A child of the view.
class ImageInfo : public QObject, public ImageInfoClient {
    Q_OBJECT
public:
    using StateSource = std::function<ImageInfoState()>;
    ImageInfo(QWidget* view, StateSource state);
    ~ImageInfo() override;

    // The one the view carries, made on first use with the state source (ignored later).
    static ImageInfo* of(QWidget* view, const StateSource& state = {});

    // The view's mouse handling: opens the window for a point in view coordinates, or
    // refreshes it when open; followPointer refreshes an open window only.
    void showFor(QPoint point);
    void followPointer(QPoint point);
    // The pointer the next refresh reads, without refreshing.
    void setPointer(QPoint point) { m_pointer = point; }

    void iwin_show();                           // toggle, for the zoom panel's info button
    void iwin_Update(bool create) override;
    void iwin_close() override;
    // The colour the view shows at the pointer; black on its first row or column, outside it,
    // or when it shows nothing.
    QColor GetColors() const;
    PictureRef iwin_getLupe(bool& original);

    IMageinfoWin* iiw() const { return m_window; }
    Loupe& loupe() { return m_loupe; }

private:
    QPoint pointer() const;
    void copyLoupe(const PictureRef& lupe);

    QWidget* m_view;
    StateSource m_state;
    QPointer<IMageinfoWin> m_window;
    Loupe m_loupe;
    std::optional<QPoint> m_pointer;
};

class TembryScrollCanvas2;

// The picture view's side: the controller of a view, reading its picture, measurements and
// zoom; what the view's mouse handling calls.
namespace ImageInfoView {

ImageInfo* of(TembryScrollCanvas2* view);
// A press or drag with Command (and without Space) at a point of the view: opens or refreshes.
void showFor(TembryScrollCanvas2* view, QPoint point);
// A move over the view: refreshes an open window.
void followPointer(TembryScrollCanvas2* view, QPoint point);

}
