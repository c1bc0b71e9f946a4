#pragma once

#include "inspector/CommandButtonRow.h"
#include "inspector/WindowControls.h"
#include "items/FolderItem.h"
#include "windows/StandardWin.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

struct AttributeStates;
class Canvas;
class CommandButton;
class CommentClass;
class HCMenu;
class InfoListbox;
class OverflowButton;
class ControlTimer;
class EditfieldDragHelper;
class EinfoeRectangle;
class ListDrops;
class QMimeData;
class QMenu;
class QTextEdit;
class StaticText11p;
class TTcanvas2;
class TembryButton;
class WINResizer;
class WINtitle;
class WinAbdecker;
class Timer;
class XXWurst;
class XXarrayMenu;
class XZelmoArray;
class listrefreshtimer;
class tembryProgressbar;

// The inspector's main window "Pendrimory": it owns the current item set and every control of
// the stacked areas, all made once while the window is built. Closing it zooms it out; it
// closes only when the program quits, and then stores its frame.
class list : public StandardWin {
    Q_OBJECT
public:
    list();
    ~list() override;

    // The window's limits, which the stored frame must lie within.
    static constexpr int kMinWidth = 252;
    static constexpr int kMinHeight = 218;
    static constexpr int kMaxWidth = 570;
    static constexpr int kMaxHeight = 1200;

    // The application's part: the first start's size, then the window made and opened; shown
    // with the menu bar when no other window carries it; whether it is shown (parked counts).
    static void MopenList();
    static void showMainWindow();
    static bool mainWindowVisible();

    // The previews whose controls the window builds the first time they are shown or asked
    // for; a stand-in keeps each control's frame, state and place until then.
    enum class Preview { None, HexView, TextView };
    bool previewBuilt(Preview preview) const { return (m_builtPreviews & (1 << int(preview))) != 0; }

    // The controls by name, or by array name and index; names compare without regard to case.
    // A preview's control asked for is built with its preview.
    const WindowControls& controls() const { return m_controls; }
    QObject* control(const QString& name);
    QObject* control(const QString& name, int index);
    // The control as the layout places it: a preview's stand-in until it is built. Builds
    // nothing, so laying out the window never builds a preview nobody shows.
    QWidget* placed(const QString& name) const;

    // Fades the window in and out on a timer; done runs once the fade is over.
    void Mzoomin(const std::function<void()>& done = {});
    void Mzoomout(const std::function<void()>& done = {});
    // The screen that shows the window, 0 when none does.
    int GetMyScreen();
    // Refreshes the whole window once, 200 ms from now.
    void inirefreshtimer();

    // The frame without the menu bar the window may carry above its controls.
    int contentHeight() const;

    // The areas inside take the change of the window's height, and the size is remembered.
    void Mresized();
    // The end of a resize: the window snaps to the height its areas need.
    void Resized();
    // The window takes the user focus unless Command is held; Shift brings all windows forward.
    void Mfocus();
    // Files dropped here or on a window that hands its drops on become the current item set.
    void Dropfolderitem(const QMimeData* data, Qt::KeyboardModifiers modifiers);
    ListDrops* drops() const { return m_drops.get(); }

    XZelmoArray* myXZelmoArr() const { return m_myXZelmoArr; }
    int myScreen() const { return m_myScreen; }
    int XXcounterButtid() const { return m_XXcounterButtid; }
    listrefreshtimer* lrt() const { return m_lrt.get(); }
    void setLrt(std::unique_ptr<listrefreshtimer> timer);
    const QString& gtext() const { return m_gtext; }
    void setGtext(const QString& value) { m_gtext = value; }

