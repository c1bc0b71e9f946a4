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

    // The controls, by the names the item display and the handlers address them with. The
    // views of subsystems above this floor are plain widgets made through their interfaces.
    WINtitle* titlecanvas = nullptr;
    TembryScrollCanvas2* c1 = nullptr;             // picture view
    tembryscrollCanvasHs* hs = nullptr;             // its scroll bars
    tembryscrollCanvasVs* vs = nullptr;
    tembryScrollCanvas2Zoom* c1zoom = nullptr;      // its zoom panel, placed by the view
    TembryScrollCanvas2Editfield* TembryScrollCanvas2Editfield1 = nullptr;
    TembryMovieCanvas* mp = nullptr;               // movie view under the header strip
    MPClass* mpp = nullptr;                        // its player, fitted into it
    QWidget* EditT = nullptr;                      // plain-text view
    QWidget* WASTEr = nullptr;                     // styled-text (RTF) view
    QTextEdit* hiddenfield = nullptr;              // its hidden work field of RTF imports
    QWidget* Tbar = nullptr;                       // text bar over the text views
    QWidget* dragC = nullptr;                      // drag-out strip over EditT
    QWidget* Hexh = nullptr;                       // hex side panel
    QWidget* HexEdit = nullptr;                    // hex view
    QWidget* HexScroll = nullptr;                  // its scroll bar
    WinAbdecker* Abdecker = nullptr;               // the torn-off window's cover of its grow box
    WINResizer* resizer = nullptr;                 // grow box; stays invisible

    // Dragged-out text and the drag tooltip last drawn, so that it can be erased.
    QString gtext;
    int ttx = 0;
    int tty = 0;
    int ttw = 0;
    int tth = 0;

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
};

// The control set of a preview window, made into it in creation order.
void buildPreviewWindowControls(PreviewWindow& window);
