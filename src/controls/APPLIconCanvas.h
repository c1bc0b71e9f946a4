#pragma once

#include "platform/Canvas.h"

#include <QString>

// The icon at the top left of an alert: with icontype "caut" the caution sign with the
// program's icon at half size over its lower right quarter, with "note" the information sign
// with the same badge, with "APPL" the program's icon alone; nothing for any other type.
class APPLIconCanvas : public Canvas {
    Q_OBJECT
public:
    explicit APPLIconCanvas(QWidget* parent = nullptr);
    ~APPLIconCanvas() override;

    QString icontype;

protected:
    void paint(Graphics& g) override;
};