    // The styled-text view's hidden work field, built with that view.
    QTextEdit* hiddenfield();
    InfoListbox* t1() const { return m_t1; }
    QWidget* Cati() const { return m_Cati; }
    const std::array<QWidget*, 21>& butt() const { return m_butt; }
    QWidget* c1() const { return m_c1; }
    void setC1(QWidget* value) { m_c1 = value; }
    QWidget* editT() const { return m_editT; }
    void setEditT(QWidget* value) { m_editT = value; }
    CommentClass* clipT() const { return m_clipT; }
    EditfieldDragHelper* dragC() const { return m_dragC; }
    void setDragC(EditfieldDragHelper* value) { m_dragC = value; }
    const std::array<QWidget*, 5>& wdrag() const { return m_wdrag; }
    const std::array<QWidget*, 5>& popa() const { return m_popa; }
    TembryButton* cb3() const { return m_cb3; }
    TembryButton* cb4() const { return m_cb4; }
    TembryButton* cb5() const { return m_cb5; }
    ControlTimer* Zoom() const { return m_Zoom; }
    void setZoom(ControlTimer* value) { m_Zoom = value; }
    QWidget* mp() const { return m_mp; }
    void setMp(QWidget* value) { m_mp = value; }
    QWidget* mpp() const { return m_mpp; }
    void setMpp(QWidget* value) { m_mpp = value; }
    QWidget* ico() const { return m_ico; }
    QWidget* icoB() const { return m_icoB; }
    EinfoeRectangle* r() const { return m_r; }
    QWidget* infoes() const { return m_infoes; }
    const std::array<QWidget*, 5>& cb() const { return m_cb; }
    // The text bar with its buttons and the styled-text view, built on the first ask.
    QWidget* Tbar();
    const std::array<QWidget*, 14>& ttbutt();
    QWidget* wasteR();
    // The hex view's controls, built on the first ask.
    QWidget* Hexh();
    const std::array<QWidget*, 5>& HexHf();
    QWidget* HexEdit();
    QWidget* HexScroll();
    QWidget* rena() const { return m_rena; }
    ControlTimer* XXautoscantimer() const { return m_XXautoscantimer; }
    QWidget* cb6() const { return m_cb6; }
    XXarrayMenu* XXarray() const { return m_XXarray; }
    QWidget* cb7() const { return m_cb7; }
    QWidget* XXpath() const { return m_XXpath; }
    QWidget* XXdragger() const { return m_XXdragger; }
    QWidget* wdragTopPop() const { return m_wdragTopPop; }
    XXWurst* WdragTopMain() const { return m_WdragTopMain; }
    XXWurst* wdragTopB1() const { return m_wdragTopB1; }
    XXWurst* WdragTopB2() const { return m_WdragTopB2; }
    XXWurst* WdragTopB3() const { return m_WdragTopB3; }
    XXWurst* WdragTopB4() const { return m_WdragTopB4; }
    QWidget* icoFam() const { return m_icoFam; }
    QWidget* LSopener() const { return m_LSopener; }
    QWidget* renacanvas() const { return m_renacanvas; }
    ControlTimer* XXgetfinderseltimer() const { return m_XXgetfinderseltimer; }
    QWidget* PermCHanger() const { return m_PermCHanger; }
    QWidget* usersp() const { return m_usersp; }
    const std::array<QWidget*, 2>& PermPop() const { return m_PermPop; }
    const std::array<QWidget*, 3>& Permi() const { return m_Permi; }
    QWidget* PermsetEnc() const { return m_PermsetEnc; }
    QWidget* TembryLSopS() const { return m_TembryLSopS; }
    QWidget* PermCust() const { return m_PermCust; }
    QWidget* XXRenaPop() const { return m_XXRenaPop; }
    StaticText11p* pt1() const { return m_pt1; }
    StaticText11p* pt2() const { return m_pt2; }
    StaticText11p* pt3() const { return m_pt3; }
    QWidget* morebutts() const { return m_morebutts; }
    QWidget* tembryScrollCanvas2Zoom1() const { return m_tembryScrollCanvas2Zoom1; }
    QWidget* TembryScrollCanvas2Editfield1() const { return m_TembryScrollCanvas2Editfield1; }
    void setTembryScrollCanvas2Editfield1(QWidget* value) { m_TembryScrollCanvas2Editfield1 = value; }
    QWidget* Labeli() const { return m_Labeli; }
    WINResizer* resizer() const { return m_resizer; }
    void setResizer(WINResizer* value) { m_resizer = value; }
    WINtitle* titlecanvas() const { return m_titlecanvas; }
    void setTitlecanvas(WINtitle* value) { m_titlecanvas = value; }
    WinAbdecker* Abdecker() const { return m_Abdecker; }
    void setAbdecker(WinAbdecker* value) { m_Abdecker = value; }

