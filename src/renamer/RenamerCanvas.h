#pragma once

#include <QString>
#include <QWidget>

// The drawn overlay over the name field: the item's name (a hidden extension behind it in a
// colour of its own), the number of items of a group, "No selection" or a selection error.
// A click on it starts editing the name in the field below.
class RenamerCanvas : public QWidget {
    Q_OBJECT
public:
    explicit RenamerCanvas(QWidget* parent = nullptr);

    static constexpr int kError = -3;   // drawn red; other negative kinds grey

    // text, the held-apart suffix drawn after it (suffix colour) and the kind: 0 or more a
    // name or count (black), kError an error, any other negative value a notice.
    void setText(const QString& text, const QString& suffix, int kind);

    QString na;
    QString su;
    int goserr = -1;
    bool hl = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
