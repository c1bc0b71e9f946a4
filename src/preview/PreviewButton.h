#pragma once

#include "controls/TembryButton.h"

// A symbol-only button laid over a picture: the preview symbol ("Show Preview") or the movie
// controller symbol ("Show controller"), darkened under the pointer and while pressed.
class PreviewButton : public TembryButton {
    Q_OBJECT
public:
    explicit PreviewButton(QWidget* parent = nullptr);

    // The mode last asked for: 1 preview, 2 or 3 movie controller.
    int art() const { return m_art; }
    // The mode shown before; a change repaints.
    int artold() const { return m_artold; }

    // Shows the button in a mode; a mode other than 1 to 3 keeps symbol and tooltip.
    void show(int mode);
    // Shows the button again in its last mode.
    void show();
    void hide();

protected:
    void open() override;
    void mouseDrag(int x, int y) override;
    void mouseUp(int x, int y) override;
    void MouseExit() override;

private:
    int m_art = 0;
    int m_artold = 0;
};
