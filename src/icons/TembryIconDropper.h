#pragma once

#include "controls/TembryButton.h"
#include "icons/TembryIconPicker.h"
#include "items/FolderItem.h"

#include <QList>

#include <functional>
#include <memory>

// A button that opens the icon palette under itself. A press held over a second (or dragged)
// ends with the release and the result under the pointer; a short click leaves the palette open
// until it is clicked or loses the focus. The palette's result is reported through Edoit.
// Files dropped on the button become stored icons.
class TembryIconDropper : public TembryButton {
    Q_OBJECT
public:
    static constexpr int kClickTicks = 60;
    static constexpr int kDragSlop = 2;
    static constexpr int kDefaultSize = 32;
    static constexpr int kSoundVolume = 70;

    explicit TembryIconDropper(QWidget* parent = nullptr);
    ~TembryIconDropper() override;

    std::unique_ptr<TembryIconPicker> sanP;   // the palette of the current press
    int oldy = 0;
    int oldx = 0;
    bool dragged = false;
    qint64 klicktime = 0;
    // The result of the last palette.
    QString menustring;
    int item = -1;
    FolderItem gf;

    // Tests set the clock in sixtieths of a second.
    static inline std::function<qint64()> tickCount;

    // One icon file per usable item in the "Custom Icons" folder; the number made.
    static int makenewiconfile(const QList<FolderItem>& items);
    // The dropped items' icon files, then the confirmation sound when any item was there.
    void dropItems(const QList<FolderItem>& items);
    void CloseIconWin();
    void ObserveIconWin();
    void mdoit();

protected:
    // What a palette's result does; nothing here.
    virtual void Edoit() {}
    void open() override;
    bool MouseDown(int X, int Y) override;
    void mouseDrag(int x, int y) override;
    void mouseUp(int x, int y) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void takeResult();
};
