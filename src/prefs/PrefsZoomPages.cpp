/*
 * Builds the preferences pages for zooming (page0) and for the activator (page2). Each builder
 * places controls on context.page under names taken from Stored entries, then pushes rows for the
 * same entries to context.table. Some rows carry a callback for side effects, which go through
 * context.services or context.docktype. Radio buttons are named from the setting's control name
 * plus an index, so the index passed to radioName has to agree with the value the row expects.
 */
#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/StaticText11p.h"
#include "controls/radiobuttonclass.h"
#include "prefs/PrefsBinder.h"
#include "prefs/PrefsControls.h"
#include "prefs/PrefsHotKeyRow.h"
#include "prefs/PrefsPage.h"
#include "prefs/PrefsServices.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>

namespace {

// The small picture of the screen whose corners hold the corner buttons.
class ZoomCornerCanvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // drawRect with a thin pen covers one pixel more than the given size. For a canvas 98 wide
        // the right edge is drawn at 97; with the full width it would fall outside and be clipped.
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
};

// Corner codes as the corner window reads them: 0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left.
constexpr QPoint kCornerButtonAt[] = {{0, 0}, {80, 0}, {80, 30}, {0, 30}};

void buildZoomCorner(PrefsPageContext& context)
{
    using PrefsControls::place;
    QWidget* page = context.page;
    // The callbacks copy this pointer rather than refer to context, so the services object must
    // live as long as the table's rows.
    PrefsServices* services = context.services;
    PrefsControls::group<GroupBoxClass>(page, "GroupBox19", {163, 5, 332, 96}, QStringLiteral("Zoom corner"));
    auto use = place<CheckBoxClass>(page, Masse::Stored::Ezoomcorner.control, {175, 27, 180, 20}, QStringLiteral("Use Zoom Corner"));
    auto mark = place<CheckBoxClass>(page, Masse::Stored::ZoomcornerMark.control, {175, 53, 180, 20}, QStringLiteral("Show mark"));
    // The size fits the corner buttons exactly: 80 + 18 = 98 across and 30 + 20 = 50 down. Another
    // canvas size needs other positions in kCornerButtonAt.
    auto canvas = place<ZoomCornerCanvas>(page, "Canvas1", {381, 25, 98, 50});
    QList<QWidget*> following{mark};
    for (int i = 0; i < 4; ++i) {
        // The canvas is the parent, so Qt makes the four corners exclude each other without
        // touching radio buttons placed on the page itself.
        auto corner = new QRadioButton(canvas);
        // The loop index is the corner code, so the order of kCornerButtonAt decides which code a
        // button stands for: index 2, at {80, 30}, is bottom-right.
        corner->setObjectName(PrefsBinder::radioName(PrefsBinder::controlName(Masse::Stored::EzoomcornerE), i));
        corner->setGeometry(QRect(kCornerButtonAt[i], QSize(18, 20)));
        following.append(corner);
    }
    // "Show mark" and the corners are usable exactly while the corner is, from the start on.
    auto enable = [following](bool on) {
        for (QWidget* control : following)
            control->setEnabled(on);
    };
    // toggled fires only on a change, so the starting state has to be applied once by hand.
    enable(use->isChecked());
    QObject::connect(use, &QAbstractButton::toggled, use, enable);

    context.table->push_back(PrefsBinder::row(Masse::Stored::Ezoomcorner, [services] {
        // Only switching the corner on brings the windows back; the callback looks at the setting,
        // not at the checkbox.
        if (Masse::Ezoomcorner == 1)
            services->makeProcessVisible();
    }));
    context.table->push_back(PrefsBinder::row(Masse::Stored::ZoomcornerMark, [services] {
        services->makeProcessVisible();
        services->showZoomCorner();
    }));
    context.table->push_back(PrefsBinder::row(Masse::Stored::EzoomcornerE, [services] {
        services->makeProcessVisible();
        // The hide comes before the show, so the corner window is closed before it is opened for
        // the new corner code.
        services->hideZoomCorner();
        services->showZoomCorner();
    }));
}

void buildZoomShortcut(PrefsPageContext& context)
{
    using PrefsControls::place;
    QWidget* page = context.page;
    PrefsControls::group<GroupBoxClass>(page, "GroupBox18", {163, 107, 332, 100}, QStringLiteral("Zoom shortcut"));
    // Number 1 belongs to zooming; page15 and page17 build their hot-key rows with 2 and 3, so the
    // numbers must stay distinct.
    PrefsHotKeyRow::build(context, 1, {175, 129});
    place<CheckBoxClass>(page, ZelmoGlobals::Stored::XXgetSelAfterZoom.control, {175, 155, 310, 20},
                         QStringLiteral("Show current Finder selection after Zoomin"));
    // Invisible to the user but still created, since a table row for this setting is pushed below.
    place<CheckBoxClass>(page, Masse::Stored::XXzoomonFinderhide.control, {175, 179, 310, 20}, QStringLiteral("Zoom on de-/activating the Finder "))
        ->setVisible(false);
    context.table->push_back(PrefsBinder::row(ZelmoGlobals::Stored::XXgetSelAfterZoom));
    context.table->push_back(PrefsBinder::row(Masse::Stored::XXzoomonFinderhide));
}

