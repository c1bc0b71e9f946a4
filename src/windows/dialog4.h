/*
 * Declares the alert whose answer is a button number plus the state of a check box, which the
 * window keeps in gcheck.
 */
#pragma once

#include "windows/AlertWindow.h"

class QCheckBox;
class selfresizeableTextCanvas;

// The message alert with the check box "Don't show this message again".
class dialog4 : public AlertWindow {
    Q_OBJECT
public:
    dialog4();
    ~dialog4() override;

    selfresizeableTextCanvas* c1 = nullptr;
    QCheckBox* checkbox1 = nullptr;
    bool gcheck = false;

    // checkState is written only when the alert ends normally; after an exception it keeps its
    // value and the answer is 0.
    int Mshowmodal(const QString& caption1, const QString& caption2, const QString& caption3,
                   const QString& message, bool& checkState);
    void setbutts(const QString& caption1, const QString& caption2, const QString& caption3,
                  const QString& message);

protected:
    void bottomMoved(int height) override;
};
