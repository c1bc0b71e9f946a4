/*
 * Makes, shows, closes and looks up the separate windows for the preview, info and comment areas,
 * plus the quick preview. The constructor installs this object and a chain of preview control
 * makers, then fills static hooks through which the windows reach the main window and the
 * settings; the destructor empties those hooks. A window made here is tied to the layout model, so
 * that a close by the user is recorded there, and is reused while it exists. Calls that merely act
 * on an open window look it up first and do nothing when there is none.
 */
#include "inspector/TornOffWindows.h"

#include "controls/CommentClass.h"
#include "foundation/Exc.h"
#include "hex/HexEditorModul.h"
#include "hex/HexViewClasses.h"
#include "infolist/InfoListbox.h"
#include "infolist/catinfoListbox.h"
#include "infolist/list3.h"
#include "infolist/list4.h"
#include "inspector/AreaHeaderLinks.h"
#include "inspector/AreaHeaderModel.h"
#include "inspector/AreaLayout.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/CatInfoBinding.h"
#include "inspector/CommentFieldBinding.h"
#include "inspector/InfoListBinding.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "inspector/wdragout.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/PreviewWindowControls.h"
#include "preview/list2.h"
#include "preview/quickprev.h"
#include "settings/Masse.h"
#include "text/TextViewClasses.h"
#include "text/Textmodul.h"
#include "windows/WindowParking.h"

#include <QApplication>

#include <exception>

namespace {

constexpr int kHeadingHeight = 16;

// The user's close of an area's window closes the area in the layout model current now.
void closesArea(int area, AreaWindow& window)
{
    // The model is also the receiver of the connection, so Qt drops the connection when the model
    // is destroyed and the captured pointer is not used after that.
    AreaLayoutModel* layout = &AreaLayoutModel::current();
    QObject::connect(&window, &AreaWindow::areaClosed, layout,
                     [layout, area] { layout->setAreaState(area, AreaLayout::kClosed); });
}

// The fixed header bar of a torn-off area: the area's bar without dragging or resizing.
wdragout* headingFor(int area, AreaWindow& window)
{
    // The window is the bar's parent and therefore deletes it.
    auto* bar = new wdragout(area, &window);
    bar->setObjectName(QStringLiteral("heading"));
    bar->resize(window.width(), kHeadingHeight);
    bar->events.open = [bar] { bar->setGstatic(true); };
    bar->events.mousedown = [](int, int) { return false; };
    window.setHeading(bar);
    return bar;
}

list2* makePreviewWindow()
{
    // Returning early for an existing window keeps the close signal from being connected a second
    // time.
    if (list2* window = list2::existing())
        return window;
    list2* window = list2::instance();
    closesArea(AreaHeaderModel::kPreview, *window);
    // Its control set holds its header strip when the strips are made here.
    if (!qobject_cast<wdragout*>(window->heading()))
        headingFor(AreaHeaderModel::kPreview, *window);
    return window;
}

// The header strip of the preview windows' control set: the preview area's bar, fixed at the
// window's top.
// Other classes go to the object installed before it.
class PreviewHeadings : public PreviewWindowClasses {
public:
    // Holds a plain pointer without owning it, so the previous object must stay alive as long as
    // requests can reach this one.
    explicit PreviewHeadings(PreviewWindowClasses* previous) : m_previous(previous) {}
    QWidget* make(const QString& className, int index, QWidget* parent) override
    {
        // Any class but "heading" is offered to the text classes, then the hex classes, then the
        // previous object, and the first widget made wins. A heading is made here and not passed
        // on.
        if (className != QLatin1String("heading")) {
            if (QWidget* text = TextViewClasses::make(className, index, parent))
                return text;
            if (QWidget* hex = HexViewClasses::make(className, index, parent))
                return hex;
            return m_previous ? m_previous->make(className, index, parent) : nullptr;
        }
        // The control's index serves as the area number of the bar.
        auto* bar = new wdragout(index, parent);
        bar->events.open = [bar] { bar->setGstatic(true); };
        bar->events.mousedown = [](int, int) { return false; };
        return bar;
    }

private:
    PreviewWindowClasses* m_previous;
};

// The views of a preview window as the item display fills them.
PreviewHost hostOf(PreviewHost::Role role, PreviewWindow* window)
{
    PreviewHost host{role};
    // Without a window the host carries its role and no views are filled in.
    if (!window)
        return host;
    host.c1 = window->c1();
    host.mp = window->mp();
    host.editT = window->EditT();
    host.wasteR = window->WASTEr();
    host.hiddenfield = window->hiddenfield();
    host.Tbar = window->Tbar();
    host.dragC = window->dragC();
    // The display never loads the quick preview's hex view.
    if (role == PreviewHost::PreviewWindow) {
        host.HexEdit = window->HexEdit();
        host.Hexh = window->Hexh();
    }
    return host;
}

list3* makeInfoWindow()
{
    if (list3* window = list3::existing())
        return window;
    list3* window = list3::instance();
    closesArea(AreaHeaderModel::kInfo, *window);
    headingFor(AreaHeaderModel::kInfo, *window);
    // Its bar's anchors follow the list's area order.
    QObject::connect(window->t1n(), &InfoListbox::headersBuilt, window, [window] { setankerOfBars(*window); });
    // The window is made even when there is no item set; its lists are then not bound here. With a
    // set, each list is bound and then refreshed at once, so a new window does not have to wait
    // for the next change to show the items.
    if (XZelmoArray* set = ItemSet::shared().rules()) {
        bindInfoList(*set, *window->t1n(), InfoListPlace::OwnWindow);
        refreshInfoList(*set, *window->t1n());
        bindCatInfo(*set, *window->Cati(), InfoListPlace::OwnWindow);
        refreshCatInfo(*set, *window->Cati());
    }
    return window;
}

list4* makeCommentWindow()
{
    if (list4* window = list4::existing())
        return window;
    list4* window = list4::instance();
    closesArea(AreaHeaderModel::kComment, *window);
    // The comment field works on the set's model, where the info lists take the set itself.
    if (XZelmoArray* set = ItemSet::shared().rules()) {
        bindCommentField(set->model(), *window->clipT());
        fillCommentField(set->model(), *window->clipT());
    }
    return window;
}

}

