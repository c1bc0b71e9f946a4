#pragma once

#include <QObject>
#include <QRect>

// A window of the X server that takes the pointer and draws nothing, so no pixel of it is ever
// seen, with or without a compositor. It stands above every window when raised and reports the
// pointer entering it. Only on an X server (isAvailable); elsewhere it does nothing.
class InputOnlyWindow : public QObject {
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
    void raise();
    bool isShown() const { return m_shown; }

signals:
    void entered();

private:
    void onEvent(const void* event);

    quint32 m_window = 0;
    int m_listener = 0;
    QRect m_rect;
    bool m_shown = false;
    bool m_inside = false;
};
