#pragma once

#include "controls/ChangeLook.h"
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

    const QIcon& i() const { return m_icon; }
    void setI(const QIcon& value) { m_icon = value; }
    const QString& icontype() const { return m_icontype; }
    void setIcontype(const QString& value) { changeLook(*this, m_icontype, value); }

protected:
    void open() override;
    void paint(Graphics& g) override;

private:
    QIcon m_icon;                                     // the theme's caution sign, made at open
    QString m_icontype;
    void drawCaution(Graphics& g);
};
