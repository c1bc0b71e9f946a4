/*
 * Paints a clickable strip and turns presses on it into menus, toggles and jumps. Button positions
 * come from the base model, so Calcbuttpos runs before each composition, hover and press to fit
 * the present width. A press either acts at once or is remembered in m_pressed, and the release
 * then completes it. Anchors live in two parallel lists, bases and pictures, which setanker
 * rebuilds together. The lists and comment fields acted on are looked up in the surrounding window
 * at the time of use.
 */
#include "inspector/wdragout.h"

#include "controls/CommentClass.h"
#include "foundation/Exc.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/AreaHeaderLinks.h"
#include "inspector/AreaHeaderPainting.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/PreviewHosts.h"
#include "inspector/XZelmoArray.h"
#include "hex/HexEditorModul.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/PreviewViews.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "settings/ZelmoGlobals.h"
#include "text/Textmodul.h"
#include "windows/WindowShell.h"

#include <QPainter>

#include <cmath>
#include <exception>

namespace {

constexpr int kAnchorWidth = 12;
constexpr int kAnchorHeight = 13;

// Hands back the accessor without calling it. Areas with no picture, such as 7 to 11, give
// nullptr, and anchorCell then returns a cell with nothing drawn in it.
PictureRef (*anchorPicture(int area))()
{
    switch (area) {
    case 0: return &anki0;
    case 1: return &anki1;
    case 2: return &anki2;
    case 3: return &anki3;
    case 4: return &anki4;
    case 5: return &anki5;
    case 6: return &anki6;
    case 12: return &anki12;
    default: return nullptr;
    }
}

// The anchor's picture in a cell-sized picture whose white is not drawn.
PictureRef anchorCell(int area)
{
    auto cell = newPicture(kAnchorWidth, kAnchorHeight);
    if (!cell)
        return nullptr;
    if (auto accessor = anchorPicture(area)) {
        if (const PictureRef picture = accessor())
            cell->graphics().drawPicture(*picture, 0, 0);
    }
    cell->setTransparent(1);
    return cell;
}

}

wdragout::wdragout(int barIndex, QWidget* parent)
    : TTcanvas2(parent)
{
    setIndex(barIndex);
    // Drawn from the settings at each paint: a change needs only a repaint.
    SettingsModel::follow(this, {&Masse::Stored::Ehideanker, &ZelmoGlobals::Stored::XXusedarkHeaders},
                          [this] { update(); });
}

wdragout::~wdragout()
{
    // An open palette goes with the bar.
    if (m_scp)
        m_scp->closeWin();
}

void wdragout::open()
{
    try {
        Calcbuttpos();
        // The hook runs before gstatic() is read, because the window may set it there and it
        // decides whether the anchor start is set to 28.
        if (events.open)
            events.open();
        if (!gstatic())
            setAnkstart(28);
        setanker();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.Open"));
    }
}

void wdragout::paint(Graphics& g)
{
    // Composing comes first, so the image painted is the new one and mebuffer() agrees with what
    // the bar shows.
    draw();
    if (m_mebuffer.isNull())
        return;
    g.withPainter([this](QPainter& p) { p.drawImage(0, 0, m_mebuffer); });
}

void wdragout::draw()
{
    // compose() below is given this object, so the title and the button positions are renewed
    // before it runs.
    setWindowName(window() ? window()->windowTitle() : QString());
    Calcbuttpos();
    m_mebuffer = AreaHeaderPainting::compose(*this, width(), height(), AreaHeaderSettings::current(), m_AnkerPictureArray);
}

void wdragout::MMouseover(int x, int w)
{
    // The band is only stored here; it shows once the redraw composes the bar again.
    setMOstart(x);
    setMDwidth(w);
    redraw();
}

void wdragout::MouseMove(int x, int y)
{
    Q_UNUSED(y)
    try {
        setWindowName(window() ? window()->windowTitle() : QString());
        Calcbuttpos();
        // Only x takes part in the hit test, so the whole height of the bar counts.
        const AreaHeaderHover h = hover(x, AreaHeaderSettings::current());
        setTTstart(h.TTstart);
        setBalloonhelp(h.Balloonhelp);
        MMouseover(h.MOstart, h.MDwidth);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.MouseMove"));
    }
}

