#pragma once

#include <QProxyStyle>

// Draws what the toolkit's menus lack: a mark character other than the check, and item
// indentation. Reads the look of the action a BuiltMenu is styling.
class MenuItemStyle : public QProxyStyle {
    Q_OBJECT
public:
    static MenuItemStyle* instance();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

    static constexpr int kIndentWidth = 12;   // pixels per indent level

private:
    MenuItemStyle();
};
