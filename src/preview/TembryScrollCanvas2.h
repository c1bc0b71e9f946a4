#pragma once

#include "platform/Picture.h"
#include "platform/Timer.h"
#include "preview/PreviewViews.h"
#include "preview/TembryImagedescription.h"
#include "preview/ZoomModel.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class HCMenu;
class IMageinfoWin;
class PPictureClass;
class QPainter;
class QTIzoom;
class TembryScrollCanvas2;
class Tembryscrollcanvascursortimer;
class ZoomPanelLink;
class tembryscrollCanvasHs;
class tembryscrollCanvasVs;

// The one-shot timer that asks for a sharper picture once the user has stopped zooming.
class TembryScrollCanvasTimer : public Timer {
    Q_OBJECT
public:
    explicit TembryScrollCanvasTimer(QObject* parent = nullptr);
    QPointer<TembryScrollCanvas2> SSC;

protected:
    void action() override;
};

// The display's side of the view: its zoom preset is the model's "zoom".
class PreviewImageViewPreset : public PreviewImageView {
public:
    int zoom() const final { return presetZoom(); }

protected:
    virtual int presetZoom() const = 0;
};

// The zoomable, scrollable picture view of a preview host. The zoom state and its arithmetic
// are the ZoomModel it derives from; this class draws, drives its scroll bars and zoom panel,
// and loads its picture from the item's picture holder.
class TembryScrollCanvas2 : public QWidget, public ZoomModel, public PreviewImageViewPreset {
    Q_OBJECT
public:
    explicit TembryScrollCanvas2(QWidget* parent = nullptr);
    ~TembryScrollCanvas2() override;

    using ZoomModel::zoom;
    using QWidget::pos;
    using QWidget::resize;

    QPointer<tembryscrollCanvasHs> sch;
    QPointer<tembryscrollCanvasVs> scv;
    PictureRef originalPic;                       // the picture shown, as the holder gave it
    HCMenu* menu = nullptr;                       // the contextual menu while shown
    ZoomPanelLink* mcz = nullptr;                 // the window's zoom panel
    std::vector<PictureRef> ZoomCache;
    QColor bgcolor = QColor(100, 100, 100);
    QColor forecolor = Qt::black;
    std::shared_ptr<PPictureClass> myPPictureClass;   // the holder the picture came from
    std::unique_ptr<TembryScrollCanvasTimer> checktimer;
    TembryImagedescription idc;
    bool hasIdc = false;
    std::unique_ptr<QTIzoom> qtiz;
    PictureRef Lupep;
    QPointer<IMageinfoWin> iiw;
    PictureRef CacheP;                            // the scaled copy used while zoomed out
    Tembryscrollcanvascursortimer* mct = nullptr;

    // The set-up the framework ran as the view opened: call it once its window holds its
    // companions (scroll bars and zoom panel).
    void Open();

    // Drawing, scrolling and placement.
    void redraw() override;
    void draw(QPainter& g);
    void setScroller() override;
    void resize();
    void setzoompanel();
    void scrollH(int dx);
    void scrollV(int dy);
    void show() override;
    void hide() override;
    void setvisible(bool v);
    void pos(int x, int y, int w, int h);
    void setwidth(int w);
    void setheight(int h);
    int getwidth() const override;
    int getheight() const override;
    bool TestForRectMoove(int x, int y, int w, int h);
    bool movetherect(int x, int y);

    // Zooming (the arithmetic is the model's).
    bool ZoomMayZoom() override;
    void zoomFromMenu(double code);
    void ShowZoom();

    // Loading, pages and reloads.
    void LoadImageFromPictureClass(std::shared_ptr<PPictureClass> holder, int zoomMode) override;
    void LoadGlobal(int zoomMode);
    void LoadReload(bool force);
    void checkPictureSize();
    void StartCheckTimer();
    void LoadsyncMeasurements();
    void NilMe();
    void CacheEmpty() override;
    void ToNext();
    void toprev();
    void ToStart();
    void ToEnd();
    void ToPage(int n);
    void CreatePreview();
    void setNoUpdate(bool on) override;

    // Mouse, keys, cursor, contextual menu and copying.
    void ShowMyMenu(int x, int y);
    void copy(int what);
    void drawPreviewButton(QPainter& g);
    void drawmask(QPainter& g, bool mouseOver, bool mouseDown);
    // A hook for the keys its window takes no action on; it takes none by default either.
    void KeyDownEvent(int key);
    void SetMouseCursor(int x, int y);
    void SetMouseCursorTimer();
    void KillMousecursorTimer();
    // A hook for the wheel's turns over the view; it does nothing by default.
    void setscrollposition(int x, int y);

    // The image-info window and loupe.
    void iwin_show();
    void iwin_close();
    void iwin_Update(bool force);
    void iwin_getLupe(int x, int y);
    void iwin_setFactorToOriginalSize();
    QColor GetColors(int x, int y);

    // The picture shown, for the display and its tests.
    QImage shownPicture() const;

    // Store a preview in the current item's file and show the item again; the application
    // installs it.
    static inline std::function<void()> createPreviewHook;

signals:
    void open();
    void showtooltip();
    void hidetooltip();
    void mousedown(int x, int y);
    void paint(QPainter& g);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void refreshErasing() override;
    void beep() override;
    int presetZoom() const override { return zoom; }

private:
    void setOriginalPic(PictureRef picture);
    // The file opened for the holder's last answer, when it wanted that, on a worker; again
    // repeats the request once the holder holds it.
    void openWantedElsewhere(std::function<void()> again);
    int maxOriginal() const;
    QPoint mouseInWindow() const;

    // viewinput: the framework's mouse and key events (TembryScrollCanvas2Input.cpp).
public:
    bool mouseButtonDown = false;   // a press in the view has not come up yet
    bool contextPress = false;      // the press opened the contextual menu: its drag and release do nothing

signals:
    // The image-info window: opened (create) or moved to the mouse, and closed. Whoever makes
    // the window connects them.
    void readOutUpdate(bool create, QPoint at);
    void readOutClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void mouseMovedWithoutButton(QPoint at);
};