void wdragout::MouseExit()
{
    // The band's width and the tooltip text keep their last values until the next MouseMove sets
    // them again.
    setMOstart(0);
    setTTstart(0);
    redraw();
}

void wdragout::setanker()
{
    try {
        // The bases are asked for with the sorting in force now, so a change of sorting needs
        // another call. They must be set before the loop, which reads them back through
        // Ankerarray().
        setAnkerarray(anchorBases(InfoListboxModul::EEsorting, AreaHeaderAnchorAreas::current()));
        m_AnkerPictureArray.clear();
        // A null cell is added as well; skipping it would shift the later pictures against their
        // bases.
        for (const int base : Ankerarray())
            m_AnkerPictureArray.push_back(anchorCell(anchorArea(InfoListboxModul::EEsorting, base)));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.setanker"));
    }
}

InfoListbox* wdragout::infoList() const
{
    // Searched for at each call and not kept, so a list that was rebuilt leaves no stale pointer
    // behind. The result is nullptr when the window holds none, which callers have to test.
    return window() ? window()->findChild<InfoListbox*>() : nullptr;
}

CommentClass* wdragout::getCommentfield() const
{
    return window() ? window()->findChild<CommentClass*>() : nullptr;
}

void wdragout::hideEditfield()
{
    if (!window())
        return;
    // Reaches every list in the window, whereas infoList() gives just one.
    for (InfoListbox* list : window()->findChildren<InfoListbox*>())
        list->hideEditfield();
}

void wdragout::goToAnker(int base)
{
    if (InfoListbox* list = infoList())
        list->gotoanker(base);
}

QPoint wdragout::menuPoint() const
{
    // The bar's top right corner: with the window at 100, 50 and a bar 300 wide at 20, 30 inside
    // it, this is 420, 80.
    return {windowLeft() + left() + width(), windowTop() + top()};
}

QPoint wdragout::belowBar(int x) const
{
    // x counts from the bar's left edge, as the button positions do; y is the bar's lower edge.
    return {windowLeft() + left() + x, windowTop() + top() + height()};
}

void wdragout::ShowPreviewmenu(const QString& title)
{
    try {
        // The exact title chooses between two sets of flags. They are references, so a toggle
        // further down changes the setting itself. The zoom is not split this way: both windows
        // share EpreviewZoom1.
        const bool main = title == QLatin1String("Pendrimory");
        bool& textBar = main ? Masse::Eshowtextworks1 : Masse::Eshowtextworks2;
        bool& hexToolbar = main ? HexEditorModul::EHexShowHelper1 : HexEditorModul::EHexshowhelper2;
        bool& hexValues = main ? HexEditorModul::EHexShowValues1 : HexEditorModul::EHexshowvalues2;
        if (!AreaHeaderLinks::showpreviewmenu)
            return;
        const QPoint at = menuPoint();
        // The answer is the chosen entry's text and is compared letter for letter below, so a
        // renamed entry must be changed in both places. Text that matches nothing changes nothing.
        const QString result = AreaHeaderLinks::showpreviewmenu(window(), at.x(), at.y(), textBar, hexToolbar,
                                                                hexValues, Masse::EpreviewZoom1);

        if (result == QLatin1String("Fit / Original Size") || result == QLatin1String("Fit / Printsize")) {
            // Stored before the view is looked up, so the choice is kept even when there is no
            // image view to reload.
            Masse::EpreviewZoom1 = result == QLatin1String("Fit / Original Size") ? 0 : -1;
            QWidget* view = main && window() ? window()->findChild<QWidget*>(QStringLiteral("c1"))
                                             : PreviewWindows::current().previewWindow().c1.data();
            // The cast gives nullptr for a missing view as well as for one of another kind.
            if (auto* image = dynamic_cast<PreviewImageView*>(view))
                image->LoadImageFromPictureClass(PPictureClassGlobals::EPPictureC, Masse::EpreviewZoom1);
            return;
        }
        if (result == QLatin1String("update")) {
            ItemDisplay::MShowItemmmmmmmmmmmEXE(true, false, false, false, false, true);
            return;
        }
        if (result == QLatin1String("Text Toolbar")) {
            textBar = !textBar;
        } else if (result == QLatin1String("Values")) {
            hexValues = !hexValues;
            // Showing the values forces the toolbar on, but hiding them leaves it alone: from both
            // off, one choice gives both on, and a second leaves only the toolbar on.
            if (hexValues)
                hexToolbar = true;
        } else if (result == QLatin1String("Toolbar")) {
            hexToolbar = !hexToolbar;
        } else {
            return;
        }
        // Only the three toggles get this far, as they change what needs room; the window whose
        // flags were changed is laid out again.
        if (main)
            InspectorShell::current().MposAll(false, false);
        else if (AreaHeaderLinks::previewWindowMresize)
            AreaHeaderLinks::previewWindowMresize();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.ShowPreviewmenu"));
    }
}

