#pragma once

#include "windows/AreaWindow.h"

class CommentClass;
class EditfieldDragHelper;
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

    CommentClass* clipT() const { return m_clipT; }
    QScrollBar* ScrollBar1() const { return m_ScrollBar1; }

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
    void dragC_MouseDrag();

    bool m_stripDragging = false;
    CommentClass* m_clipT = nullptr;
    QScrollBar* m_ScrollBar1 = nullptr;
    // The drag strip over the field: with Control and Shift held the comment drags out as text
    // to the text tool in front.
    EditfieldDragHelper* m_dragC = nullptr;
    QString m_gtext;  // the text of the last drag started from the strip
};
