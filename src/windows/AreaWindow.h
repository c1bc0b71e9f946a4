#pragma once

#include "windows/StandardWin.h"

#include <QList>
#include <QPointer>
#include <QSize>

#include <functional>

class QMimeData;

// The base of the windows a torn-off area of the main window lives in (Preview, Info,
// Comment) and of the quick preview: one instance (closing destroys an area's), its frame kept
// in settings, placed from the stored frame on a visible screen with a size within the
// window's limits, the area closed when the user closes it after start-up (told to the floor
// that keeps the area's state), and files dropped on it handed to the main window. The area's
// header bar, when it has one, is given by the floor that draws it and spans the window's top.
class AreaWindow : public StandardWin {
    Q_OBJECT
public:
    // The settings the window keeps its frame in.
    struct Settings {
        int* left;
        int* top;
        int* width;
        int* height;
    };
    // The window's limits and the size a stored size outside them is replaced by.
    struct Limits {
        QSize minimum;
        QSize maximum;
        QSize fallback;
    };

    AreaWindow(const QString& title, QSize designSize, Limits limits, Settings settings);
    ~AreaWindow() override;

    // Gives the window the stored size when that lies within its limits, else the
    // fallback size, and moves it to the stored position, onto the main screen when it would
    // lie on no screen; never placed yet (0, 0), it stands beside the main window instead.
    // What it used goes back into the settings. Then the transparency, when it takes one.
    void placeFromSettings();
    // True when the size lies between the window's minimum and maximum, both included, as the
    // main window's own check has it.
    bool sizeWithinLimits(QSize size) const;

    // The area's fixed header bar, laid across the window's top; owned by the window.
    void setHeading(QWidget* bar);
    QWidget* heading() const { return m_heading; }
    int headingHeight() const;

    // Closed and waiting to be destroyed: the getters build a new window instead.
    bool isClosed() const { return m_closed; }

    // Files dropped on any area window go where a drop on the main window goes; the main
    // window's floor sets it.
    static inline std::function<void(const QMimeData*, Qt::KeyboardModifiers)> dropToMainWindow;
    // The main window as it is at the moment asked (it may be made after this is set); its
    // floor sets it.
    static inline std::function<QWidget*()> mainWindow;

signals:
    // The user closed the window after start-up: the area is closed. A close while quitting
    // keeps the area in its window for the next start and tells nothing.
    void areaClosed();

protected:
    void preopen() override;
    void open() override;
    bool mousedown(int x, int y) override;
    void DropObject(QDropEvent* obj) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Run at the end of open, and by resizes: the window's own controls.
    virtual void opened() {}
    virtual void resized() {}
    // Before the frame is stored at closing.
    virtual void closing() {}

    Settings m_settings;
    // The torn-off areas take the transparency slider's value; the quick preview stays opaque.
    bool usesTransparency = true;

private:
    void Close();
    // The other area windows, which one opened beside the main window stands below.
    QList<const QWidget*> otherAreaWindows() const;

    Limits m_limits;
    QPointer<QWidget> m_heading;
    bool m_closed = false;
};
