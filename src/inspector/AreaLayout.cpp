#include "inspector/AreaLayout.h"

#include "inspector/AreaLayoutModel.h"
#include "settings/Masse.h"

#include <algorithm>

namespace AreaLayout {

namespace {

// The name and icon rows and the top area sit at fixed distances below the top bar.
constexpr int kCommandRowOffset = 2;
constexpr int kMoreButtonOffset = 8;
constexpr int kTopLineOffset = 35;
constexpr int kNameRowOffset = 41;
constexpr int kLabelRaise = 3;
constexpr int kIconRowOffset = 79;
constexpr int kFirstBarOffset = 101;      // H1 = T + 101
constexpr int kBottomMargin = 20;         // below the last area, room for the bottom row
constexpr int kBottomRowGap = 5;
constexpr int kTitleRoom = 26;            // a window's top may not come closer to the free top
constexpr int kBottomLockSlack = 30;
constexpr int kHexScrollWidth = 15;
constexpr int kHexScrollMinimum = 55;     // a shorter hex view hides its scroll bar
constexpr int kCommandButtons = 21;

int atLeastZero(int value)
{
    return std::max(value, 0);
}

class Builder {
public:
    explicit Builder(int contentTop) : m_contentTop(contentTop) {}

    ControlPlace& at(const char* name, int index = -1)
    {
        const QString n = QString::fromLatin1(name);
        for (ControlPlace& place : m_places) {
            if (place.name == n && place.index == index)
                return place;
        }
        m_places.append(ControlPlace{n, index, {}, {}, {}, {}, {}});
        return m_places.last();
    }
    void top(const char* name, int value, int index = -1) { at(name, index).top = value + m_contentTop; }
    void height(const char* name, int value, int index = -1) { at(name, index).height = atLeastZero(value); }
    void visible(const char* name, bool value, int index = -1) { at(name, index).visible = value; }

