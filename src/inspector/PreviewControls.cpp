/*
 * Adds the preview's views to the chain of control factories and connects hooks of the preview
 * code while an instance lives. The constructor saves the predecessor and the old "Create Preview"
 * hook before it replaces them. make() tries its own names first, then the text and hex classes,
 * and last the predecessor.
 */
#include "inspector/PreviewControls.h"

#include "inspector/AreaHeaderLinks.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/TextViewLinks.h"
#include "preview/MPClass.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/tembryscrollCanvasBars.h"
#include "preview/TembryScrollCanvas2Editfield.h"
#include "preview/tembryScrollCanvas2Zoom.h"
#include "preview/PreviewViews.h"
#include "hex/HexViewClasses.h"
#include "text/TextViewClasses.h"

PreviewControls::PreviewControls()
    : m_previous(isInstalled() ? &current() : nullptr)
    , m_previousCreatePreview(TembryScrollCanvas2::createPreviewHook)
{
    install(this);
    // "Create Preview" in a picture view stores a preview and shows the item again everywhere.
    TembryScrollCanvas2::createPreviewHook = [] { PreviewDisplay::MshowPreview(false, true); };
    // PreviewDisplay tests this pointer before calling it, so no marker is drawn while it is null.
    PreviewViews::Mdrawwarnpoint = &TextViewLinks::Mdrawwarnpoint;
    AreaHeaderLinks::MloadData = &TextViewLinks::MloadData;
}

PreviewControls::~PreviewControls()
{
    if (&current() == this)
        install(m_previous);
    // The hooks are reset even if another object has been installed since, so nested instances
    // have to be destroyed in reverse order.
    TembryScrollCanvas2::createPreviewHook = m_previousCreatePreview;
    PreviewViews::Mdrawwarnpoint = nullptr;
    AreaHeaderLinks::MloadData = nullptr;
}

QWidget* PreviewControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("TembryScrollCanvas2"))
        return new TembryScrollCanvas2(parent);
    if (className == QLatin1String("tembryscrollCanvasHs"))
        return new tembryscrollCanvasHs(parent);
    if (className == QLatin1String("tembryscrollCanvasVs"))
        return new tembryscrollCanvasVs(parent);
    if (className == QLatin1String("TembryMovieCanvas"))
        return new TembryMovieCanvas(parent);
    if (className == QLatin1String("MPClass"))
        return new MPClass(parent);
    if (className == QLatin1String("tembryScrollCanvas2Zoom"))
        return new tembryScrollCanvas2Zoom(parent);
    if (className == QLatin1String("TembryScrollCanvas2Editfield"))
        return new TembryScrollCanvas2Editfield(parent);
    // A null answer means the name isn't a text class, and the search goes on.
    if (QWidget* text = TextViewClasses::make(className, index, parent))
        return text;
    if (QWidget* hex = HexViewClasses::make(className, index, parent))
        return hex;
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
