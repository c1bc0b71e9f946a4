#pragma once

#include "preview/PreviewWindow.h"

// "Quick Preview": opened and hidden on demand, never destroyed before the program quits. Its
// frame is stored whenever it moves or resizes once it has been placed. Whatever hides it, its
// close box included, releases its movie, so an invisible window plays nothing.
class quickprev : public PreviewWindow {
    Q_OBJECT
public:
    quickprev();
    ~quickprev() override;

    // False until Mopen has placed the window: moves before that are not stored.
    bool movingallowed() const { return m_movingallowed; }

    void Mopen() override;
    // The movie view loses its movie and the player hides.
    void null();

    // The one window, made and opened on first use; the window when made, else nullptr.
    static quickprev* instance();
    static quickprev* existing();

signals:
    // The user closed the window with its close box: it is hidden, and counts as closed.
    void closedByUser();

protected:
    bool CancelClose() override;
    bool keydown(QKeyEvent* key) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_movingallowed = false;
    void storeFrame();
};