    // Following the front application's selection. A fetch refills the item set and asks for
    // a display carrying its result code; a failed fetch keeps the set as it was.
    void XXGetFinderSelection();
    void XXUpdateSelection();
    // Steps in the set: to the last or first item, else one forward (direction 1) or back;
    // beeps where there is no step, and in a group display always.
    void XXNextItem(bool last, bool first, int direction);
    // "3/12" (the count alone in a group display) on the "Choose item" command button.
    void XXShowCounter();
    // The timer runs at the stored period, but never faster than kMinAutoscanPeriod: a
    // period of 0 would poll the file manager without pause.
    static constexpr int kMinAutoscanPeriod = 100;
    static int autoscanTimerPeriod();
    void XXsetAutoscanTimer(bool on);
    void XXsetAutoscanTimerPeriod();
    void XXSwitchAutoScan();
    void XXStopAutoscan();
    void XXsetGroupinfo();
    void XXgetTimedFinderselection();
    void XXupdateHeader();
    void XXautoscantimer_Action();
    void XXgetfinderseltimer_Action();
    // The info list's edit field: hidden with its frame, and the frame following its height.
    void infoes_hide();
    void infoes_setnewHeight(int height);
    // The application now in front becomes the one followed, unless it cannot be told or is
    // this program.
    void frontApplicationSwitched();
    // The command button of the row at index, when it is one.
    CommandButton* commandButton(int index) const;

    // The command-button row: every button's command from the stored set and the row laid out;
    // the buttons enabled for the item set (each redraws itself on a change; refreshRow
    // repaints the row besides);
    // the overflow button shown once an assigned button is cut off, and its menu.
    void XXbuttzuordnung();
    void XXenableButtons(bool refreshRow);
    void refreshmorebutts();
    void butt_Open(int index);
    void butt_zuordnung(int index);
    void morebutts_open();
    void morebutts_NshowMenu();

    // The info list's edit field: a value picked from a row's pick-list goes into the open
    // field on that row (false: the field is hidden or on another row).
    bool t1_EsetTexttoexternal(const QString& text, int row, bool replace);
    void t1_EHideEditfield();
    bool infoes_MouseDown(int x, int y);

    // The image, text, comment and hex views.
    void c1_Open();
    bool c1_MouseDown(int x, int y);
    bool editT_MouseDown(int x, int y);
    void editT_GotFocus();
    void editT_LostFocus();
    void clipT_GotFocus();
    bool HexHf_keydown(int index, const QString& key);
    void Tbar_MouseMove(int x, int y);
    void wasteR_MouseMove(int x, int y);

    // The name row's answers to the rename pop-up.
    QString XXRenaPop_EgetString();
    bool XXRenaPop_EsetString(const QString& s);
    QString XXRenaPop_EgetName();
    QString XXRenaPop_EgetNameWoSuffix();
    void XXRenaPop_Ereloaditem();
    bool XXRenaPop_Renastate();
    void rena_open();

