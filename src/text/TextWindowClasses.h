#pragma once

#include "preview/PreviewWindowControls.h"

// Makes the preview windows' text controls (TextControls) while installed; other classes go to
// the object installed before it.
class TextWindowClasses : public PreviewWindowClasses {
public:
    TextWindowClasses();
    ~TextWindowClasses() override;
    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    PreviewWindowClasses* m_previous = nullptr;
};
