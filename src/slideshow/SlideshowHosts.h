#pragma once

#include "inspector/PreviewHosts.h"

// The preview hosts with the presentation's views added: the presentation itself is
// answered here, everything else by the hosts installed before (the torn-off windows).
// Installed by the application after those; destroying it gives them back.
class SlideshowHosts : public PreviewWindows {
public:
    SlideshowHosts();
    ~SlideshowHosts() override;

    PreviewHost presentation() override;
    PreviewHost quickPreview() override;
    PreviewHost previewWindow() override;
    QWidget* quickprev(bool make) override;
    void quickprevMopen() override;
    void quickprevMresize() override;
    void quickprevNull() override;
    bool ShowTheShow() override;
    void mcloseme(bool closePanel) override;
    void redrawAutoplayButtons() override;
    void Update(const FolderItem& item, const QString& comment) override;
    void Overlayvisible(bool visible) override;

private:
    PreviewWindows* m_previous = nullptr;
};