TornOffWindows::TornOffWindows()
{
    AreaWindows::install(this);
    PreviewWindows::install(this);
    // The previous maker must be read before the new one is installed; read afterwards, current()
    // would give the new object and the chain would lead back to itself.
    m_previewClasses = std::make_unique<PreviewHeadings>(
        PreviewWindowClasses::isInstalled() ? &PreviewWindowClasses::current() : nullptr);
    PreviewWindowClasses::install(m_previewClasses.get());
    // This hook and those below capture nothing, so they hold no pointer to this object or to a
    // window. Those that need a window look it up on each call and do nothing, or answer null,
    // when it is gone.
    AreaHeaderLinks::previewWindowMresize = [] {
        if (list2* window = list2::existing())
            window->Mresize();
    };
    AreaWindow::dropToMainWindow = [](const QMimeData* data, Qt::KeyboardModifiers modifiers) {
        if (class list* window = existingList())
            window->Dropfolderitem(data, modifiers);
    };
    // Asked each time: the main window may be made, or made again, after the windows are.
    AreaWindow::mainWindow = [] { return static_cast<QWidget*>(existingList()); };
    PreviewWindow::textChangedQuestion = [] { Textmodul::checktextchanged(); };
    // Builds the groups anew from the settings on each call, so a changed switch counts the next
    // time a window asks.
    PreviewWindow::groupsSource = [] {
        PreviewLayout::Groups groups;
        groups.textBar = Masse::Eshowtextworks2;
        groups.hexPanel = HexEditorModul::EHexshowhelper2;
        groups.hexValues = HexEditorModul::EHexshowvalues2;
        return groups;
    };
}

TornOffWindows::~TornOffWindows()
{
    PreviewWindow::groupsSource = nullptr;
    PreviewWindow::textChangedQuestion = nullptr;
    AreaWindow::mainWindow = nullptr;
    AreaWindow::dropToMainWindow = nullptr;
    AreaHeaderLinks::previewWindowMresize = nullptr;
}

