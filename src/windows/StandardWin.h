#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class CarbonWindowEvents;
class QDropEvent;
class QKeyEvent;
class Graphics;

// The base of the program's ordinary windows: the pseudo-modal discipline (while another
// window holds the dialog lock this one ignores keys, drops, activation changes and close
// requests), moving the window by dragging its background, and a floating state the user
// toggles that is remembered per window title.
class StandardWin : public QWidget {
    Q_OBJECT
public:
    explicit StandardWin(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~StandardWin() override;

    bool isUserWin = false;            // floats and unfloats with the global switches
    bool HasFloat = false;             // the user can toggle floating
    bool floating = false;
    bool ismetal = false;
    std::unique_ptr<CarbonWindowEvents> CWEvents;
    int offsetY = 0;                   // at the last press: mouse minus window top
    int offsetX = 0;
    bool dontdrag = false;
    bool hasinvisiblefloat = false;    // floats without the title suffix
    bool underfloating = false;        // the lower layer during a presentation

    // True when another window holds the dialog lock, so this one is blocked.
    bool AmItheDialog() const;
    void ToolbarButtonClicked();
    void Mmefocus();
    void Mfloat();

    // Runs the opening once; showing the window for the first time does it too.
    void openWindow();
    bool isOpened() const { return m_opened; }

    // Whether the application in front lets the program's windows float over it. Unset: yes.
    static inline std::function<bool()> EfrontAppAccepts;

protected:
    // What subclasses handle. Answers as the framework expects: true = handled or refused.
    virtual void Activate() {}
    virtual bool CancelClose() { return false; }
    virtual void Deactivate() {}
    virtual void DropObject(QDropEvent* obj) { Q_UNUSED(obj) }
    virtual bool keydown(QKeyEvent* key) { Q_UNUSED(key) return false; }
    virtual void MouseEnter() {}
    virtual void MouseExit() {}
    virtual void MouseMove(int x, int y) { Q_UNUSED(x) Q_UNUSED(y) }
    virtual bool mousedown(int x, int y) { Q_UNUSED(x) Q_UNUSED(y) return false; }
    virtual void open() {}
    virtual void paint(Graphics& g) { Q_UNUSED(g) }
    virtual void preopen() {}
    virtual void MouseDrag(int x, int y) { Q_UNUSED(x) Q_UNUSED(y) }

    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void paintMetal(Graphics& g);

    bool m_opened = false;
};
