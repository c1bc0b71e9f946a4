#include "inspector/AreaOperations.h"

#include "controls/CommentClass.h"
#include "controls/StaticText11p.h"
#include "foundation/Exc.h"
#include "foundation/HideShowModul.h"
#include "foundation/globalrunning.h"
#include "hex/HexEditorModul.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListShell.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaWindows.h"
#include "inspector/Bpop.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemDisplay.h"
#include "inspector/Templates.h"
#include "inspector/hist.h"
#include "inspector/list.h"
#include "inspector/path.h"
#include "desktop/WaitCursor.h"
#include "preview/PreviewViews.h"
#include "preview/TembryScrollCanvas2.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "text/Textmodul.h"
#include "windows/WINResizer.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"

#include <QPointer>

#include <algorithm>

namespace AreaOperations {

namespace {

using namespace AreaLayout;

// The image view stops drawing while the window is laid out, and starts again on every way
// out, an exception included.
class ImageViewPause {
public:
    explicit ImageViewPause(QWidget* view) : m_view(dynamic_cast<PreviewImageView*>(view))
    {
        if (m_view)
            m_view->setNoUpdate(true);
    }
    ~ImageViewPause()
    {
        if (m_view)
            m_view->setNoUpdate(false);
    }
    ImageViewPause(const ImageViewPause&) = delete;
    ImageViewPause& operator=(const ImageViewPause&) = delete;

private:
    PreviewImageView* m_view;
};

// A fold: the window ignores background clicks, draws nothing and shows no busy cursor until
// it ends, whichever way it ends.
class FoldGuard {
public:
    explicit FoldGuard(QWidget* window) : m_window(window)
    {
        globalrunning::Eresizeredraw = true;
        if (m_window)
            m_updates = m_window->updatesEnabled();
    }
    ~FoldGuard()
    {
        if (m_window)
            m_window->setUpdatesEnabled(m_updates);
        globalrunning::Eresizeredraw = false;
    }
    FoldGuard(const FoldGuard&) = delete;
    FoldGuard& operator=(const FoldGuard&) = delete;

