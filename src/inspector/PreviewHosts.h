#pragma once

#include "items/FolderItem.h"
#include "platform/Installable.h"

#include <QPointer>
#include <QTextEdit>
#include <QWidget>

// One place a preview is shown, with the controls of its views (any may be missing).
struct PreviewHost {
    enum Role { Presentation, QuickPreview, MainWindow, PreviewWindow };
    PreviewHost(Role r = MainWindow) : role(r) {}
    Role role;
    QPointer<QWidget> c1;          // image view
    QPointer<QWidget> mp;          // movie view
    QPointer<QWidget> editT;       // plain-text view ("EditT" in the preview windows)
    QPointer<QWidget> wasteR;      // styled-text view ("WASTEr")
    QPointer<QWidget> Tbar;        // text bar
    QPointer<QWidget> HexEdit;     // hex view
    QPointer<QWidget> Hexh;        // its side panel
    QPointer<QWidget> dragC;       // drag-out strip of the plain-text view
    QPointer<QTextEdit> hiddenfield;
};

// The preview hosts other than the main window: the presentation, the quick preview and the
// torn-off preview window, which their subsystems give. Until one is built, its host has no
// views, and the quick preview cannot be opened.
class PreviewWindows : public Installable<PreviewWindows> {
public:
    virtual ~PreviewWindows() = default;

    virtual PreviewHost presentation() { return {PreviewHost::Presentation}; }
    virtual PreviewHost quickPreview() { return {PreviewHost::QuickPreview}; }
    virtual PreviewHost previewWindow() { return {PreviewHost::PreviewWindow}; }

    // The quick-preview window, made on first use when make is set; nullptr when none exists.
    virtual QWidget* quickprev(bool make) { Q_UNUSED(make) return nullptr; }
    // Places and sizes it from its stored frame, and lays out its views.
    virtual void quickprevMopen() {}
    virtual void quickprevMresize() {}
    // Releases its movie.
    virtual void quickprevNull() {}

    // The presentation: starts it (group flag off, other windows hidden when set, the hex and
    // ASCII views off, the layout model's EzuS 1) and ends it; false when there is none to start.
    virtual bool ShowTheShow() { return false; }
    virtual void mcloseme(bool closePanel) { Q_UNUSED(closePanel) }

    // The auto-play indicators of the presentation's panel, the quick preview's and the
    // preview window's header bars.
    virtual void redrawAutoplayButtons() {}

    // The presentation's menu-bar cover: shown again with the program in front, taken down
    // for another application.
    virtual void Overlayvisible(bool visible) { Q_UNUSED(visible) }

    // The presentation's position, name and comment texts for the item just displayed.
    virtual void Update(const FolderItem& item, const QString& comment) { Q_UNUSED(item) Q_UNUSED(comment) }

    // Nothing else is there.
    static PreviewWindows& standard();
};
