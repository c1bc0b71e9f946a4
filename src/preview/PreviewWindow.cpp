/*
 * Keeps the views of a preview window in place: the window's size and the groups it shows go
 * through one pure layout computation, and each positioning method applies its part of the result
 * to the controls. Nothing is cached between them, so each computes the layout anew from the live
 * widgets. Opening and resizing run all of them, and also keep the float switch on the header
 * strip in step with the window's state.
 */
#include "preview/PreviewWindow.h"

#include "foundation/Exc.h"
#include "preview/MPClass.h"
#include "preview/Moviemodul.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "settings/Masse.h"
#include "windows/WINtitle.h"

#include <QAction>
#include <QPalette>

#include <exception>

namespace {

// A view the window does not have is passed as null and skipped.
void place(QWidget* w, const QRect& r)
{
    if (w)
        w->setGeometry(r);
}

}

PreviewWindow::PreviewWindow(const QString& title, Limits limits, Settings settings)
    : AreaWindow(title, kDesignSize, limits, settings)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    // The title bar's float button has no place on X11: the header strip carries the switch.
    m_floatAction = new QAction(QStringLiteral("Float"), this);
    m_floatAction->setObjectName(QStringLiteral("Float"));
    m_floatAction->setCheckable(true);
    // Triggering has already flipped the check mark, so it is set back to the state the window
    // really has; setChecked does not emit triggered, so this cannot loop.
    connect(m_floatAction, &QAction::triggered, this, [this] {
        ToolbarButtonClicked();
        m_floatAction->setChecked(floating);
    });
    buildPreviewWindowControls(*this);
}

PreviewWindow::~PreviewWindow() = default;

// Heights measured here replace those from groupsSource, and a hidden title strip counts 0. With a
// 16 pixel header, an 18 pixel text bar and a window 400 high, the plain-text view starts at 34
// and is 350 high.
PreviewLayout PreviewWindow::layout() const
{
    PreviewLayout::Groups groups;
    if (groupsSource)
        groups = groupsSource();
    else
        groups.textBar = Masse::Eshowtextworks2;
    groups.titleHeight = m_titlecanvas && !m_titlecanvas->isHidden() ? m_titlecanvas->height() : 0;
    groups.headingHeight = heading() ? heading()->height() : 16;
    if (m_Tbar)
        groups.textBarHeight = m_Tbar->height();
    return PreviewLayout::compute(size(), groups);
}

void PreviewWindow::opened()
{
    attachFloatAction();
}

void PreviewWindow::resized()
{
    attachFloatAction();
    Mresize();
}

// Repeated calls are harmless: once the strip holds the action, only the check mark is refreshed.
void PreviewWindow::attachFloatAction()
{
    m_floatAction->setChecked(floating);
    QWidget* bar = heading();
    if (!bar || bar->actions().contains(m_floatAction))
        return;
    bar->addAction(m_floatAction);
    bar->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void PreviewWindow::Mopen()
{
    placeFromSettings();
    Mresize();
}

void PreviewWindow::Mshow()
{
    poseditfield();
    posHexfield();
    posc();
    posm();
}

void PreviewWindow::Mresize()
{
    poseditfield();
    posHexfield();
    posc();
    posm();
    // Runs after posm, because the player is fitted into the view's new area.
    if (Moviemodul::EcurrIsMovie && m_mp)
        m_mp->calcMp();
}

void PreviewWindow::poseditfield()
{
    // An exception is reported and stops here, so the caller still places the hex, picture and
    // movie views.
    try {
        const PreviewLayout l = layout();
        place(m_Tbar, l.textBar);
        place(m_WASTEr, l.wasteR);
        place(m_EditT, l.editT);
        place(m_dragC, l.dragC);
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".poseditfield"));
    }
}

void PreviewWindow::posHexfield()
{
    const PreviewLayout l = layout();
    place(m_Hexh, l.hexPanel);
    place(m_HexEdit, l.hexView);
    place(m_HexScroll, l.hexScroll);
}

void PreviewWindow::posc()
{
    if (!m_c1)
        return;
    const PreviewLayout l = layout();
    m_c1->move(l.picturePos);
    m_c1->setwidth(l.pictureWidth);
    m_c1->setheight(l.pictureHeight);
    // Comes last, once position, width and height have been handed over.
    m_c1->resize();
}

void PreviewWindow::posm()
{
    place(m_mp, layout().movie);
}

void PreviewWindow::closing()
{
    if (textChangedQuestion)
        textChangedQuestion();
}
