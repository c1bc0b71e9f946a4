#pragma once

#include <QScrollBar>

class HexEdit;

// The vertical bar beside the hex view. Its value is a row, through a scale once the rows pass
// what the bar's integer range holds. It tracks live, pages by 25 rows and lets a thumb drag
// snap back when the mouse leaves a band of 100 pixels around it.
class HexEditorScrollbar : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int kPageStep = 25;
    static constexpr int kCancelMargin = 100;

    explicit HexEditorScrollbar(QWidget* parent = nullptr);
    ~HexEditorScrollbar() override;

    HexEdit* editor = nullptr;

    // Rows the top row may reach; 0 and below: nothing to scroll.
    void setRowMaximum(qint64 rows);
    qint64 rowMaximum() const { return m_rows; }
    // Moves the bar to row (clamped); a change reports to the editor.
    void setRow(qint64 row);
    qint64 row() const;
    qint64 scale() const { return m_scale; }

private:
    void changed(int value);

    qint64 m_rows = 0;
    qint64 m_scale = 1;
};
