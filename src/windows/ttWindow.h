#pragma once

#include "windows/TipWindow.h"

#include <QString>

// The program's one tooltip window: a pale yellow box just below a control, slightly
// see-through, sized to its text (at most 300 pixels of text per line). It is never closed, only
// hidden or moved away.
class ttWindow : public TipWindow {
    Q_OBJECT
public:
    ttWindow();

    QString text;

    // Sizes the window for text, puts its top-left corner at the screen point (x, y), pulled back
    // inside the screen, and shows it.
    void setTT(bool bold, const QString& text, int x, int y);
    bool isBold() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_bold = false;
    bool m_opened = false;
};

// The one instance, made on the first call. Written as "class ttWindow" where the type is meant.
class ttWindow* ttWindow();
