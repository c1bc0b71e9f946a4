#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>

class Slideshowwin;
class Slideshowtimer;

// The presentation's floating panel "Control": stepping, auto-advance, the presentation's
// options and the shown item's comment. One per presentation; made when it starts, closed
// when it ends. Dragged by its background; its place is kept on a visible screen.
class SlideshowMaster : public QWidget {
    Q_OBJECT
public:
    explicit SlideshowMaster(Slideshowwin* show);
    ~SlideshowMaster() override;

    static constexpr int kWidth = 219;

    // The panel now, null while none is open.
    static SlideshowMaster* current();

    // Laid out from the settings and shown over the presentation; auto-advance starts when
    // the presentation autostarts.
    void openPanel();
    // Stops auto-advance, keeps the panel's place and closes it; safe to call twice.
    void closePanel();

    Slideshowtimer& timer();

    // The auto-play switch shows Masse::EAutoplay.
    void redrawAutoplayButtons();
    // Shows the comment field for editing, or hides it, with Masse::Eslideshowshowcomment.
    void showComment();

    // The shown item's place "i/n", its name and its comment, from the presentation.
    void setItemTexts(const QString& position, const QString& name, const QString& comment);
    // The picture-size read-out while the size slider moves; empty hides it.
    void setSizeReadout(const QString& text);
};
