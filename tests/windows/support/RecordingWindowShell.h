#pragma once

#include "windows/WindowShell.h"

#include <QStringList>

// Stands in for the application as the window framework sees it: records every command in
// order and answers the questions from fields the test sets. Installs itself while it lives.
class RecordingWindowShell : public WindowShell {
public:
    RecordingWindowShell();

    int ezu1() override { return zoomedIn; }
    int EzuS() override { return presentation; }
    int ezuQP() override { return quickPreview; }
    void Mzoomin() override;
    void Mzoomout() override;
    void XXcheckFrontApp() override;
    void M_Frontcheck() override;
    void MopenQuickprev(bool open) override;
    void IconFamilyClose() override;
    bool mainWindowVisible() override;
    void XXGetFinderSelection() override;
    void XXSwitchAutoScan() override;
    void XXsetGroupinfo() override;
    bool selectionShownAsGroup() override;
    void endPresentation(bool closePanel) override;
    int alert(const QString& text, const QString& b1, const QString& b2, const QString& b3) override;
    void beep() override;

    // Takes the calls recorded so far and starts a new record.
    QStringList take();

    QStringList calls;
    QStringList alerts;
    int beeps = 0;
    bool visible = true;
    bool group = false;
    // Like the real shell, zooming changes the zoom state and the quick preview's command its
    // open state.
    bool zoomChangesState = true;
    int zoomedIn = 1;           // ezu1
    int presentation = 0;       // EzuS
    int quickPreview = 0;       // ezuQP
};
