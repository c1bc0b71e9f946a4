#pragma once

#include "multimedia/Canvas.h"

// An alert's message: the text up to its first carriage return as a bold 13-point heading, the
// rest in 11 points below it, wrapped to the canvas's width. Every draw sets the canvas's
// height to fit (at least 20 pixels).
class selfresizeableTextCanvas : public Canvas {
    Q_OBJECT
public:
    explicit selfresizeableTextCanvas(QWidget* parent = nullptr);
    ~selfresizeableTextCanvas() override;


    virtual void draw(Graphics& g);
    // Draws at once; before the window shows, the height is still worked out, so the window
    // can size itself from it.
    virtual void redraw();

protected:
    void paint(Graphics& g) override;
    bool mouseDown(int x, int y) override;

public:
    const QString& text() const { return m_text; }
    void setText(const QString& value) { m_text = value; }

private:
    QString m_text;

};
