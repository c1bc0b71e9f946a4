#pragma once

#include "slideshow/Slideshowtimer.h"
#include "windows/StandardWin.h"

#include <QPointer>

#include <memory>

class CommentClass;
class CSlider;
class HCMenu;
class QLabel;
class Slideshowwin;
class StaticText11p;
class StaticTextClass;
class TembrySimplePictureButton;
class WinAbdecker;

// The presentation's floating panel "Control": stepping, auto-advance, the presentation's
// options and the shown item's comment. One per presentation; made when it starts, closed
// when it ends. Dragged by its background; its place is kept on a visible screen. Closing
// deletes it later, so hold it through a QPointer.
class SlideshowMaster : public StandardWin {
    Q_OBJECT
public:
    explicit SlideshowMaster(Slideshowwin* show);
    ~SlideshowMaster() override;

    static constexpr int kWidth = 219;

    // The open panel, null while none is open.
    static SlideshowMaster* current();
    // From now on a panel opens over the presentation each time it starts and closes when it
    // ends; once per window.
    static void followPresentation(Slideshowwin* show);

    // Placed from its stored place (on a visible screen), laid out from the settings and
    // shown over the presentation; auto-advance starts when the presentation autostarts.
    void openPanel();
    // Stops auto-advance, keeps the panel's place, ends the presentation and closes the
    // panel; safe to call twice.
    void closePanel();

    Slideshowtimer& timer();

    // The auto-play switch shows Masse::EAutoplay.
    void redrawAutoplayButtons();
    // Shows the comment field for editing, or the comment view, with Masse::Eslideshowshowcomment.
    void showComment();

    // The shown item's place "i/n", its name (cut to the label) and its comment.
    void setItemTexts(const QString& position, const QString& name, const QString& comment);
    // The picture-size read-out while the size slider moves; empty hides it.
    void setSizeReadout(const QString& text);

    // Lays the panel out (switch), then the presentation's colours and options.
    void renewcontrols();
    // Compact or full form, with or without the comment section.
    void switchLayout();

    // The panel's menus, as their buttons open them.
    void screenchooserMenu();
    void steptimeMenu();
    void popMenu();

    // The controls, by their names.
    TembrySimplePictureButton* screenchooser = nullptr;
    TembrySimplePictureButton* AutoPlay = nullptr;
    TembrySimplePictureButton* previewB = nullptr;
    StaticText11p* com = nullptr;
    CommentClass* ClipT = nullptr;
    TembrySimplePictureButton* Anfang = nullptr;
    TembrySimplePictureButton* zurueck = nullptr;
    TembrySimplePictureButton* vor = nullptr;
    TembrySimplePictureButton* ende = nullptr;
    TembrySimplePictureButton* Play = nullptr;
    TembrySimplePictureButton* steptime = nullptr;
    StaticTextClass* pixA = nullptr;
    StaticTextClass* itemname = nullptr;
    StaticTextClass* tp = nullptr;
    TembrySimplePictureButton* Compop = nullptr;
    TembrySimplePictureButton* Playpop = nullptr;
    CSlider* transparencyb = nullptr;
    CSlider* Slide = nullptr;
    StaticText11p* ClipS = nullptr;
    TembrySimplePictureButton* pop = nullptr;
    WinAbdecker* Abdecker = nullptr;
    StaticTextClass* popT = nullptr;
    TembrySimplePictureButton* doloop = nullptr;

    int top2 = 80;

protected:
    bool mousedown(int x, int y) override;
    void MouseEnter() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void bindShow();
    void followScreen();
    void startEditingComment();
    void commentLeft();
    void storePosition();
    void chooseColor(QColor& setting);
    void handleOption(const QString& caption);

    QPointer<Slideshowwin> m_show;
    Slideshowtimer m_timer;
    std::unique_ptr<HCMenu> m_menu;
    bool m_closing = false;
};
