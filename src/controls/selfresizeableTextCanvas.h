#pragma once

#include "platform/Canvas.h"

#include <QString>

// The message of an alert: the text up to its first carriage return in bold at 13 pixels, the
// rest in plain type at 11 pixels below it, both wrapped to the canvas's width inside a light
// grey frame. The canvas takes the height of its text (at least 20 pixels) whenever it draws.
class selfresizeableTextCanvas : public Canvas {
    Q_OBJECT
public:
    explicit selfresizeableTextCanvas(QWidget* parent = nullptr);
    ~selfresizeableTextCanvas() override;

    QString text;
    int textsize = 0;                // kept, not used for drawing

    // Sizes the canvas to its text at once, then paints it.
    void redraw();

protected:
    void paint(Graphics& g) override;
    bool mouseDown(int x, int y) override;

private:
    struct Layout {
        QString head;
        QString rest;
        int headBaseline = 0;
        int restBaseline = 0;
        int height = 0;
    };
    Layout layout(Graphics& g) const;
    void takeHeight(const Layout& l);
};
