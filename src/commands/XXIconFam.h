#pragma once

#include "controls/TembryButton.h"
#include "inspector/TopAreaControls.h"
#include "items/FolderItem.h"
#include "platform/Installable.h"

#include <functional>

class XXIconFam;

// The icon-family pop-up window of the icon tools, as the icon-family button drives it. Until
// the icon tools install theirs there is no window, and a press only beeps.
class IconFamilyPopup : public Installable<IconFamilyPopup> {
public:
    virtual ~IconFamilyPopup() = default;

    // Places the window at the screen point (moved onto the screen), fills it with the members
    // of item's icon family and focuses it; false when there is no window to show. The window
    // tells button popupClosed() when it closes, by any road.
    virtual bool mshowicons(XXIconFam& button, int x, int y, const FolderItem& item)
    {
        Q_UNUSED(button) Q_UNUSED(x) Q_UNUSED(y) Q_UNUSED(item)
        return false;
    }
    // Frames the icon under the mouse.
    virtual void update() {}
    // Copies the icon under the mouse, if any, to the clipboard and closes the window.
    virtual void up() {}
    // The mouse lies strictly inside the window's content.
    virtual bool mouseOver() const { return false; }
    // The window stays open after a click and closes as soon as it loses the focus.
    virtual void stayOpenUntilFocusLost() {}
    virtual void close() {}

    static IconFamilyPopup& standard();
};

// The icon-family button under the main window's icon well: a press opens the icon-family
// window of the shown item under it; dragging over the window and releasing copies the icon
// under the mouse, a quick click leaves the window open.
class XXIconFam : public TembryButton, public TopAreaControl {
    Q_OBJECT
public:
    static constexpr int kClickTicks = 60;
    static constexpr int kDragSlop = 2;

    explicit XXIconFam(QWidget* parent = nullptr);
    ~XXIconFam() override;

    IconFamilyPopup* iconwindowref = nullptr;   // the window while it is open
    int oldx = 0;
    int oldy = 0;
    bool dragged = false;
    qint64 klicktime = 0;

    // Tests set the clock in sixtieths of a second.
    static inline std::function<qint64()> tickCount;

    // The window's close: back to idle.
    void popupClosed();

protected:
    void open() override;
    bool MouseDown(int X, int Y) override;
    void mouseDrag(int x, int y) override;
    void mouseUp(int x, int y) override;
};
