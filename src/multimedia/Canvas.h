#pragma once

#include "multimedia/Graphics.h"

#include <QWidget>

// A control that draws itself, with the framework's canvas events: open (once, before the first
// showing, in creation order), paint, mouse down (a refused press swallows the rest of the
// gesture), drag, up, move, enter and exit. refresh() repaints later with the background erased;
// redraw() paints at once.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;

    void ensureOpened();
    bool isOpened() const;
    static void openAll(QWidget* root);          // every canvas below root, in creation order

    void refresh();
    void redraw();

    // Position in the coordinates of the window that holds the control, and that window's place
    // on the screen.
    int left() const;
    int top() const;
    int windowLeft() const;
    int windowTop() const;

    // The control's second help text: "-" silences its tooltip.
    QString disabledHelp() const;
    void setDisabledHelp(const QString& text);

    // Drawing context of the control, for painting outside a paint event into a picture of it.
    Graphics* currentGraphics() const;

protected:
    virtual void open() {}
    virtual void paint(Graphics& g) { Q_UNUSED(g); }
    virtual bool mouseDown(int x, int y);
    virtual void mouseDrag(int x, int y) { Q_UNUSED(x); Q_UNUSED(y); }
    virtual void mouseUp(int x, int y) { Q_UNUSED(x); Q_UNUSED(y); }
    virtual void mouseMove(int x, int y) { Q_UNUSED(x); Q_UNUSED(y); }
    virtual void mouseEnter() {}
    virtual void mouseExit() {}

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_opened = false;
    bool m_pressed = false;          // a press the control accepted is in progress
    bool m_swallowing = false;       // a refused press: ignore the gesture until release
    QString m_disabledHelp;
    Graphics* m_graphics = nullptr;
};
