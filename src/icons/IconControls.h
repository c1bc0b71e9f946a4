#pragma once

#include "inspector/MainWindowControls.h"

#include <memory>

class IconFamilyPopups;

// Makes the main window's controls of the icon tools, the icon well "Ficon" and the
// icon-palette button "icondropperintern", and while it lives
// gives the icon-family button its window. Other classes go to the object installed before it.
class IconControls : public MainWindowControls {
public:
    IconControls();
    ~IconControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
    std::unique_ptr<IconFamilyPopups> m_popups;
};
