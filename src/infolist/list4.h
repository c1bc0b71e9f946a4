#pragma once

#include "windows/AreaWindow.h"

class CommentClass;
class QScrollBar;

// "Comment": the main window's comment area while it lives in a window of its own. One comment
// field, which the item display fills and which saves the comment itself, with a scroll bar
// over its right edge; the window keeps only its own frame.
class list4 : public AreaWindow {
    Q_OBJECT
public:
    list4();
    ~list4() override;

    static constexpr int kBottomStrip = 13;
    static constexpr int kScrollBarWidth = 11;

    CommentClass* clipT = nullptr;
    QScrollBar* ScrollBar1 = nullptr;

    // Places and sizes the window from its stored frame; the field is not being edited after.
    void Mopen();

    // The one window, made and opened on first use; the window when made, else nullptr.
    static list4* instance();
    static list4* existing();

protected:
    void opened() override;
    void resized() override;
    void MouseExit() override;

private:
    void ScrollBar1_ValueChanged(int value);
};
