#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class DragVisWin;
class QWidget;
class ghostwindow;
class list;

// What the mouse does with an area bar of the main window beyond the bar's own buttons:
// dragging the preview or comment bar moves height between two areas, dragging the drag-out
// handle out of the window tears the area off into its own window at the drop point, and the
// window button opens the area in its own window or docks it back. It watches the bar's mouse
// events and leaves them to the bar as well, which draws and runs its own buttons.
class AreaBarDragging : public QObject {
    Q_OBJECT
public:
    // Watches bar, the bar of area index (2 preview, 3 info, 4 comment) in window.
    AreaBarDragging(QWidget* bar, int index, QWidget* window);
    ~AreaBarDragging() override;

    // Watches the bars 2 to 4 of the main window; the bars take the mouse for it.
    static void attach(class list& window);

    // The gesture's steps, with the mouse in the bar's coordinates and on the screen.
    void mouseDown(QPoint local, QPoint global);
    void mouseDrag(QPoint local, QPoint global);
    void mouseUp(QPoint local, QPoint global);

    int index() const { return m_index; }
    // The feedback windows of the gesture under way, null when none is shown.
    DragVisWin* dragvis() const;
    ghostwindow* ghostwin() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resizeDrop(QPoint local);
    void tearOffDrop(QPoint global);
    void windowButton();
    void dockBack();
    void Dragtrack(int y);
    void showghostwin(int left, int top, int width, int height);
    void closeFeedback();

    QPointer<QWidget> m_bar;
    QPointer<QWidget> m_window;
    int m_index;
    int m_move = 0;               // the bar whose resize is under way, 0 none
    bool m_drag = false;          // a tear-off is under way
    bool m_windowButton = false;  // the press went down on the window button
    int m_starty = 0;
    QPointer<DragVisWin> m_dragvis;
    QPointer<ghostwindow> m_ghostwin;
};
