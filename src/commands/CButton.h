#pragma once

#include "commands/TembrySymbols.h"
#include "controls/HCMenu.h"
#include "controls/TTcanvas2.h"
#include "inspector/CommandButton.h"
#include "platform/Installable.h"
#include "multimedia/Picture.h"

#include <QImage>

#include <functional>
#include <memory>

class BTimerFS;
class ButtonTimer;

// The menus a command button shows that other parts build: the file command menu, the
// lossless JPEG menu and the metadata menu. Until they are installed the buttons show none
// of them (the metadata button beeps, as when its menu object cannot be made).
class CommandButtonMenus : public Installable<CommandButtonMenus> {
public:
    virtual ~CommandButtonMenus() = default;

    // The file command menu for the item set; nullptr when it cannot be built.
    virtual std::unique_ptr<HCMenu> MoreMenu() { return nullptr; }
    // The lossless JPEG commands, enabled only when isJpeg is true.
    virtual std::unique_ptr<HCMenu> LosslessJPEGTransMenu(bool isJpeg)
    {
        Q_UNUSED(isJpeg)
        return nullptr;
    }
    // Shows the metadata menu at the screen point and carries out the choice; false when there
    // is no metadata menu to show.
    virtual bool MetaMenu(int x, int y)
    {
        Q_UNUSED(x) Q_UNUSED(y)
        return false;
    }
    // Whether there is a metadata menu to show; its button stays disabled without one.
    virtual bool hasMetaMenu() { return false; }

    static CommandButtonMenus& standard();
};

// One button of the main window's command row: slot `slot` shows the command the stored row
// holds there, drawn from its picture (paler when inactive, darker while pressed). A click
// sends the command, some kinds open their menu at the press, Command-drag moves the button
// within the row, and a contextual click (any click on an empty slot) edits the row.
class CButton : public TTcanvas2, public CommandButton {
    Q_OBJECT
public:
    static constexpr char kDragType[] = "application/x-pendrimory-hehe";   // carries a type number
    static constexpr int kNoReaction = 999;
    static constexpr int kHelpTag = -1000;

    CButton(int slot, QWidget* parent = nullptr);
    ~CButton() override;

    const int slot;

    PictureRef EIconID1;
    PictureRef Emask;
    std::unique_ptr<HCMenu> menu;        // the item chooser's last menu
    int EBart = 0;                       // press-and-hold: 2 history menu, 13 script menu
    std::unique_ptr<ButtonTimer> BTimer;
    std::unique_ptr<BTimerFS> BTimerF;
    int Btype = kNoReaction;
    std::unique_ptr<HCMenu> ss;          // the row's context menu and its "Add item..." list
    HCMenu* ss1 = nullptr;
    QString caption;
    bool md = false;                     // pressed look
    bool nofunction = false;             // the separator: never lighter or darker
    bool NOmd = false;
    bool suppresscaption = false;
    bool NOmouseUp = false;

    void Mzuordnung(int commandId) override;
    bool built() const override;
    void XXshowcount(const QString& text) override;
    void redraw() override;

    void MbuttMousedown();
    void MMoreMenu();
    void MMetaMenu();
    void XXArraymenu();
    void MJPEGMenu();
    void Shellmenu();

    // The row's context menu, opened at the window point where the press was.
    void MSymbolcontextmenu(int x, int y);
    void MReorder(int toSlot, int type, int side);
    void Mdeleteall();
    void Musestandard();
    void newEventZuordnung();

    // The separator picture: a dotted grey line 1 x 22 on transparent white.
    static PictureRef GetSeperator();
    // The button as drawn: the picture made paler (inactive) and then darker (pressed), every
    // channel kept within 0 to 255.
    static QImage look(const QImage& picture, bool lighter, bool darker);

protected:
    void open() override;
    void paint(Graphics& g) override;
    bool MouseDown(int X, int Y) override;
    void mouseDrag(int x, int y) override;
    void mouseUp(int x, int y) override;
    void MouseEnter() override;
    void MouseExit() override;

    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint menuCorner() const;
    bool inside(int x, int y) const;
    void stopHistoryTimer();
    void startDrag();

    bool m_contextual = false;           // the press being handled is a contextual click
};
