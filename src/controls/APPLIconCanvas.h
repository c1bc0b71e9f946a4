#pragma once

#include "multimedia/Canvas.h"

#include <QIcon>

#include <functional>

// Shows the program's icon ("APPL") or the caution sign with the program's icon as a badge
// ("caut"); any other icontype shows nothing.
class APPLIconCanvas : public Canvas {
    Q_OBJECT
public:
    explicit APPLIconCanvas(QWidget* parent = nullptr);
    ~APPLIconCanvas() override;

    struct Events {
        std::function<void()> open;              // the owner sets icontype here
    } events;

    QIcon i;                                     // the theme's caution sign, made at open
    QString icontype;

protected:
    void open() override;
    void paint(Graphics& g) override;

private:
    void drawCaution(Graphics& g);
};