void buildWindowPosition(PrefsPageContext& context)
{
    using PrefsControls::place;
    QWidget* page = context.page;
    PrefsControls::group<GroupBoxClass>(page, "GroupBox2", {163, 213, 332, 86}, QStringLiteral("Window position"));
    place<CheckBoxClass>(page, Masse::Stored::elockbottom.control, {175, 235, 300, 20}, QStringLiteral("Lock to bottom"));
    place<StaticText11p>(page, "StaticText7", {175, 259, 310, 34},
                         QStringLiteral("This option helps the main window stay at the bottom of the screen."))
        ->setWordWrap(true);
    context.table->push_back(PrefsBinder::row(Masse::Stored::elockbottom));
}

// A radio array of its own page: one exclusive group, apart from the page's other buttons.
void exclusiveActivatorGroup(QWidget* page, const QList<QAbstractButton*>& buttons)
{
    // A QButtonGroup is exclusive by default, and the page owns it. Without separate groups, radio
    // buttons with the same parent would form one set, and choosing "Mouseover" would clear the
    // chosen activator mode.
    auto group = new QButtonGroup(page);
    for (QAbstractButton* button : buttons)
        group->addButton(button);
}

} // namespace

namespace PrefsPages {

void page0(PrefsPageContext& context)
{
    // The three groups stack from top to bottom with gaps of 6: the first ends at 5 + 96 = 101,
    // the second runs from 107 to 207, the third starts at 213. A change in one height moves those
    // below.
    buildZoomCorner(context);
    buildZoomShortcut(context);
    buildWindowPosition(context);
}

void page2(PrefsPageContext& context)
{
    using PrefsControls::place;
    QWidget* page = context.page;
    // Only the frame and its title are hidden; the controls are placed on the page, not inside the
    // box, and stay visible.
    PrefsControls::group<GroupBoxClass>(page, "GroupBox15", {163, 5, 332, 200}, QStringLiteral("Behaviour"))
        ->setVisible(false);
    // One below another in the order 0, 1, 3, 2.
    const struct {
        // The value of Edocktype that the button stands for, not its place on the page.
        int index;
        int top;
        const char* caption;
    } activators[] = {{0, 27, "Hide Activator on zooming"},
                      {1, 49, "Activator always visible"},
                      {3, 71, "No Activator"},
                      {2, 93, "Hide internal Activator"}};
    // Sized in advance because the buttons are filled in by index and out of order: index 3 comes
    // before 2. The table above names each index from 0 to 3 once, so no entry stays null.
    QList<QAbstractButton*> rb(4);
    for (const auto& activator : activators) {
        const QString name = PrefsBinder::radioName(PrefsBinder::controlName(Masse::Stored::Edocktype), activator.index);
        rb[activator.index] = place<radiobuttonclass>(page, name, {175, activator.top, 300, 20},
                                                      QString::fromLatin1(activator.caption));
    }
    // The button for value 2 is hidden but stays in the group, so a stored 2 still has a button to
    // select.
    rb[2]->setVisible(false);
    exclusiveActivatorGroup(page, rb);
    place<CheckBoxClass>(page, Masse::Stored::EshowHandinDock.control, {175, 117, 200, 20}, QStringLiteral("Show icon"));
    place<StaticText11p>(page, "StaticText18", {175, 143, 150, 18}, QStringLiteral("Transparency Activator"));
    auto transparency = place<QSlider>(page, Masse::Stored::ETransich.control, {333, 143, 150, 18});
    transparency->setOrientation(Qt::Horizontal);
    // The lower end is 1, so the slider cannot give 0.
    transparency->setRange(1, 80);
    transparency->setSingleStep(1);
    transparency->setPageStep(20);
    transparency->setTracking(true);
    place<StaticText11p>(page, "StaticText12", {175, 169, 150, 18}, QStringLiteral("Size Activator"));
    auto size = place<QSlider>(page, Masse::Stored::ESizeIch.control, {333, 169, 150, 18});
    size->setOrientation(Qt::Horizontal);
    size->setRange(16, 128);
    size->setValue(32);
    size->setSingleStep(1);
    size->setPageStep(8);

    PrefsControls::group<GroupBoxClass>(page, "GroupBox7", {163, 211, 332, 72},
                                        QStringLiteral("Zoom back (show windows) on..."))
        ->setVisible(false);
    const QString zoomBackName = PrefsBinder::controlName(Masse::Stored::EiconizeMet);
    exclusiveActivatorGroup(page, {place<radiobuttonclass>(page, PrefsBinder::radioName(zoomBackName, 0), {175, 233, 150, 20},
                                                           QStringLiteral("Mouseclick")),
                                   place<radiobuttonclass>(page, PrefsBinder::radioName(zoomBackName, 1), {175, 255, 150, 20},
                                                           QStringLiteral("Mouseover"))});

    // Copied so that the callback does not depend on context, which is only a reference here. It
    // can be empty, hence the test before the call.
    auto docktype = context.docktype;
    context.table->push_back(PrefsBinder::row(Masse::Stored::Edocktype, [docktype] {
        if (docktype)
            docktype(Masse::Edocktype);
    }));
    context.table->push_back(PrefsBinder::row(Masse::Stored::EshowHandinDock));
    context.table->push_back(PrefsBinder::row(Masse::Stored::ETransich));
    context.table->push_back(PrefsBinder::row(Masse::Stored::ESizeIch));
    PrefsBinding zoomBack = PrefsBinder::row(Masse::Stored::EiconizeMet);
    // The buttons are numbered 0 and 1 but the setting holds 1 and 2, so "Mouseover", index 1,
    // stands for the value 2. This must be set before push_back, which stores a copy of the row.
    zoomBack.rowValues = {1, 2};
    context.table->push_back(zoomBack);
}

}
