#pragma once

#include <QLabel>

// A static text shown as a link: blue under the mouse, grey while pressed; a click released
// inside it opens URL.
class staticURL : public QLabel {
    Q_OBJECT
public:
    explicit staticURL(QWidget* parent = nullptr);
    ~staticURL() override;

    const QString& URL() const { return m_url; }
    void setURL(const QString& url) { m_url = url; }

signals:
    void open();                                 // the owner sets URL here
    void Action();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setTextColor(const QColor& color);

    QString m_url;
};
