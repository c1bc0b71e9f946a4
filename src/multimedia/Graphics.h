#pragma once

#include <QColor>
#include <QFont>
#include <QPolygon>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class Picture;
class QImage;
class QPaintDevice;
class QPainter;

// A drawing context over a widget being painted or over a picture. It keeps the framework's
// drawing state (colour, font, size in pixels, bold) between calls; text is placed by its
// baseline and may wrap at a width. Over a widget or a picture one painter serves every stroke
// until end() or the context's end (a picture ends it before its pixels are read); over any
// other device each stroke has a painter of its own unless holdPainter() is asked.
class Graphics {
public:
    explicit Graphics(QPaintDevice* device, Picture* owner = nullptr);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int width() const;
    int height() const;

    // Where the context's (0, 0) lies in the coordinates of its drawing port: for a control, its
    // place in its window; for a picture, (0, 0).
    QPoint portOrigin() const;
    void setPortOrigin(QPoint origin);

    // Strokes share one painter from now until end() or the context's end, as they do over a
    // widget or a picture: for an image that stays where it is and is read only after that.
    void holdPainter();
    // Ends the painter held open on the device; the next stroke opens another.
    void end();

    // Drawing that the strokes below do not cover (the style's controls), with the context's colour.
    void withPainter(const std::function<void(QPainter&)>& draw);

    QColor foreColor() const;
    void setForeColor(const QColor& color);
    QColor backColor() const;
    void setBackColor(const QColor& color);      // what clearRect paints
    QString textFont() const;
    void setTextFont(const QString& family);     // "System", "System.UTF8" or empty: the UI font
    int textSize() const;
    void setTextSize(int pixels);                 // 0: the UI font's size
    bool bold() const;
    void setBold(bool on);
    bool italic() const;
    void setItalic(bool on);

    void drawLine(int x1, int y1, int x2, int y2);              // both end points drawn
    void drawRect(int x, int y, int w, int h);
    void fillRect(int x, int y, int w, int h);
    void clearRect(int x, int y, int w, int h);
    void fillOval(int x, int y, int w, int h);
    void drawOval(int x, int y, int w, int h);
    void fillRoundRect(int x, int y, int w, int h, int cornerW, int cornerH);
    void fillPolygon(const QPolygon& points);
    void drawPicture(const Picture& picture, int x, int y);
    void drawImage(const QImage& image, int x, int y);
    void drawPicture(const Picture& picture, int x, int y, int w, int h,
                     int sourceX, int sourceY, int sourceW, int sourceH);

    // Baseline text at (x, y); with wrapWidth > 0 the text wraps at that width and every further
    // line sits one line height lower.
    void drawString(const QString& text, int x, int y, int wrapWidth = 0);
    int stringWidth(const QString& text) const;
    int stringHeight(const QString& text, int wrapWidth) const;
    int textAscent() const;
    int textHeight() const;
    QFont font() const;

private:
    void begin(QPainter& painter) const;
    void done();
    QPainter* heldPainter();
    template <typename Stroke>
    void paint(Stroke&& stroke);

    QPaintDevice* m_device;
    Picture* m_owner;
    bool m_holdsPainter;
    std::unique_ptr<QPainter> m_painter;
    QFont m_deviceFont;                          // the held painter's font before any text
    bool m_fontChanged = false;
    QPoint m_portOrigin;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::white;
    QString m_textFont;
    int m_textSize = 0;
    bool m_bold = false;
    bool m_italic = false;
};
