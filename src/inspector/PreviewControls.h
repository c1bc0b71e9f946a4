#pragma once

#include "inspector/MainWindowControls.h"

#include <functional>

// Makes the main window's preview views built so far: the image view "TembryScrollCanvas2"
// with its scroll bars "tembryscrollCanvasHs" and "tembryscrollCanvasVs", its zoom panel
// "tembryScrollCanvas2Zoom" and entry field "TembryScrollCanvas2Editfield", the movie view
// "TembryMovieCanvas" and its player "MPClass"; the text views, the text bar and its controls
// (TextViewClasses).
// Other classes go to the object installed before it, if any. While installed, a picture view's
// "Create Preview" goes to the item display.
class PreviewControls : public MainWindowControls {
public:
    PreviewControls();
    ~PreviewControls() override;

    QWidget* make(const QString& className, int index, QWidget* parent) override;

private:
    MainWindowControls* m_previous = nullptr;
    std::function<void()> m_previousCreatePreview;
};
