#pragma once

#include "windows/AlertWindow.h"

class QLabel;
class QTextEdit;

// The long-text alert: a title line and an editable text field, for the output of shell
// scripts, with up to three buttons. Its size does not follow the text; the field scrolls.
class dialog3 : public AlertWindow {
    Q_OBJECT
public:
    dialog3();
    ~dialog3() override;

    QLabel* tit = nullptr;
    QTextEdit* c1 = nullptr;

    int Mshowmodal(const QString& caption1, const QString& caption2, const QString& caption3,
                   const QString& text, const QString& title);
    void setbutts(const QString& caption1, const QString& caption2, const QString& caption3,
                  const QString& text, const QString& title);
};
