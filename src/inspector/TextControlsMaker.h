#pragma once

#include "inspector/MainWindowControls.h"

// Makes the main window's text controls (TextControls); other classes go to the object
// installed before it.
class TextControlsMaker : public MainWindowControls {
public:
    TextControlsMaker();
    ~TextControlsMaker() override;
    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
};
