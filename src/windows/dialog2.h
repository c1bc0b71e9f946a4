#pragma once

#include "windows/AlertWindow.h"

class selfresizeableTextCanvas;

// The message alert: the caution icon, the message (its first line in bold) and up to three
// buttons. The window grows with a long message.
class dialog2 : public AlertWindow {
    Q_OBJECT
public:
    dialog2();
    ~dialog2() override;

    selfresizeableTextCanvas* c1 = nullptr;

    int Mshowmodal(const QString& caption1, const QString& caption2, const QString& caption3,
                   const QString& message);
    void setbutts(const QString& caption1, const QString& caption2, const QString& caption3,
                  const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
