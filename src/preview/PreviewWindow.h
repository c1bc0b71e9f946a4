#pragma once

#include "preview/PreviewLayout.h"
#include "windows/AreaWindow.h"

#include <QString>

#include <functional>

class MPClass;
class QAction;
class QTextEdit;
class TembryMovieCanvas;
class TembryScrollCanvas2;
class TembryScrollCanvas2Editfield;
class WINResizer;
class WINtitle;
class WinAbdecker;
class tembryScrollCanvas2Zoom;
class tembryscrollCanvasHs;
class tembryscrollCanvasVs;

// What the quick preview and the torn-off "Preview" window share: the same views under a header
// strip, laid out by one pure function of the window's size and the groups shown, a stored
// frame, files dropped on them handed to the main window, and a floating switch. The views
// belong to the window; what they show for the current item is the item display's. The header
// strip is the area window's heading (setHeading).
class PreviewWindow : public AreaWindow {
    Q_OBJECT
public:
    PreviewWindow(const QString& title, Limits limits, Settings settings);
    ~PreviewWindow() override;

    static constexpr QSize kDesignSize{359, 238};

    WINtitle* titlecanvas() const { return m_titlecanvas; }
    void setTitlecanvas(WINtitle* value) { m_titlecanvas = value; }
    TembryScrollCanvas2* c1() const { return m_c1; }
    void setC1(TembryScrollCanvas2* value) { m_c1 = value; }
    void setHs(tembryscrollCanvasHs* value) { m_hs = value; }
    void setVs(tembryscrollCanvasVs* value) { m_vs = value; }
    tembryScrollCanvas2Zoom* c1zoom() const { return m_c1zoom; }
    void setC1zoom(tembryScrollCanvas2Zoom* value) { m_c1zoom = value; }
    TembryScrollCanvas2Editfield* TembryScrollCanvas2Editfield1() const { return m_TembryScrollCanvas2Editfield1; }
    void setTembryScrollCanvas2Editfield1(TembryScrollCanvas2Editfield* value) { m_TembryScrollCanvas2Editfield1 = value; }
    TembryMovieCanvas* mp() const { return m_mp; }
    void setMp(TembryMovieCanvas* value) { m_mp = value; }
    MPClass* mpp() const { return m_mpp; }
    void setMpp(MPClass* value) { m_mpp = value; }
    QWidget* EditT() const { return m_EditT; }
    void setEditT(QWidget* value) { m_EditT = value; }
    QWidget* WASTEr() const { return m_WASTEr; }
    void setWASTEr(QWidget* value) { m_WASTEr = value; }
    QTextEdit* hiddenfield() const { return m_hiddenfield; }
    void setHiddenfield(QTextEdit* value) { m_hiddenfield = value; }
    QWidget* Tbar() const { return m_Tbar; }
    void setTbar(QWidget* value) { m_Tbar = value; }
    QWidget* dragC() const { return m_dragC; }
    void setDragC(QWidget* value) { m_dragC = value; }
    QWidget* Hexh() const { return m_Hexh; }
    void setHexh(QWidget* value) { m_Hexh = value; }
    QWidget* HexEdit() const { return m_HexEdit; }
    void setHexEdit(QWidget* value) { m_HexEdit = value; }
    QWidget* HexScroll() const { return m_HexScroll; }
    void setHexScroll(QWidget* value) { m_HexScroll = value; }
    WinAbdecker* Abdecker() const { return m_Abdecker; }
    void setAbdecker(WinAbdecker* value) { m_Abdecker = value; }
    WINResizer* resizer() const { return m_resizer; }
    void setResizer(WINResizer* value) { m_resizer = value; }

    const QString& gtext() const { return m_gtext; }
    void setGtext(const QString& value) { m_gtext = value; }

    // Lays out the views; the torn-off window shows itself first.
    virtual void Mshow();
    // Lays out the views and fits the movie player again while a movie is shown.
    void Mresize();
    void poseditfield();
    void posHexfield();
    // Places the window from its stored frame and lays it out.
    virtual void Mopen();
    void posc();
    void posm();

    // The layout the window would get now.
    PreviewLayout layout() const;

    // The header strip's checkable "Float" action: the window floats above others through the
    // window levels while it is on.
    QAction* floatAction() const { return m_floatAction; }

    // The groups the user shows in the preview windows: the text bar, the hex side panel and its
    // value fields live in settings of floors above; the application sets it. Unset, the text
    // bar follows its setting and the hex panel is off.
    static inline std::function<PreviewLayout::Groups()> groupsSource;
    // Asked as a preview window closes, and as the quick preview is closed by its close box:
    // whether the current text view's unsaved changes are saved. The text floor's owner sets it.
    static inline std::function<void()> textChangedQuestion;

protected:
    void opened() override;
    void resized() override;
    void closing() override;

private:
    // The header strip comes after the window is made: the switch joins it when it does.
    void attachFloatAction();

    QAction* m_floatAction = nullptr;

    // The controls, by the names the item display and the handlers address them with. The
    // views of subsystems above this floor are plain widgets made through their interfaces.
    WINtitle* m_titlecanvas = nullptr;
    TembryScrollCanvas2* m_c1 = nullptr;             // picture view
    tembryscrollCanvasHs* m_hs = nullptr;             // its scroll bars
    tembryscrollCanvasVs* m_vs = nullptr;
    tembryScrollCanvas2Zoom* m_c1zoom = nullptr;      // its zoom panel, placed by the view
    TembryScrollCanvas2Editfield* m_TembryScrollCanvas2Editfield1 = nullptr;
    TembryMovieCanvas* m_mp = nullptr;               // movie view under the header strip
    MPClass* m_mpp = nullptr;                        // its player, fitted into it
    QWidget* m_EditT = nullptr;                      // plain-text view
    QWidget* m_WASTEr = nullptr;                     // styled-text (RTF) view
    QTextEdit* m_hiddenfield = nullptr;              // its hidden work field of RTF imports
    QWidget* m_Tbar = nullptr;                       // text bar over the text views
    QWidget* m_dragC = nullptr;                      // drag-out strip over EditT
    QWidget* m_Hexh = nullptr;                       // hex side panel
    QWidget* m_HexEdit = nullptr;                    // hex view
    QWidget* m_HexScroll = nullptr;                  // its scroll bar
    WinAbdecker* m_Abdecker = nullptr;               // the torn-off window's cover of its grow box
    WINResizer* m_resizer = nullptr;                 // grow box; stays invisible
    // Dragged-out text and the drag tooltip last drawn, so that it can be erased.
    QString m_gtext;
    int m_ttx = 0;
    int m_tty = 0;
    int m_ttw = 0;
    int m_tth = 0;
};

// The control set of a preview window, made into it in creation order.
void buildPreviewWindowControls(PreviewWindow& window);
