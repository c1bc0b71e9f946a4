#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>
#include <QRect>

// A window of the X server that takes the pointer and draws nothing, so none of it is ever seen,
// with or without a compositor. It lives on the toolkit's own connection: its stacking requests
// reach the server in order with those of the program's windows, and its crossings arrive with
// their events. Only on an X server (isAvailable); elsewhere it does nothing.
class InputOnlyWindow : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    InputOnlyWindow();
    ~InputOnlyWindow() override;
    InputOnlyWindow(const InputOnlyWindow&) = delete;
    InputOnlyWindow& operator=(const InputOnlyWindow&) = delete;

    static bool isAvailable();

    // Result code; the window is made on the first call.
    int setGeometry(const QRect& rect);
    QRect geometry() const { return m_rect; }
    void show();
    void hide();
    // On top of every window of the screen.
    void raise();
    bool isShown() const { return m_shown; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // The pointer moved in; where, on the screen.
    void entered(QPoint global);

private:
    quint32 m_window = 0;
    QRect m_rect;
    bool m_shown = false;
};