// Builds the window if there is none, unlike ownWindow. An area other than these three gives
// nullptr, which show() takes as nothing to do.
QWidget* TornOffWindows::make(int area)
{
    switch (area) {
    case AreaHeaderModel::kPreview:
        return makePreviewWindow();
    case AreaHeaderModel::kInfo:
        return makeInfoWindow();
    case AreaHeaderModel::kComment:
        return makeCommentWindow();
    default:
        return nullptr;
    }
}

// A pure lookup, so close() cannot create a window just to close it.
QWidget* TornOffWindows::ownWindow(int area)
{
    switch (area) {
    case AreaHeaderModel::kPreview:
        return list2::existing();
    case AreaHeaderModel::kInfo:
        return list3::existing();
    case AreaHeaderModel::kComment:
        return list4::existing();
    default:
        return nullptr;
    }
}

// Acts on a window that already exists and does not make one, so make() or show() has to come
// first; other areas are ignored.
void TornOffWindows::Mopen(int area)
{
    try {
        switch (area) {
        case AreaHeaderModel::kPreview:
            if (list2* window = list2::existing())
                window->Mopen();
            break;
        case AreaHeaderModel::kInfo:
            if (list3* window = list3::existing())
                window->mopen();
            break;
        case AreaHeaderModel::kComment:
            if (list4* window = list4::existing())
                window->Mopen();
            break;
        default:
            break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("AreaWindows.Mopen"));
    }
}

void TornOffWindows::show(int area)
{
    try {
        QWidget* window = make(area);
        if (!window)
            return;
        if (area == AreaHeaderModel::kPreview) {
            // The cast relies on make() returning a list2 for this area. The preview window shows
            // itself through Mshow, so the parking and raising below are skipped.
            static_cast<list2*>(window)->Mshow();
            return;
        }
        WindowParking::showWindow(window);
        window->raise();
        // The info list is set to the stored list type after its window has been shown, and its
        // resize comes last, once showinfo has run.
        if (area == AreaHeaderModel::kInfo) {
            auto* infoWindow = static_cast<list3*>(window);
            InfoListbox* info = infoWindow->t1n();
            info->MopenCloseSUB();
            infoWindow->showinfo(Masse::EinfolistboxType);
            info->Mresize();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("AreaWindows.show"));
    }
}

void TornOffWindows::close(int area)
{
    if (QWidget* window = ownWindow(area))
        window->close();
}

PreviewHost TornOffWindows::previewWindow()
{
    // The views are gathered again on each call, so callers should ask anew rather than keep a
    // host whose window may have closed.
    return hostOf(PreviewHost::PreviewWindow, list2::existing());
}

PreviewHost TornOffWindows::quickPreview()
{
    return hostOf(PreviewHost::QuickPreview, quickprev::existing());
}

QWidget* TornOffWindows::quickprev(bool make)
{
    // With make false this is a lookup that may give nullptr. With make true an existing window
    // comes back as it is, so the close signal is connected just once per window made here.
    if (!make || quickprev::existing())
        return quickprev::existing();
    // Inside this class the bare name quickprev finds the member function, so the type needs the
    // class keyword; in front of :: the lookup ignores functions and the keyword can be left out.
    class quickprev* window = quickprev::instance();
    // Its close box closes it as the hot key does: the layout model current now learns it.
    AreaLayoutModel* layout = &AreaLayoutModel::current();
    QObject::connect(window, &quickprev::closedByUser, layout, [layout] { layout->setEzuQP(0); });
    return window;
}

void TornOffWindows::quickprevMopen()
{
    if (class quickprev* window = quickprev::existing())
        window->Mopen();
}

void TornOffWindows::quickprevMresize()
{
    if (class quickprev* window = quickprev::existing())
        window->Mresize();
}

void TornOffWindows::quickprevNull()
{
    if (class quickprev* window = quickprev::existing())
        window->null();
}

void TornOffWindows::redrawAutoplayButtons()
{
    // The bars draw the switch from the setting: the main window's, the Preview window's and
    // the quick preview's are composed again wherever they are open.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // findChildren searches the whole tree below each top-level window, so bars nested deep
        // inside panels are reached too.
        for (wdragout* bar : top->findChildren<wdragout*>())
            bar->redraw();
    }
}