    // The window's update events off (false) or on again.
    void updates(bool on)
    {
        if (m_window)
            m_window->setUpdatesEnabled(on && m_updates);
    }

private:
    WaitCursor::Pause m_cursor;
    QPointer<QWidget> m_window;
    bool m_updates = true;
};

// A control hidden by a view's own hide (which also releases what it shows), else made invisible.
void hideAreaView(QWidget* control)
{
    if (!control)
        return;
    if (auto* view = dynamic_cast<PreviewView*>(control)) {
        view->hide();
        return;
    }
    control->setVisible(false);
}

void setVisible(QWidget* control, bool on)
{
    if (control)
        control->setVisible(on);
}

void setHeight(QWidget* control, int height)
{
    if (control)
        control->resize(control->width(), std::max(height, 0));
}

// The picture view keeps room for its bottom scroll bar and zoom panel within the height it is
// given, then fits its picture again and places its bars and panel.
void sizeImageView(QWidget* c1, int height)
{
    if (auto* view = qobject_cast<TembryScrollCanvas2*>(c1)) {
        view->setheight(height);
        view->resize();
    } else {
        setHeight(c1, height);
    }
}

void showFacing(class list& window, int area, int state)
{
    if (auto* button = qobject_cast<Bpop*>(window.popa()[area]))
        button->setfacing(state);
}

void redrawBar(class list& window, int area)
{
    if (QWidget* bar = window.wdrag()[area])
        bar->update();
}

// The free height of the window's screen.
int availableHeight(class list& window)
{
    const QList<ScreenArea> screens = WindowModul::screenAreas();
    const int index = window.GetMyScreen();
    if (index >= 0 && index < screens.size())
        return screens.at(index).available.height();
    return screens.isEmpty() ? 0 : screens.first().available.height();
}

// An area put inside after start-up gives up what the screen cannot hold.
int fitted(class list& window, int height, int threshold)
{
    if (!StringKonstanten::Estartupfertig)
        return height;
    return fitToScreen(height, availableHeight(window), window.contentHeight(), threshold);
}

void beginAreaOperation(class list& window)
{
    HideShowModul::PrM2CheckVisibility();
    window.GetMyScreen();
}

QList<QWidget*> topAreaControls(const class list& window)
{
    return {window.LSopener(), window.PermCHanger(), window.PermCust(), window.pt1(), window.pt2(), window.pt3(),
            window.Permi()[0], window.Permi()[1], window.Permi()[2], window.PermPop()[0], window.PermPop()[1],
            window.PermsetEnc()};
}

// The window's frame: the content height plus the menu bar's room.
int menuRoom(const class list& window)
{
    return window.height() - window.contentHeight();
}

}

void MopenList()
{
    try {
        FirstRunValues values = AreaLayout::MopenList({Masse::EstyledText, Masse::ew1h, Masse::eW1W, Masse::eb2h,
                                                       Masse::eb3h, Masse::eb4h});
        Masse::EstyledText = values.styledText;
        Masse::ew1h = values.windowHeight;
        Masse::eW1W = values.windowWidth;
        Masse::eb2h = values.previewHeight;
        Masse::eb3h = values.infoHeight;
        Masse::eb4h = values.commentHeight;
        globalrunning::ccc(QStringLiteral("list height %1 width %2").arg(Masse::ew1h).arg(Masse::eW1W));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MopenList"));
    }
}

void openAreas()
{
    try {
        // The top area is not stored: it starts collapsed at its one height.
        Masse::ezu1XX = 0;
        Masse::eb1h = kTopAreaHeight;
        if (class list* window = existingList()) {
            setVisible(window->placed(QStringLiteral("wasteR")), false);
            setVisible(window->editT(), false);
        }
        MopenList1();
        MopenList2();
        MopenList3();
        MopenList4();
        MposAll(true, true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.openAreas"));
    }
}

void MopenList1()
{
    try {
        Masse::eb1h = kTopAreaHeight;
        class list* window = existingList();
        if (!window)
            return;
        beginAreaOperation(*window);
        const bool expanded = Masse::ezu1XX == 1;
        for (QWidget* control : topAreaControls(*window))
            setVisible(control, expanded);
        // The attribute boxes take the shown item's values as they come back.
        window->setTopAreaUnfolded(expanded);
        if (!expanded)
            AreaLayoutModel::current().setEreduceWinSize(true);
        showFacing(*window, kTopArea, Masse::ezu1XX);
        MsetMinHeight();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MopenList1"));
    }
}

void MopenList2()
{
    try {
        if (Masse::ew2h == 0)
            Masse::ew2h = 280;
        if (Masse::ew2w == 0)
            Masse::ew2w = 360;
        Masse::eb2h = previewHeightFloor(Masse::eb2h);
        class list* window = existingList();
        if (!window)
            return;
        beginAreaOperation(*window);
        const int state = AreaLayoutModel::current().ezu2();
        hideAreaView(window->c1());
        switch (state) {
        case kClosed:
            for (QWidget* view : {window->mp(), window->editT(), window->placed(QStringLiteral("HexEdit")),
                                  window->placed(QStringLiteral("wasteR"))})
                hideAreaView(view);
            setVisible(window->placed(QStringLiteral("Tbar")), false);
            hideAreaView(window->c1());
            AreaLayoutModel::current().setEreduceWinSize(true);
            break;
        case kInside:
            // No view is shown here: the display shows the one that suits the item.
            Masse::eb2h = fitted(*window, Masse::eb2h, kPreviewThreshold);
            setHeight(window->editT(), Masse::eb2h - 4);
            setHeight(window->placed(QStringLiteral("wasteR")), Masse::eb2h - 4);
            setHeight(window->mp(), Masse::eb2h);
            sizeImageView(window->c1(), Masse::eb2h);
            break;
        case kOwnWindow:
            if (window->mp() && window->mp()->isVisible()) {
                const QRect covered = window->mp()->geometry();
                hideAreaView(window->mp());
                window->update(covered);
            }
            for (QWidget* view : {window->placed(QStringLiteral("HexEdit")), window->editT(),
                                  window->placed(QStringLiteral("wasteR"))})
                hideAreaView(view);
            setVisible(window->placed(QStringLiteral("Tbar")), false);
            hideAreaView(window->c1());
            break;
        default:
            break;
        }
        showFacing(*window, kPreview, state);
        redrawBar(*window, kPreview);
        if (state == kOwnWindow)
            AreaWindows::current().show(kPreview);
        MsetMinHeight();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MopenList2"));
    }
}

void MopenList3()
{
    try {
        Masse::eb3h = infoHeightFloor(Masse::eb3h);
        if (Masse::ew3h <= 0)
            Masse::ew3h = 210;
        if (Masse::ew3w <= 0)
            Masse::ew3w = 240;
        class list* window = existingList();
        if (!window)
            return;
        beginAreaOperation(*window);
        QWidget* info = window->t1();
        QWidget* catalog = window->Cati();
        const int state = AreaLayoutModel::current().ezu3();
        if (state == kInside) {
            Masse::eb3h = fitted(*window, Masse::eb3h, kInfoThreshold);
            const bool catalogShown = Masse::EinfolistboxType == 1;
            setVisible(catalog, catalogShown);
            setVisible(info, !catalogShown);
            if (catalogShown && catalog)
                catalog->setGeometry(catalog->x(), catalog->y(), window->width(), std::max(Masse::eb3h - 20, 0));
            else
                setHeight(info, Masse::eb3h - 20);
            if (window->t1())
                window->t1()->MopenCloseSUB();
        } else {
            setVisible(info, false);
            setVisible(catalog, false);
            if (catalog)
                catalog->resize(0, catalog->height());
            if (state == kClosed)
                AreaLayoutModel::current().setEreduceWinSize(true);
            else if (state == kOwnWindow)
                AreaWindows::current().show(kInfo);
        }
        showFacing(*window, kInfo, state);
        redrawBar(*window, kInfo);
        MsetMinHeight();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MopenList3"));
    }
}

void MopenList4()
{
    try {
        if (Masse::ew4h == 0)
            Masse::ew4h = 128;
        if (Masse::ew4w == 0)
            Masse::ew4w = 128;
        class list* window = existingList();
        if (!window)
            return;
        beginAreaOperation(*window);
        QWidget* comment = window->clipT();
        const int state = AreaLayoutModel::current().ezu4();
        if (state == kInside) {
            Masse::eb4h = fitted(*window, Masse::eb4h, kCommentThreshold);
            setVisible(comment, true);
            setHeight(comment, Masse::eb4h);
        } else {
            setVisible(comment, false);
            if (state == kClosed)
                AreaLayoutModel::current().setEreduceWinSize(true);
            else if (state == kOwnWindow)
                AreaWindows::current().show(kComment);
        }
        showFacing(*window, kComment, state);
        MsetMinHeight();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MopenList4"));
    }
}

// The window's height limits by the states, with the menu bar's room.
HeightLimits limitsOf(class list& window)
{
    const QWidget* bar = window.wdrag()[kTopArea];
    const int room = menuRoom(window);
    HeightLimits limits = bar ? AreaLayout::MsetMinHeight(Areas::fromSettings(), bar->y() - room, bar->height())
                              : HeightLimits{0, kMaxWindowHeight};
    limits.minimum += room;
    limits.maximum += room;
    return limits;
}

// Limits never force the window to another height: a forced resize would read as the user's
// and hand its difference to the areas. They take in the height the window has (which the
// window system may confirm only later) and the one it is about to get; the placement the
// confirmed resize brings sets them exactly.
void setLimits(QWidget& window, HeightLimits limits, int target = -1)
{
    const int height = window.height();
    limits.minimum = std::min(limits.minimum, height);
    limits.maximum = std::max(limits.maximum, height);
    if (target >= 0) {
        limits.minimum = std::min(limits.minimum, target);
        limits.maximum = std::max(limits.maximum, target);
    }
    // In the order that never puts the limits the wrong way round.
    if (limits.minimum > window.maximumHeight()) {
        window.setMaximumHeight(limits.maximum);
        window.setMinimumHeight(limits.minimum);
    } else {
        window.setMinimumHeight(limits.minimum);
        window.setMaximumHeight(limits.maximum);
    }
}

void MsetMinHeight()
{
    try {
        if (class list* window = existingList())
            setLimits(*window, limitsOf(*window));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MsetMinHeight"));
    }
}

PlacementInput placementInput(class list& window, bool fitHeight)
{
    PlacementInput in;
    in.areas = Areas::fromSettings();
    // The comment counts with the height its field took, which may keep a minimum of its own.
    if (in.areas.comment == kInside && window.clipT()) {
        QWidget* comment = window.clipT();
        comment->setVisible(false);
        setHeight(comment, in.areas.commentHeight);
        comment->setVisible(true);
        in.areas.commentHeight = comment->height();
    }
    in.bigTopBar = Masse::XXUseBigMainHead;
    in.barHeight = window.wdrag()[kPreview] ? window.wdrag()[kPreview]->height() : kHeaderBarHeight;
    in.contentTop = menuRoom(window);
    in.width = window.width();
    in.textBar = Masse::Eshowtextworks1;
    // Previews not built yet are not shown; their stand-ins keep the frames.
    const QWidget* textBar = window.placed(QStringLiteral("Tbar"));
    const QWidget* styledText = window.placed(QStringLiteral("wasteR"));
    in.textBarHeight = textBar ? textBar->height() : 0;
    in.plainTextShown = window.editT() && window.editT()->isVisibleTo(&window);
    in.styledTextShown = styledText && styledText->isVisibleTo(&window);
    in.hexPanel = HexEditorModul::EHexShowHelper1;
    in.hexValues = HexEditorModul::EHexShowValues1;
    const QWidget* hex = window.placed(QStringLiteral("HexEdit"));
    const QWidget* hexPanel = window.placed(QStringLiteral("Hexh"));
    in.hexShown = hex && hex->isVisibleTo(&window);
    in.hexPanelCurrent = hexPanel ? hexPanel->height() : 0;
    in.nameFieldHeight = window.rena() ? window.rena()->height() : 0;
    in.windowTop = WindowParking::windowTop(&window);
    in.windowHeight = window.contentHeight();
    const QList<ScreenArea> screens = WindowModul::screenAreas();
    const int screen = window.GetMyScreen();
    if (screen >= 0 && screen < screens.size())
        in.screen = screens.at(screen).available;
    in.fitHeight = fitHeight;
    in.lockBottom = Masse::elockbottom == 1;
    in.reduceWinSize = AreaLayoutModel::current().EreduceWinSize();
    if (window.resizer())
        in.resizer = window.resizer()->size();
    return in;
}

void applyPlacement(class list& window, const Placement& placement)
{
    for (const ControlPlace& place : placement.controls) {
        // Through the stand-ins: a placement builds no preview, a stand-in shown builds its own.
        const WindowControls& controls = window.controls();
        QObject* object = place.index < 0 ? controls.find(place.name) : controls.find(place.name, place.index);
        auto* control = qobject_cast<QWidget*>(object);
        if (!control)
            continue;
        const QRect now = control->geometry();
        const QRect frame(place.left.value_or(now.x()), place.top.value_or(now.y()), place.width.value_or(now.width()),
                          place.height.value_or(now.height()));
        if (frame != now)
            control->setGeometry(frame);
        if (place.visible && control->isVisibleTo(&window) != *place.visible)
            control->setVisible(*place.visible);
    }
}

void MposAll(bool fitHeight, bool second, bool noAnimation)
{
    Q_UNUSED(second)
    // Nothing animates the height yet, so every change is immediate.
    Q_UNUSED(noAnimation)
    WaitCursor::Pause cursor;
    try {
        class list* window = existingList();
        if (!window)
            return;
        ImageViewPause pause(window->c1());
        globalrunning::ccc(QStringLiteral("MposAll"));
        PlacementInput in = placementInput(*window, fitHeight);
        Placement placement = AreaLayout::MposAll(in);
        // A window taller than its screen (the top area opened under areas that fill it) has
        // its areas give up the difference.
        if (const int excess = AreaLayout::overScreen(in, placement.windowHeight); fitHeight && excess > 0) {
            in.areas = AreaLayout::giveWay(in.areas, excess);
            Masse::eb2h = in.areas.previewHeight;
            Masse::eb3h = in.areas.infoHeight;
            Masse::eb4h = in.areas.commentHeight;
            placement = AreaLayout::MposAll(in);
        }
        applyPlacement(*window, placement);
        if (const ControlPlace* view = placement.find(QStringLiteral("c1")); view && view->height)
            sizeImageView(window->c1(), *view->height);
        // The stored height first: the resize that follows then reads as no change of the user's.
        Masse::ew1h = placement.windowHeight;
        // The limits follow the bars just placed (the top bar may have changed its height); the
        // window takes its height between loose limits, then the exact ones hold it.
        const HeightLimits limits = limitsOf(*window);
        if (fitHeight && window->contentHeight() != placement.windowHeight) {
            // Never lifted to the minimum: the areas' heights can lie below their thresholds (the
            // comment's first 50 against 70), and a window taller than its areas would read as the
            // user's growth and go to an area.
            const int height = std::min(placement.windowHeight + in.contentTop, limits.maximum);
            setLimits(*window, limits, height);
            window->resize(window->width(), height);
        }
        setLimits(*window, limits);
        if (placement.windowTop != in.windowTop && !WindowParking::isParked(window))
            WindowParking::moveWindow(window, WindowParking::windowLeft(window), placement.windowTop);
        AreaLayoutModel::current().setEreduceWinSize(placement.reduceWinSize);
        if (window->resizer()) {
            window->resizer()->move(window->width() - window->resizer()->width(),
                                  window->height() - window->resizer()->height());
            window->resizer()->update();
        }
        window->refreshmorebutts();
        window->update();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MposAll"));
    }
}

void NoWindowUpdates(bool on)
{
    if (class list* window = existingList()) {
        if (auto* view = dynamic_cast<PreviewImageView*>(window->c1()))
            view->setNoUpdate(on);
    }
}

void Mklapp(int area)
{
    class list* window = existingList();
    FoldGuard guard(window);
    try {
        // Folding may hide the text view or give it other content.
        Textmodul::checktextchanged();
        AreaLayoutModel& model = AreaLayoutModel::current();
        void (InspectorShell::*operation)() = nullptr;
        switch (area) {
        case kTopArea:
            operation = &InspectorShell::MopenList1;
            break;
        case kPreview:
            operation = &InspectorShell::MopenList2;
            break;
        case kInfo:
            operation = &InspectorShell::MopenList3;
            break;
        case kComment:
            operation = &InspectorShell::MopenList4;
            break;
        default:
            return;
        }
        const int state = area == kTopArea ? Masse::ezu1XX : model.areaState(area);
        const bool opening = state == kClosed || state == kOwnWindow;
        // A torn-off area's window closes first; its close stores its frame and closes the area.
        if (state == kOwnWindow)
            AreaWindows::current().close(area);
        const int next = opening ? kInside : kClosed;
        if (area == kTopArea)
            Masse::ezu1XX = next;
        else
            model.setAreaState(area, next);
        if (window)
            showFacing(*window, area, next);
        InspectorShell::current().NoWindowUpdates(true);
        if (opening)
            guard.updates(false);
        (InspectorShell::current().*operation)();
        guard.updates(true);
        InspectorShell::current().MposAll(true, true);
        InspectorShell::current().NoWindowUpdates(false);
        if (!opening)
            return;
        // Opening shows the item again, so the area shows what suits it.
        InfoListShell::ShowOptions options;
        options.previewButton = true;
        options.forceReload = true;
        if (area == kPreview) {
            InspectorShell::current().MShowItemmmmmmmmmmmCheckImage(options);
            return;
        }
        options.infoOnly = area == kInfo;
        InfoListShell::current().MShowItemmmmmmmmmmm(options);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Bpop.Mklapp"));
    }
}

void Mwindowreset()
{
    try {
        ResetFrames frames{Masse::eW1X, Masse::eW1Y, Masse::eW1W, Masse::ew1h, Masse::ew4x, Masse::ew4y,
                           Masse::ew5x, Masse::ew5y, Masse::ew6x, Masse::ew6y, Masse::ew7x, Masse::ew7y,
                           Masse::ew7W, Masse::eW7H, Masse::ew8x, Masse::ew8y, Masse::ew8W, Masse::ew8h,
                           Masse::ew10x, Masse::ew10y, Masse::ew10w, Masse::ew10h};
        const QList<ScreenArea> screens = WindowModul::screenAreas();
        const int screenHeight = screens.isEmpty() ? 0 : screens.first().full.height();
        frames = AreaLayout::Mwindowreset(frames, screenHeight);
        Masse::eW1X = frames.eW1X;
        Masse::eW1Y = frames.eW1Y;
        Masse::eW1W = frames.eW1W;
        Masse::ew1h = frames.ew1h;
        Masse::ew4x = frames.ew4x;
        Masse::ew4y = frames.ew4y;
        Masse::ew5x = frames.ew5x;
        Masse::ew5y = frames.ew5y;
        Masse::ew6x = frames.ew6x;
        Masse::ew6y = frames.ew6y;
        Masse::ew7x = frames.ew7x;
        Masse::ew7y = frames.ew7y;
        Masse::ew7W = frames.ew7W;
        Masse::eW7H = frames.eW7H;
        Masse::ew8x = frames.ew8x;
        Masse::ew8y = frames.ew8y;
        Masse::ew8W = frames.ew8W;
        Masse::ew8h = frames.ew8h;
        Masse::ew10x = frames.ew10x;
        Masse::ew10y = frames.ew10y;
        Masse::ew10w = frames.ew10w;
        Masse::ew10h = frames.ew10h;
        // The comment area's own window goes to its new corner whenever the area is open; in
        // the main window, a window left standing from before goes too.
        if (AreaLayoutModel::current().ezu4() != 0) {
            if (QWidget* comment = AreaWindows::current().ownWindow(kComment))
                WindowParking::moveWindow(comment, Masse::ew4x, Masse::ew4y);
        }
        if (class list* window = existingList()) {
            const int room = menuRoom(*window);
            if (!WindowParking::isParked(window))
                WindowParking::moveWindow(window, Masse::eW1X, Masse::eW1Y);
            else
                WindowParking::moveWindow(window, Masse::eW1X, WindowParking::kParkedTop);
            window->resize(Masse::eW1W, Masse::ew1h + room);
        }
        // The open list windows take their frames again; the templates window keeps its own.
        auto place = [](QWidget* w, int left, int top, int width, int height) {
            if (!w)
                return;
            WindowParking::moveWindow(w, left, top);
            w->resize(width, height);
        };
        if (Masse::EzuTemp == 1)
            place(Templates::existing(), Masse::ew33x, Masse::ew33y, Masse::ew33w, Masse::ew33h);
        // The open History and Path windows go beside the main window, one under the other.
        if (Masse::ezuHist == 1 && hist::existing())
            hist::existing()->placeBesideMainWindow();
        if (Masse::ezupath == 1 && path::existing())
            path::existing()->placeBesideMainWindow();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mwindowreset"));
    }
}

}