    // The five attribute boxes cb from the shown item, or from all items of a group
    // (AttributeStates): values, then enabling; boxes 2 and 3 go with the top area, and a
    // hidden box keeps its value.
    void setCheckboxesvalues(const FolderItem& item, const QList<FolderItem>& items, bool group);
    void showCheckboxStates(const AttributeStates& states);
    // The same for what the item set shows now.
    void setCheckboxesFromDisplay();
    // The top area folded or unfolded; boxes 2 and 3 shown again take the shown item's values.
    void setTopAreaUnfolded(bool unfolded);
    // The window and web menu buttons of the bottom row.
    void cb6_Open();
    void cb7_Open();
    // The label swatch's press: the label menu just below it, the chosen label set on every
    // item of the current item set.
    bool Labeli_MouseDown(int x, int y);

    // The header bar's handlers.
    void wdragTopB1_Open();
    void wdragTopB1_Action();
    void WdragTopB2_Open();
    void WdragTopB2_Action();
    void WdragTopB3_Open();
    void WdragTopB3_Action();
    void WdragTopB3_actioncommand();
    void WdragTopB4_Open();
    void WdragTopB4_Action();
    void wdragTopPop_Open();
    // Carries out the choice in the header menu: menu holds the chosen entry at SelectedItem.
    bool wdragTopPop_menuresult(HCMenu* menu);

protected:
    void preopen() override;
    void open() override;
    void Activate() override;
    void Deactivate() override;
    bool CancelClose() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool mousedown(int x, int y) override;
    bool keydown(QKeyEvent* key) override;
    void MouseExit() override;
    void DropObject(QDropEvent* obj) override;

private:
    void CreateControls();
    void takeHandles();
    // Builds the preview's controls in the places of their stand-ins, once.
    void buildPreview(Preview preview);
    void restoreTabOrder(const QList<QPair<QWidget*, QWidget*>>& made);
    void connectPreview(Preview preview);
    void Close();
    void dragC_MouseDrag(int x, int y);
    void dragCC_MouseDrag(int x, int y);
    void startStripDrag(const QWidget* field, bool needsShownField);
    void connectHeader();
    void connectItemRow();
    void connectTopArea();
    void connectButtonRow();
    void connectAreaBindings();
    void followSettings();
    OverflowButton* overflowButton() const;
    CommandButtonRow::Layout buttonRowLayout() const;
    void repaintButtonRow();
    // The item set when it holds an item not shown as a group, else nullptr.
    XZelmoArray* currentSingleItemSet() const;

    // A fetch may wait on an enabler while the event loop turns; a tick meanwhile must not
    // start a second one.
    bool m_fetching = false;
    // The process of the application followed, for its enabler; -1 while none was seen.
    qint64 m_followedPid = -1;

    WindowControls m_controls;
    int m_builtPreviews = 0;                   // bit per Preview
    std::unique_ptr<ListDrops> m_drops;
    // The window system tells no end of a resize: it is taken as ended once the size has
    // stood still this long.
    std::unique_ptr<Timer> m_resizeEnd;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    Qt::KeyboardModifiers m_pressModifiers;
    bool m_stripDragging = false;