    QList<ControlPlace> take() { return std::move(m_places); }

private:
    int m_contentTop;
    QList<ControlPlace> m_places;
};

}

Areas Areas::fromSettings()
{
    const AreaLayoutModel& model = AreaLayoutModel::current();
    return {Masse::ezu1XX, model.ezu2(), model.ezu3(), model.ezu4(),
            Masse::eb1h,   Masse::eb2h,  Masse::eb3h,  Masse::eb4h};
}

FirstRunValues MopenList(FirstRunValues stored)
{
    auto orDefault = [](int& value, int fallback) {
        if (value == 0)
            value = fallback;
    };
    orDefault(stored.styledText, 1);
    orDefault(stored.windowHeight, 550);
    orDefault(stored.windowWidth, 265);
    orDefault(stored.previewHeight, 140);
    orDefault(stored.infoHeight, 190);
    orDefault(stored.commentHeight, 50);
    return stored;
}

int previewHeightFloor(int eb2h)
{
    return std::max(eb2h, 10);
}

int infoHeightFloor(int eb3h)
{
    if (eb3h <= 0)
        eb3h = 107;
    return std::max(eb3h, 100);
}

int fitToScreen(int height, int available, int windowHeight, int threshold)
{
    // Only a cut height gives way below the threshold: a stored height that fits stays, as the
    // comment's first height (50) lies below its threshold (70).
    if (available < windowHeight + 2 + height) {
        height = available - windowHeight - 2;
        if (height < threshold)
            height = 0;
    }
    return atLeastZero(height);
}

HeightLimits MsetMinHeight(const Areas& areas, int bar1Top, int barHeight)
{
    HeightLimits limits;
    int base = bar1Top + 4 * barHeight + kBottomMargin;
    if (areas.top == kInside)
        base += areas.topHeight;
    limits.minimum = base;
    if (areas.preview == kInside)
        limits.minimum += kPreviewThreshold;
    if (areas.info == kInside)
        limits.minimum += kInfoThreshold;
    if (areas.comment == kInside)
        limits.minimum += kCommentThreshold;
    // Only header bars and the top area: the window cannot grow. A torn-off area keeps it free.
    if (areas.preview == kClosed && areas.info == kClosed && areas.comment == kClosed)
        limits.maximum = base;
    return limits;
}

int topBarHeight(bool bigTopBar)
{
    return bigTopBar ? kBigTopBar : kSmallTopBar;
}

const ControlPlace* Placement::find(const QString& name, int index) const
{
    for (const ControlPlace& place : controls) {
        if (place.name == name && place.index == index)
            return &place;
    }
    return nullptr;
}

Placement MposAll(const PlacementInput& in)
{
    Builder b(in.contentTop);
    const Areas& a = in.areas;
    const int T = topBarHeight(in.bigTopBar);
    const int B = in.barHeight;
    const int W = in.width;

    // Top bar: the background bar stays hidden, its buttons stand on their own.
    b.top("WdragTopMain", 0);
    b.visible("WdragTopMain", false);
    for (const char* name : {"wdragTopB1", "WdragTopB2", "WdragTopB3", "WdragTopB4"}) {
        b.visible(name, true);
        b.height(name, T);
    }
    b.height("WdragTopMain", T);
    b.height("wdragTopPop", T);

    for (int i = 0; i < kCommandButtons; ++i)
        b.top("butt", T + kCommandRowOffset, i);
    b.top("morebutts", T + kMoreButtonOffset);

    // The sizes of the open areas.
    int hexHeight = 0;
    if (a.preview == kInside) {
        const int textHeight = in.textBar ? a.previewHeight - in.textBarHeight - 4 : a.previewHeight - 4;
        for (const char* name : {"editT", "wasteR", "dragC"})
            b.height(name, textHeight);
        const bool textShown = in.plainTextShown || in.styledTextShown;
        if (in.textBar && textShown)
            b.visible("Tbar", true);
        else if (!in.textBar && !textShown)
            b.visible("Tbar", false);

        int panel = 0;
        if (in.hexPanel) {
            panel = std::min(in.hexValues ? in.hexPanelHeight : in.hexPanelHeightSmall, a.previewHeight);
            b.height("Hexh", panel);
        }
        hexHeight = atLeastZero(a.previewHeight - atLeastZero(panel));
        b.height("HexEdit", hexHeight);
        b.at("HexScroll").left = hexHeight >= kHexScrollMinimum ? W - kHexScrollWidth : W;
        b.height("HexScroll", hexHeight);
        b.height("c1", a.previewHeight);
        b.height("mp", a.previewHeight);
    }
    if (a.info == kInside) {
        b.height("t1", a.infoHeight);
        b.height("Cati", a.infoHeight);
    }
    int e4 = 0;
    if (a.comment == kInside) {
        b.height("clipT", a.commentHeight);
        e4 = atLeastZero(a.commentHeight);
    }
    const int e1 = a.top == kInside ? atLeastZero(a.topHeight) : 0;
    const int e2 = a.preview == kInside ? atLeastZero(a.previewHeight) : 0;
    const int e3 = a.info == kInside ? atLeastZero(a.infoHeight) : 0;

    // Name and icon rows.
    b.top("ico", T + kNameRowOffset);
    b.top("Labeli", T + kNameRowOffset - kLabelRaise);
    for (const char* name : {"icoFam", "icoB", "usersp", "XXpath", "TembryLSopS", "XXRenaPop", "XXdragger"})
        b.top(name, T + kIconRowOffset);
    for (int i : {0, 1, 4})
        b.top("cb", T + kIconRowOffset, i);
    b.top("rena", T + kNameRowOffset);
    b.top("renacanvas", T + kNameRowOffset);
    b.height("renacanvas", in.nameFieldHeight);
    b.top("TopLine", T + kTopLineOffset);

    // The areas stack top area, info, preview, comment.
    const int H1 = T + kFirstBarOffset;
    const int H3 = H1 + e1 + B;
    const int H2 = H1 + e1 + e3 + 2 * B;
    const int H4 = H1 + e1 + e3 + e2 + 3 * B;
    const int bars[] = {0, H1, H2, H3, H4};
    for (int n = kTopArea; n <= kComment; ++n) {
        b.top("wdrag", bars[n], n);
        b.top("popa", bars[n], n);
    }

    // The preview's views move whatever its state; only an open preview sized them above.
    const int Y2 = H2 + B;
    // The styled view spans the window, as the plain one does from its own show.
    b.at("wasteR").left = 0;
    b.at("wasteR").width = W;
    if (in.textBar) {
        b.top("Tbar", Y2);
        b.at("Tbar").left = 0;
        b.at("Tbar").width = W;
        b.top("editT", Y2 + in.textBarHeight);
        b.top("wasteR", Y2 + in.textBarHeight + 1);
        b.top("dragC", Y2 + in.textBarHeight);
    } else {
        for (const char* name : {"editT", "wasteR", "dragC"})
            b.top(name, Y2);
    }
    if (in.hexPanel) {
        if (in.hexShown)
            b.visible("Hexh", true);
        b.top("Hexh", Y2);
        b.at("Hexh").left = 0;
        b.at("Hexh").width = W;
        const ControlPlace& panel = b.at("Hexh");
        b.top("HexEdit", Y2 + panel.height.value_or(in.hexPanelCurrent));
    } else {
        b.top("Hexh", -50);
        b.top("HexEdit", Y2);
    }
    b.at("HexScroll").top = b.at("HexEdit").top;
    b.top("c1", Y2);
    b.top("mp", Y2);

    b.top("t1", H3 + B);
    b.top("Cati", H3 + B);
    b.at("Cati").width = W + 1;

    const int P = H1 + B + 4;
    b.top("LSopener", P);
    b.top("cb", P + 1, 2);
    b.top("cb", P + 1, 3);
    b.top("PermCHanger", P + 24);
    b.top("PermCust", P + 26);
    b.top("Permi", P + 46, 0);
    b.top("PermPop", P + 46, 0);
    b.top("pt1", P + 46);
    b.top("Permi", P + 66, 1);
    b.top("PermPop", P + 66, 1);
    b.top("pt2", P + 66);
    b.top("Permi", P + 86, 2);
    b.top("pt3", P + 86);
    b.top("PermsetEnc", P + 106);

    b.top("clipT", H4 + B);
    b.top("dragCC", H4 + B);

    Placement out;
    out.windowHeight = T + kFirstBarOffset + e1 + e2 + e3 + e4 + 4 * B + kBottomMargin;
    out.heightChanged = in.fitHeight;
    const int H = in.fitHeight ? out.windowHeight : in.windowHeight;

    for (const char* name : {"cb4", "cb5", "cb6", "cb7", "cb3"})
        b.top(name, H4 + B + e4 + kBottomRowGap);

    // Keep the window on its screen; with the bottom lock a shrinking window keeps its bottom.
    const int bottom = in.screen.top() + in.screen.height();
    const int highest = in.screen.top() + kTitleRoom;
    // On the screen the menu bar's room counts with the window.
    const int oldFrame = in.windowHeight + in.contentTop;
    const int frame = H + in.contentTop;
    out.windowTop = in.windowTop;
    out.reduceWinSize = in.reduceWinSize;
    if (in.lockBottom && in.reduceWinSize && in.windowTop + oldFrame + 2 > bottom - kBottomLockSlack) {
        out.windowTop = std::max(in.windowTop + oldFrame - frame, highest);
        out.reduceWinSize = false;
    } else if (in.windowTop + frame > bottom) {
        out.windowTop = std::max(bottom - frame - 2, highest);
    }

    ControlPlace& grow = b.at("resizer");
    grow.left = W - in.resizer.width();
    grow.top = in.contentTop + H - in.resizer.height();

    out.controls = b.take();
    return out;
}

int overScreen(const PlacementInput& in, int windowHeight)
{
    if (in.screen.isEmpty())
        return 0;
    // As MposAll moves a window up: at the highest, 2 above the bottom.
    return atLeastZero(kTitleRoom + windowHeight + in.contentTop + 2 - in.screen.height());
}

Areas giveWay(Areas areas, int excess)
{
    const struct {
        int state;
        int& height;
        int threshold;
    } order[] = {
        {areas.info, areas.infoHeight, kInfoThreshold},
        {areas.preview, areas.previewHeight, kPreviewThreshold},
        {areas.comment, areas.commentHeight, kCommentThreshold},
    };
    for (const auto& area : order) {
        if (excess <= 0)
            break;
        if (area.state != kInside || area.height <= area.threshold)
            continue;
        const int given = std::min(excess, area.height - area.threshold);
        area.height -= given;
        excess -= given;
    }
    return areas;
}

ResetFrames Mwindowreset(ResetFrames f, int mainScreenHeight)
{
    f.ew5x = 40;
    f.ew5y = 90;
    f.ew4x = 200;
    f.ew4y = 200;
    f.eW1X = 5;
    f.eW1Y = 50;
    if (f.eW1W <= 215)
        f.eW1W = 256;
    if (mainScreenHeight < f.ew1h + 35)
        f.ew1h = mainScreenHeight - 40;
    // A small height becomes the usual one, but never taller than the screen.
    if (f.ew1h <= 300)
        f.ew1h = std::min(500, mainScreenHeight - 40);
    f.ew6x = 150;
    f.ew6y = 150;
    // The History and Path windows keep no frame: they open beside the main window, as the
    // first time, rather than under it.
    f.eW7H = 0;
    f.ew7W = 0;
    f.ew7x = 0;
    f.ew7y = 0;
    f.ew8h = 0;
    f.ew8W = 0;
    f.ew8x = 0;
    f.ew8y = 0;
    f.ew10h = 300;
    f.ew10w = 360;
    f.ew10x = 300;
    f.ew10y = 50;
    return f;
}

}
