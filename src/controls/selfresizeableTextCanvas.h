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

    const QString& text() const { return m_text; }
    // Lays a new message out (at once while hidden, else at the next paint) and announces the
    // height it took.
    void setText(const QString& text);

    virtual void draw(Graphics& g);
    // Draws at once; before the window shows, the height is still worked out, so the window
    // can size itself from it.
    virtual void redraw();

signals:
    // The height a new message took; the window holding the canvas follows it.
    void heightFitted(int height);

protected:
    void paint(Graphics& g) override;
    bool mouseDown(int x, int y) override;

private:
    QString m_text;
    bool m_laidOut = false;
    bool m_announce = false;         // the next draw tells the height of a new message
};