    XZelmoArray* m_myXZelmoArr = nullptr;
    int m_myScreen = 0;
    int m_XXcounterButtid = 0;
    std::unique_ptr<listrefreshtimer> m_lrt;
    QString m_gtext;
    int m_scrollfocus = 0;
    std::shared_ptr<HCMenu> m_morebuttsmenu;   // the overflow menu built last
    // The controls, in the order the window makes them. Controls of classes not built yet are
    // plain widgets of their frame (see MainWindowControls).
    QTextEdit* m_hiddenfield = nullptr;
    InfoListbox* m_t1 = nullptr;
    QWidget* m_Cati = nullptr;
    std::array<QWidget*, 21> m_butt{};
    QWidget* m_c1 = nullptr;
    QWidget* m_editT = nullptr;
    CommentClass* m_clipT = nullptr;
    EditfieldDragHelper* m_dragC = nullptr;
    std::array<QWidget*, 5> m_wdrag{};                 // members 1 to 4
    std::array<QWidget*, 5> m_popa{};                  // members 1 to 4
    ControlTimer* m_Zoom2 = nullptr;
    TembryButton* m_cb3 = nullptr;
    TembryButton* m_cb4 = nullptr;
    TembryButton* m_cb5 = nullptr;
    TTcanvas2* m_t1a = nullptr;
    ControlTimer* m_Zoom = nullptr;
    Canvas* m_listicon = nullptr;
    QWidget* m_mp = nullptr;
    QWidget* m_mpp = nullptr;
    EditfieldDragHelper* m_dragCC = nullptr;
    QMenu* m_context1 = nullptr;
    QWidget* m_ico = nullptr;
    QWidget* m_icoB = nullptr;
    ControlTimer* m_Searchstringtimer = nullptr;
    ControlTimer* m_dragbugtimer = nullptr;
    EinfoeRectangle* m_r = nullptr;
    QWidget* m_infoes = nullptr;
    std::array<QWidget*, 5> m_cb{};
    QWidget* m_Tbar = nullptr;
    QWidget* m_EditField1 = nullptr;
    QWidget* m_SchriftMenue = nullptr;
    std::array<QWidget*, 14> m_ttbutt{};               // no member 12
    QWidget* m_textbarcasechanger = nullptr;
    QWidget* m_textsiz = nullptr;
    QWidget* m_textbarcolor = nullptr;
    QWidget* m_wasteR = nullptr;
    QWidget* m_Hexh = nullptr;
    std::array<QWidget*, 5> m_HexHf{};
    std::array<QWidget*, 6> m_Hexhb{};                 // members 2 to 5
    QWidget* m_HexEdit = nullptr;
    QWidget* m_HexScroll = nullptr;
    QWidget* m_Hexchecker1 = nullptr;
    QWidget* m_rena = nullptr;
    ControlTimer* m_XXautoscantimer = nullptr;
    QWidget* m_cb6 = nullptr;
    XXarrayMenu* m_XXarray = nullptr;
    QWidget* m_cb7 = nullptr;
    QWidget* m_TopLine = nullptr;
    QWidget* m_XXpath = nullptr;
    QWidget* m_XXdragger = nullptr;
    QWidget* m_wdragTopPop = nullptr;
    XXWurst* m_WdragTopMain = nullptr;
    XXWurst* m_wdragTopB1 = nullptr;
    XXWurst* m_WdragTopB2 = nullptr;
    XXWurst* m_WdragTopB3 = nullptr;
    XXWurst* m_WdragTopB4 = nullptr;
    QWidget* m_icoFam = nullptr;
    QWidget* m_LSopener = nullptr;
    QWidget* m_renacanvas = nullptr;
    ControlTimer* m_XXgetfinderseltimer = nullptr;
    QWidget* m_PermCHanger = nullptr;
    QWidget* m_usersp = nullptr;
    std::array<QWidget*, 2> m_PermPop{};
    std::array<QWidget*, 3> m_Permi{};
    QWidget* m_PermsetEnc = nullptr;
    QWidget* m_TembryLSopS = nullptr;
    QWidget* m_PermCust = nullptr;
    QWidget* m_XXRenaPop = nullptr;
    StaticText11p* m_pt1 = nullptr;
    StaticText11p* m_pt2 = nullptr;
    StaticText11p* m_pt3 = nullptr;
    tembryProgressbar* m_cb0 = nullptr;
    QWidget* m_morebutts = nullptr;
    QWidget* m_tembryscrollCanvasHs1 = nullptr;
    QWidget* m_tembryscrollCanvasVs1 = nullptr;
    QWidget* m_tembryScrollCanvas2Zoom1 = nullptr;
    QWidget* m_TembryScrollCanvas2Editfield1 = nullptr;
    QWidget* m_Labeli = nullptr;
    WINResizer* m_resizer = nullptr;
    WINtitle* m_titlecanvas = nullptr;
    WinAbdecker* m_Abdecker = nullptr;
};

// The one main window, made on the first call. Written as "class list" where the type is meant.
class list* list();
// The main window when it has been made, else nullptr; never makes it.
class list* existingList();
