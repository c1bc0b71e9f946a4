#pragma once

#include "inspector/MainWindowControls.h"

// Makes the main window's catalog-info view "catinfoListbox" (Cati); other classes go to the
// object installed before it, if any.
class CatInfoControls : public MainWindowControls {
public:
    CatInfoControls();
    ~CatInfoControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
};
