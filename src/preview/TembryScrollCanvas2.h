#pragma once

#include "multimedia/Picture.h"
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
    explicit TembryScrollCanvasTimer(TembryScrollCanvas2* view);

protected:
    void action() override;

private:
    QPointer<TembryScrollCanvas2> m_SSC;
};

// The zoomable, scrollable picture view of a preview host. The zoom state and its arithmetic
// are the ZoomModel it derives from; this class draws, drives its scroll bars and zoom panel,
// and loads its picture from the item's picture holder.
class TembryScrollCanvas2 : public QWidget, public ZoomModel, public PreviewImageView {
    Q_OBJECT
public:
    explicit TembryScrollCanvas2(QWidget* parent = nullptr);
    ~TembryScrollCanvas2() override;

    // The display's side of the view: its zoom preset is the model's.
    int zoom() const override { return ZoomModel::zoom(); }
    using QWidget::pos;
    using QWidget::resize;

    QPointer<tembryscrollCanvasHs> sch() const { return m_sch; }
    QPointer<tembryscrollCanvasVs> scv() const { return m_scv; }
    const PictureRef& originalPic() const { return m_originalPic; }
    // The picture shown; its size is the model's.
    void setOriginalPic(PictureRef picture);
    HCMenu* menu() const { return m_menu; }
    void setMenu(HCMenu* value) { m_menu = value; }
    ZoomPanelLink* mcz() const { return m_mcz; }
    QColor forecolor() const { return m_forecolor; }
    void setForecolor(QColor value) { m_forecolor = value; }
    const std::shared_ptr<PPictureClass>& myPPictureClass() const { return m_myPPictureClass; }
    TembryScrollCanvasTimer* checktimer() const { return m_checktimer.get(); }
    void setChecktimer(std::unique_ptr<TembryScrollCanvasTimer> timer) { m_checktimer = std::move(timer); }
    const TembryImagedescription& idc() const { return m_idc; }
    void setIdc(const TembryImagedescription& value) { m_idc = value; }
    bool hasIdc() const { return m_hasIdc; }
    void setLupep(const PictureRef& value) { m_Lupep = value; }
    QPointer<IMageinfoWin> iiw() const { return m_iiw; }
    void setIiw(QPointer<IMageinfoWin> value) { m_iiw = value; }
    const PictureRef& CacheP() const { return m_CacheP; }
    Tembryscrollcanvascursortimer* mct() const { return m_mct; }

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

private:
    // The file opened for the holder's last answer, when it wanted that, on a worker; again
    // repeats the request once the holder holds it.
    void openWantedElsewhere(std::function<void()> again);
    int maxOriginal() const;
    QPoint mouseInWindow() const;

    // viewinput: the framework's mouse and key events (TembryScrollCanvas2Input.cpp).
public:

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

    QPointer<tembryscrollCanvasHs> m_sch;
    QPointer<tembryscrollCanvasVs> m_scv;
    PictureRef m_originalPic;                       // the picture shown, as the holder gave it
    HCMenu* m_menu = nullptr;                       // the contextual menu while shown
    ZoomPanelLink* m_mcz = nullptr;                 // the window's zoom panel
    std::vector<PictureRef> m_ZoomCache;
    QColor m_bgcolor = QColor(100, 100, 100);
    QColor m_forecolor = Qt::black;
    std::shared_ptr<PPictureClass> m_myPPictureClass;   // the holder the picture came from
    std::unique_ptr<TembryScrollCanvasTimer> m_checktimer;
    TembryImagedescription m_idc;
    bool m_hasIdc = false;
    std::unique_ptr<QTIzoom> m_qtiz;
    PictureRef m_Lupep;
    QPointer<IMageinfoWin> m_iiw;
    PictureRef m_CacheP;                            // the scaled copy used while zoomed out
    Tembryscrollcanvascursortimer* m_mct = nullptr;
    bool m_mouseButtonDown = false;   // a press in the view has not come up yet
    bool m_contextPress = false;      // the press opened the contextual menu: its drag and release do nothing
};