void wdragout::showinfomenu()
{
    try {
        InfoListbox* list = infoList();
        if (!list)
            return;
        int base = 0;
        // The selected row's value in column 2 is rounded down to a full hundred: 345 / 100 =
        // 3.45, floor 3, base 300. With no row selected the base stays 0.
        if (const int row = list->ListIndex(); row >= 0)
            base = int(std::floor(list->Cell(row, 2).toDouble() / 100.0)) * 100;
        const QPoint at = menuPoint();
        list->MroworderMenu(at.x(), at.y(), base);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.showinfomenu"));
    }
}

void wdragout::ShowCommentmenu()
{
    if (AreaHeaderLinks::showcommentmenu) {
        const QPoint at = menuPoint();
        AreaHeaderLinks::showcommentmenu(at.x(), at.y());
    }
}

void wdragout::Showpropertiesmenu()
{
    if (AreaHeaderLinks::showpropertiesmenu) {
        const QPoint at = menuPoint();
        AreaHeaderLinks::showpropertiesmenu(at.x(), at.y());
    }
}

void wdragout::showPresenter()
{
    PreviewDisplay::showpresenter();
}

void wdragout::showquickpreview()
{
    PreviewDisplay::MopenQuickprev(AreaLayoutModel::current().ezuQP() == 0);
}

void wdragout::commentStrings()
{
    XZelmoArray* set = ItemSet::shared().rules();
    if (!set)
        return;
    const FolderItem item = set->currF();
    if (item.isNil() || !item.Exists())
        return;
    CommentClass* field = getCommentfield();
    // The item, the field and the hook are all tested before the popup opens, so a choice always
    // has a field to go into.
    if (!field || !AreaHeaderLinks::Mpopup7)
        return;
    const QString chosen = AreaHeaderLinks::Mpopup7(item, belowBar(bup3()), QStringLiteral("FinderComment"), 0,
                                                    field->SelText());
    // Nothing chosen, or one of the list's own entries: the comment stays as it is.
    if (chosen.isEmpty())
        return;
    // The text goes in before the save, since savecomment() is given none and must find it in the
    // field.
    field->SetSelText(chosen);
    field->savecomment();
}

void wdragout::rowColourRelease()
{
    if (!m_scp)
        return;
    // The colour has to be taken before reset() destroys the palette that returns it.
    const QColor colour = m_scp->closeWin();
    m_scp.reset();
    InfoListbox* list = infoList();
    // Released outside the palette: no colour was picked.
    if (!list || !colour.isValid())
        return;
    QColor picked = colour;
    list->SetRowColor(picked);
    list->setDefaultRowHeight(list->DefaultRowHeight());
    list->viewport()->update();
}

