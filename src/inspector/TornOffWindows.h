#pragma once

#include "inspector/AreaWindows.h"
#include "inspector/PreviewHosts.h"

#include <memory>

class PreviewWindowClasses;

// The Preview, Info and Comment windows of torn-off areas as the layout and the display reach
// them: each made on demand with its area's header bar, its views bound to the current item
// set as the main window's are, and the Preview window's views as a preview host; the quick
// preview, made on first use and only hidden afterwards, is the other preview host. The
// application object installs one; destroying it uninstalls it and closes nothing.
class TornOffWindows : public AreaWindows, public PreviewWindows {
public:
    TornOffWindows();
    ~TornOffWindows() override;

    QWidget* ownWindow(int area) override;
    void Mopen(int area) override;
    void show(int area) override;
    void close(int area) override;

    PreviewHost previewWindow() override;
    PreviewHost quickPreview() override;
    QWidget* quickprev(bool make) override;
    void quickprevMopen() override;
    void quickprevMresize() override;
    void quickprevNull() override;
    void redrawAutoplayButtons() override;

    // The window of area 2, 3 or 4, made (and opened) when it does not exist.
    static QWidget* make(int area);

private:
    // Makes the preview windows' header strips while installed.
    std::unique_ptr<PreviewWindowClasses> m_previewClasses;
};
