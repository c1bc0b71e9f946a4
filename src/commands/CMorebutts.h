#pragma once

#include "controls/TTcanvas2.h"
#include "inspector/OverflowButton.h"
#include "multimedia/Picture.h"

#include <QRgb>

// The overflow button at the right end of the main window's command row: its picture in a
// normal, a hover and a pressed look, the tooltip "Others...", the press that has the window
// run the overflow menu, and three of that menu's submenus.
class CMorebutts : public TTcanvas2, public OverflowButton {
    Q_OBJECT
public:
    explicit CMorebutts(QWidget* parent = nullptr);
    ~CMorebutts() override;

    PictureRef EIconID1;              // the button's picture, set as it opens
    std::shared_ptr<Picture> buffer;  // the hover or pressed look last made
    QString Estate;                   // "over" or "norm"
    bool vis = false;

    void Mbuttnormal() override;
    void MbuttMouseover();
    void MbuttMousedown();
    void MShowMenu();
    std::unique_ptr<HCMenu> mgetjpegmenu(bool enable) override;
    std::unique_ptr<HCMenu> mgetitemmenu() override;
    std::unique_ptr<HCMenu> mgetshellmenu() override;

    // The colour steps of the two looks, kept within 0 to 255: hover lifts every colour (white
    // stays white), pressed darkens every colour but white.
    static QRgb hoverColor(QRgb color);
    static QRgb pressedColor(QRgb color);

protected:
    void open() override;
    void paint(Graphics& g) override;
    void MouseEnter() override;
    void MouseExit() override;
    bool MouseDown(int X, int Y) override;
    void mouseUp(int x, int y) override;

private:
    enum class Look { Normal, Hover, Pressed };
    void makeLook(QRgb (*step)(QRgb));

    Look m_look = Look::Normal;
};
