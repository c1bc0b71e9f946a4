#pragma once

#include "controls/TTcanvas2.h"
#include "controls/TembryColorPicker.h"
#include "inspector/AreaHeaderModel.h"
#include "multimedia/Picture.h"

#include <QImage>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CommentClass;
class InfoListbox;

// The header bar of an area: the main window's bars of the top area, preview, info and comment
// (index 1 to 4) and the fixed bar of a torn-off Preview, Quick Preview or Info window. It draws
// its title, picture buttons, the info list's anchors and the load-data marker, darkens the
// band under the mouse with its tooltip, and carries out its menus and buttons.
class wdragout : public TTcanvas2, public AreaHeaderModel {
    Q_OBJECT
public:
    explicit wdragout(int index, QWidget* parent = nullptr);
    ~wdragout() override;

    // Hooks the window sets: open before the anchors are built (the window sets gstatic,
    // hasresizer and the first tooltip); mousedown answers true when the window took the press.
    struct Events {
        std::function<void()> open;
        std::function<bool(int x, int y)> mousedown;
    } events;

    // The bar as last composed.
    const QImage& mebuffer() const { return m_mebuffer; }
    // Parallel to Ankerarray.
    const std::vector<PictureRef>& AnkerPictureArray() const { return m_AnkerPictureArray; }
    void setAnkerPictureArray(std::vector<PictureRef> pictures) { m_AnkerPictureArray = std::move(pictures); }

    using AreaHeaderModel::Calcbuttpos;
    void Calcbuttpos() { Calcbuttpos(width()); }
    void draw();
    void MMouseover(int x, int width);
    void setanker();
    void goToAnker(int base);

    void ShowPreviewmenu(const QString& windowTitle);
    void showinfomenu();
    void ShowCommentmenu();
    void Showpropertiesmenu();
    void showPresenter();
    void showquickpreview();
    CommentClass* getCommentfield() const;
    void hideEditfield();

    // What a press and a release on the bar's buttons do; true when the press hit a button.
    bool pressButton(int x);
    void releaseButton(int x);

protected:
    void open() override;
    void paint(Graphics& g) override;
    void MouseMove(int x, int y) override;
    void MouseExit() override;
    bool MouseDown(int x, int y) override;
    void mouseDrag(int x, int y) override;
    void mouseUp(int x, int y) override;

private:
    InfoListbox* infoList() const;
    QPoint menuPoint() const;
    QPoint belowBar(int x) const;
    void rowColourRelease();
    void commentStrings();

    Button m_pressed = Button::None;
    int m_pressedAnchor = -1;
    QImage m_mebuffer;
    std::unique_ptr<TembryColorPicker> m_scp;      // the row-colour palette while it is open
    std::vector<PictureRef> m_AnkerPictureArray;
};

// Every area header bar of a window rebuilds its anchors (after its info list was rebuilt).
void setankerOfBars(QWidget& window);
