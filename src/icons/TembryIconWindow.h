#pragma once

#include <QWidget>

class QLabel;
class TembryIconPicker;
class TembryIconPickerCanvas;

// The icon palette's window: title-less, floating above other windows, white, the grid canvas
// on top and a grey hint below it. Made afresh for every opening and destroyed when it closes;
// closing always releases the dialog lock.
class TembryIconWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kHint = QStringLiteral("Probably the Finder will not display the new icon until re-login.");

    explicit TembryIconWindow(QWidget* parent = nullptr);
    ~TembryIconWindow() override;

    TembryIconPicker* sip = nullptr;   // the controller of this opening

    TembryIconPickerCanvas* canvas() const { return m_canvas; }
    // Places the window at the screen point (kept on its screen), builds the grid from the
    // picker's sizes and shows and focuses it.
    void Mshow(int x, int y, TembryIconPicker* picker);
    void Mclose();
    // From now on losing the focus closes the window without a result.
    void closeWhenDeactivated() { m_modal = true; }
    bool isModal() const { return m_modal; }

signals:
    void closing();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void c1_Mouseup(int x, int y);

    TembryIconPickerCanvas* m_canvas = nullptr;
    QLabel* m_hint = nullptr;
    bool m_modal = false;
};