bool wdragout::pressButton(int x)
{
    try {
        if (m_scp) {
            // A press while the palette is open closes it; the press itself goes on as usual.
            m_scp->closeWin();
            m_scp.reset();
        }
        // Renewed because the preview menu below picks its flags by this title.
        setWindowName(window() ? window()->windowTitle() : QString());
        Calcbuttpos();
        const AreaHeaderSettings settings = AreaHeaderSettings::current();
        int anchor = -1;
        const Button button = buttonAt(x, settings, &anchor);
        // Cleared before the switch, so a button that acts at once leaves nothing for the release
        // to carry out.
        m_pressed = Button::None;
        switch (button) {
        case Button::MenuArrow:
            switch (drawKind()) {
            case kPreview: ShowPreviewmenu(windowName()); break;
            case kInfo: showinfomenu(); break;
            case kComment: ShowCommentmenu(); break;
            default: Showpropertiesmenu(); break;
            }
            redraw();
            return true;
        case Button::RowColour: {
            m_scp = std::make_unique<TembryColorPicker>();
            m_scp->setPic(InfoFarbPalette());
            m_scp->setSpace(1);
            m_scp->setRaster(11);
            m_scp->setPensize(3);
            // Under the meta menu's button, as the palette always opened.
            const QPoint at = belowBar(bup4());
            m_scp->showWin(at.x(), at.y());
            // Set only after the palette is shown; the release then goes to rowColourRelease(),
            // which reads the colour.
            m_pressed = button;
            return true;
        }
        case Button::MetaMenu:
            // The press counts as handled even when no hook is set.
            if (AreaHeaderLinks::MetaMenu) {
                const QPoint at = belowBar(bup3());
                AreaHeaderLinks::MetaMenu(at.x(), at.y());
            }
            redraw();
            return true;
        case Button::CommentStrings:
            commentStrings();
            return true;
        case Button::Anchor:
            hideEditfield();
            m_pressed = button;
            // The index is kept beside the button kind, since all anchors share the one kind.
            m_pressedAnchor = anchor;
            return true;
        case Button::AutoPlay:
        case Button::Presentation:
        case Button::QuickPreview:
        case Button::LoadData:
            m_pressed = button;
            return true;
        default:
            // The press was not taken, and m_pressed stays None, so the release that follows does
            // nothing either.
            return false;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.pressButton"));
        return false;
    }
}

void wdragout::releaseButton(int x)
{
    try {
        const Button pressed = m_pressed;
        // Cleared before anything is carried out, so an action that throws, or a second release,
        // finds no button still pending.
        m_pressed = Button::None;
        // Handled ahead of the hit test: the mouse is let go over the palette, usually off the
        // button, and the test below would throw the picked colour away.
        if (pressed == Button::RowColour) {
            rowColourRelease();
            return;
        }
        // The hit test uses the positions from the last Calcbuttpos(), as they are not renewed
        // here.
        int anchor = -1;
        // A release counts only over the button that was pressed.
        if (pressed == Button::None || buttonAt(x, AreaHeaderSettings::current(), &anchor) != pressed)
            return;
        switch (pressed) {
        case Button::AutoPlay:
            PreviewDisplay::MswitchAutoPlay();
            redraw();
            break;
        case Button::Presentation:
            showPresenter();
            break;
        case Button::QuickPreview:
            showquickpreview();
            break;
        case Button::LoadData:
            if (AreaHeaderLinks::MloadData)
                AreaHeaderLinks::MloadData();
            else
                WindowShell::current().beep();
            break;
        case Button::Anchor:
            // Pressing anchor 2 and releasing on anchor 3 does nothing. The index is checked
            // against the present size because setanker() may have rebuilt the list since the
            // press.
            if (anchor == m_pressedAnchor && anchor >= 0 && std::size_t(anchor) < Ankerarray().size())
                goToAnker(Ankerarray()[std::size_t(anchor)]);
            break;
        default:
            break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wdragout.releaseButton"));
    }
}

bool wdragout::MouseDown(int x, int y)
{
    // The window's hook comes first. When it takes the press, pressButton() does not run, so an
    // open palette is not closed and m_pressed keeps its value.
    if (events.mousedown && events.mousedown(x, y))
        return true;
    return pressButton(x);
}

void wdragout::mouseDrag(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    if (m_scp)
        m_scp->update();
}

// The text check comes with every release, even one with no button pending, because it runs before
// m_pressed is looked at.
void wdragout::mouseUp(int x, int y)
{
    Q_UNUSED(y)
    // What the bar's buttons do may give the text view other content: its changes are asked
    // about first.
    Textmodul::checktextchanged();
    releaseButton(x);
}

void setankerOfBars(QWidget& window)
{
    for (wdragout* bar : window.findChildren<wdragout*>()) {
        // The anchors are rebuilt before the refresh, so the bar is not drawn again with the old
        // ones.
        bar->setanker();
        bar->refresh();
    }
}
