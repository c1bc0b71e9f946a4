/*
 * Builds and runs the floating control panel of a presentation. Its buttons, sliders and menus
 * write the shared Masse settings and pass the effect on to the presentation window and the step
 * timer. followPresentation makes a new panel at each start of the window; openPanel registers it,
 * places it and shows it, and closePanel stops the timer, stores the position and has the panel
 * deleted later. When the presentation window is gone m_show is null, and controls that check it
 * then change only settings or the panel itself.
 */
#include "slideshow/SlideshowMaster.h"

#include "controls/CSlider.h"
#include "controls/CommentClass.h"
#include "controls/ConItem.h"
#include "controls/HCMenu.h"
#include "controls/QuickdrawTextModul.h"
#include "controls/StaticText11p.h"
#include "controls/StaticTextClass.h"
#include "controls/TembrySimplePictureButton.h"
#include "foundation/Exc.h"
#include "inspector/CommentFieldBinding.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "desktop/ColorChooser.h"
#include "desktop/ControlFonts.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "slideshow/SlideshowMenus.h"
#include "slideshow/SlideshowPanelLayout.h"
#include "slideshow/Slideshowwin.h"
#include "windows/TBMacWindows.h"
#include "windows/WinAbdecker.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace {

// The open panel, or null. openPanel sets it; closePanel and the destructor clear it only while it
// still points to their own panel, so an old panel that is deleted late cannot wipe out the entry
// of its successor.
SlideshowMaster* s_openPanel = nullptr;

const QString kControlTitle = QStringLiteral("Control");
constexpr int kDesignHeight = 145;

TembrySimplePictureButton* pictureButton(QWidget* parent, const QRect& place, PictureRef icon, PictureRef mask,
                                         bool hover)
{
    auto* b = new TembrySimplePictureButton(parent);
    b->setGeometry(place);
    b->setMyIcon(std::move(icon));
    b->setMyMask(std::move(mask));
    b->setUseMO(hover);
    return b;
}

template <class Label>
Label* label(QWidget* parent, const QRect& place, const QString& caption)
{
    auto* l = new Label(parent);
    l->setGeometry(place);
    l->setText(caption);
    ControlFonts::setTextSize(l, Masse::Esystemfontsize);
    ControlFonts::setTextFont(l, Masse::EsystemFont);
    return l;
}

// Sets the range but no value: openPanel gives each slider its value after the panel is shown.
CSlider* slider(QWidget* parent, const QRect& place, PictureRef icon, int minimum, int maximum, const QString& help)
{
    auto* s = new CSlider(parent);
    s->setGeometry(place);
    s->setMyIcon(std::move(icon));
    s->setMySliderIcon(sdSliderLinieLI());
    s->setMyPinIcon(sdSliderPinHE());
    s->setMyPinIconMD(sdSliderPinHE());
    s->setUsemo(true);
    s->setMinimum(minimum);
    s->setMaximum(maximum);
    s->setIsPop(true);
    s->setPoponW(80);
    s->setPopoffw(place.width());
    s->setToolTip(help);
    return s;
}

// The menus open at a corner of their button, in screen coordinates.
QPoint globalCorner(const QWidget* panel, const QWidget* button, int dx, int dy)
{
    // The button's x and y are relative to its parent, so it must be a direct child of panel. With
    // the panel at 200, 100, the screen button at 104, 18 and its size of 18 by 12 as offset, the
    // menu opens at 200 + 104 + 18 = 322 and 100 + 18 + 12 = 130.
    return QPoint(WindowParking::windowLeft(panel) + button->x() + dx, WindowParking::windowTop(panel) + button->y() + dy);
}

}

// show may be null: bindShow then connects nothing and the controls work on the settings alone.
SlideshowMaster::SlideshowMaster(Slideshowwin* show)
    : StandardWin(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_show(show)
{
    setWindowTitle(kControlTitle);
    // The title is the panel's identity to the comment field and the window hiding: floating
    // must not mark it.
    hasinvisiblefloat = true;
    ismetal = true;
    setMinimumSize(64, 64);
    resize(kWidth, kDesignHeight);
    // Every presentation starts stopped, whatever an earlier panel left behind.
    Masse::ESlideshowPlaystat = false;
    // The controls must exist before the connections below are made, because the handlers write to
    // them through plain member pointers.
    buildControls();
    bindShow();
    connect(&m_timer, &Slideshowtimer::stateChanged, this, [this] {
        Play->setState(Masse::ESlideshowPlaystat);
        Play->redraw();
    });
}

SlideshowMaster::~SlideshowMaster()
{
    if (s_openPanel == this)
        s_openPanel = nullptr;
}

SlideshowMaster* SlideshowMaster::current()
{
    return s_openPanel;
}

// A dynamic property marks a window that is already followed. ShowTheShow calls this every time,
// and without the mark each call would add another started handler, so that one start would build
// several panels and close all but the last.
void SlideshowMaster::followPresentation(Slideshowwin* show)
{
    static const char kFollowed[] = "slideshowPanelFollows";
    if (!show || show->property(kFollowed).toBool())
        return;
    show->setProperty(kFollowed, true);
    QObject::connect(show, &Slideshowwin::started, show, [show] {
        // A panel left over belongs to no presentation now: it must not end this one.
        if (SlideshowMaster* old = current()) {
            // With m_show null, closePanel leaves out the mcloseme call that would otherwise reach
            // the presentation window.
            old->m_show = nullptr;
            old->closePanel();
        }
        (new SlideshowMaster(show))->openPanel();
    });
    QObject::connect(show, &Slideshowwin::panelCloseRequested, show, [] {
        if (SlideshowMaster* panel = current())
            panel->closePanel();
    });
}

Slideshowtimer& SlideshowMaster::timer()
{
    return m_timer;
}

// Creates the controls at fixed places for the full design height; switchLayout later moves the
// comment controls vertically and hides or shows the playback row. Handlers capture this and the
// controls are children of the panel, so neither outlives the other.
void SlideshowMaster::buildControls()
{
    screenchooser = pictureButton(this, {104, 18, 18, 12}, sdmenue(), nullptr, true);
    screenchooser->setTransi(true);
    screenchooser->events.mouseDown = [this](int, int) {
        screenchooserMenu();
        return true;
    };

    AutoPlay = pictureButton(this, {16, 18, 18, 12}, sdautoplaoff(), nullptr, true);
    AutoPlay->setMyIcon2(sdautoplayon());
    AutoPlay->setDoesToggle(true);
    AutoPlay->setTransi(true);
    AutoPlay->setToolTip(QStringLiteral("Switch auto-play/preview"));
    AutoPlay->setState(Masse::EAutoplay > 0);
    AutoPlay->events.Action = [this] {
        PreviewDisplay::MswitchAutoPlay();
        // Takes the button's state again from EAutoplay after the switch, instead of relying on
        // the toggle the button made itself.
        redrawAutoplayButtons();
    };

    previewB = pictureButton(this, {38, 18, 18, 12}, sdvorschau(), nullptr, true);
    previewB->setTransi(true);
    previewB->setToolTip(QStringLiteral("Create Preview for this file"));
    previewB->events.Action = [] { PreviewDisplay::MshowPreview(true, true); };

    com = label<StaticText11p>(this, {16, 91, 100, 16}, QStringLiteral("Comment"));

    ClipT = new CommentClass(CommentClass::Place::ControlPanel, this);
    ClipT->setGeometry(18, 108, 183, 30);
    ClipT->setStyleSheet(QStringLiteral("background-color: rgb(175, 175, 175);"));
    ClipT->hide();

    Anfang = pictureButton(this, {16, 56, 22, 22}, playerstart(), playerstartmask(), true);
    Anfang->events.Action = [this] { m_timer.mdostep(-10); };
    zurueck = pictureButton(this, {40, 56, 26, 27}, playerback1(), playerplaymask(), true);
    zurueck->events.Action = [this] { m_timer.mdostep(-1); };
    vor = pictureButton(this, {101, 56, 26, 27}, playerforward1(), playerplaymask(), true);
    vor->events.Action = [this] { m_timer.mdostep(1); };
    // The last-item button acts on any release, inside it or not.
    ende = pictureButton(this, {130, 56, 22, 22}, playerend(), playerstartmask(), true);
    ende->events.Mouseup = [this](int, int) {
        m_timer.mdostep(10);
        return false;
    };
    Play = pictureButton(this, {69, 56, 27, 27}, playerplay(), playerplaymask(), true);
    Play->setMyIcon2(playerpause());
    Play->setDoesToggle(true);
    Play->events.Action = [this] { m_timer.togglePlay(); };

    steptime = pictureButton(this, {182, 58, 36, 16}, nullptr, nullptr, false);
    steptime->setDrawPopArrow(true);
    steptime->events.mouseDown = [this](int, int) {
        steptimeMenu();
        return false;
    };

    pixA = label<StaticTextClass>(this, {145, 14, 70, 20}, QStringLiteral("0"));
    pixA->hide();
    itemname = label<StaticTextClass>(this, {18, 36, 148, 16}, QStringLiteral(" "));
    // Lies within the rectangle of steptime, which spans 182 to 218, and is created after it. Qt
    // stacks later siblings on top, so the number appears over the button.
    tp = label<StaticTextClass>(this, {187, 58, 18, 17}, QString::number(Masse::EslideshowTimerPeriod));

    Compop = pictureButton(this, {0, 80, 15, 13}, nullptr, nullptr, false);
    Compop->setDisclosureTriangle(true);
    Compop->setTriangleColor(QColor(50, 50, 50));
    // Flips the setting and lays the panel out again; which of ClipT and ClipS is visible does not
    // change here, unlike with the menu option, which also calls showComment.
    Compop->events.Action = [this] {
        Masse::Eslideshowshowcomment = !Masse::Eslideshowshowcomment;
        renewcontrols();
    };
    Playpop = pictureButton(this, {0, 37, 15, 13}, nullptr, nullptr, false);
    Playpop->setDisclosureTriangle(true);
    Playpop->setTriangleColor(QColor(50, 50, 50));
    Playpop->events.Action = [this] {
        Masse::ESlideshowShowControl = !Masse::ESlideshowShowControl;
        renewcontrols();
    };

    // The range ends at 70, so the slider cannot set a higher transparency. Each change is stored
    // first; it then goes to the presentation window, or to the panel itself when there is none.
    transparencyb = slider(this, {82, 18, 18, 12}, sdtransparenz(), 0, 70, QStringLiteral("Transparency"));
    transparencyb->events.ValueChanged = [this] {
        Masse::Eslideshowtransparency = transparencyb->Value();
        if (m_show)
            m_show->SEtWindowtransparency(transparencyb->Value());
        else
            WindowModul::setTransparency(this, transparencyb->Value());
    };
    Slide = slider(this, {60, 18, 18, 12}, sdgroesse(), 5, 100, QStringLiteral("Presentation size"));
    // Runs for each change of the value. The size is stored before updateMasse is called, so that
    // the window can already work with the new one. The mouseup handler below calls updateMasse
    // once more, with both arguments false, and has the item shown again.
    Slide->events.ValueChanged = [this] {
        Masse::ESlideshowCanvasSize = Slide->Value();
        if (m_show)
            m_show->updateMasse(true, true);
    };
    Slide->events.mouseup = [this](int, int) {
        if (m_show)
            m_show->updateMasse(false, false);
        ItemDisplay::MShowItemmmmmmmmmmmEXE(Masse::EAutoplay == 1, false, false, false, false, false);
        return false;
    };

    // The read-only view of the comment, at nearly the same place as the editable field ClipT. The
    // event filter catches a press on it and swaps the two, and commentLeft swaps them back.
    ClipS = label<StaticText11p>(this, {17, 106, 185, 35}, QString());
    ClipS->setWordWrap(true);
    ClipS->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ClipS->installEventFilter(this);
    ClipT->setClipS(ClipS);

    pop = pictureButton(this, {173, 37, 45, 15}, nullptr, nullptr, false);
    pop->setDrawPopArrow(true);
    pop->events.mouseDown = [this](int, int) {
        popMenu();
        return false;
    };

    Abdecker = new WinAbdecker(this);
    Abdecker->setGeometry(rect());

    popT = label<StaticTextClass>(this, {169, 36, 36, 16}, QStringLiteral("0"));

    doloop = pictureButton(this, {164, 56, 22, 22}, PlayerkeinLoop(), playerstartmask(), true);
    doloop->setMyIcon2(Playerloop());
    doloop->setDoesToggle(true);
    doloop->setState(Masse::EslideshowRepeat);
    // The setting is flipped first and the button is then set from it, so the picture cannot drift
    // away from the value that counts.
    doloop->events.Action = [this] {
        Masse::EslideshowRepeat = !Masse::EslideshowRepeat;
        doloop->setState(Masse::EslideshowRepeat);
    };

    // The comment: the field follows the shown item (typing is written to the item it was
    // typed for before another one is shown), the view shows what the field holds.
    ItemSet& set = ItemSet::shared();
    // Order matters here: the field is bound, filled for the item already shown, and only then
    // copied to the view.
    bindCommentField(set, *ClipT);
    fillCommentField(set, *ClipT);
    ClipS->setText(ClipT->Text());
    // Connected after bindCommentField, because Qt runs direct slots in the order of their
    // connection and this one copies what the field holds by then. While the field is visible the
    // view is left alone; commentLeft brings it up to date afterwards.
    const auto mirror = [this] {
        if (!ClipT->isVisible())
            ClipS->setText(ClipT->Text());
    };
    connect(&set, &ItemSet::itemChanged, this, mirror);
    connect(&set, &ItemSet::commentChanged, this, mirror);
    connect(ClipT, &CommentClass::Lostfocus, this, [this] { commentLeft(); });
}

// Every connection has the panel as its context, so all of them end with the panel even when the
// presentation window lives on.
void SlideshowMaster::bindShow()
{
    if (!m_show)
        return;
    connect(m_show, &Slideshowwin::textsChanged, this, [this] {
        setItemTexts(m_show->positionText(), m_show->nameText(), m_show->commentText());
    });
    connect(m_show, &Slideshowwin::areaChanged, this, [this](bool showSize) {
        // An empty text hides the readout; otherwise a picture area 800 wide and 600 high reads
        // "800 x 600".
        if (!showSize) {
            setSizeReadout(QString());
            return;
        }
        const auto area = m_show->pictureArea();
        setSizeReadout(QStringLiteral("%1 x %2").arg(area.w).arg(area.h));
    });
    // Activating the presentation must not bury its panel.
    connect(m_show, &Slideshowwin::activated, this, [this] {
        if (isVisible())
            raise();
    });
    connect(m_show, &Slideshowwin::screenChanged, this, [this] { followScreen(); });
    // Sent from the window's destructor: nothing of the window may be called any more.
    connect(m_show, &QObject::destroyed, this, [this] {
        m_show = nullptr;
        closePanel();
    });
}

// Another X screen is a desktop of its own, where the panel could not stand over the
// presentation: it goes along, to its place when that screen holds it.
void SlideshowMaster::followScreen()
{
    QScreen* target = m_show ? m_show->screen() : nullptr;
    QScreen* own = screen();
    // The siblings of a screen are the screens of its virtual desktop, itself included. So the
    // panel stays where it is when it already shares a desktop with the presentation, and also
    // when either screen is unknown.
    if (!target || !own || own->virtualSiblings().contains(target))
        return;
    // Made anew there, and shown again by hand.
    const bool shown = isVisible();
    if (shown)
        hide();
    setScreen(target);
    const QRect area = target->availableGeometry();
    // The place is kept only if the whole frame fits into the available area. Otherwise the panel
    // goes 10 to the right of and 30 below the area's top left corner: an area that starts at
    // 1920, 0 puts it at 1930, 30.
    if (!area.contains(frameGeometry()))
        move(area.topLeft() + QPoint(10, 30));
    if (shown) {
        show();
        raise();
    }
}

// Transparency, position and layout are settled before show, so the panel does not appear first in
// one place and then jump. followScreen comes after MWpos and renewcontrols because it judges the
// final frame. Exceptions are caught here since this runs from a signal handler, and Qt does not
// support exceptions that pass through its signal delivery.
void SlideshowMaster::openPanel()
{
    s_openPanel = this;
    m_closing = false;
    try {
        WindowModul::setTransparency(this, Masse::Eslideshowtransparency);
        resize(kWidth, kDesignHeight);
        // A place on no screen (a monitor since removed) comes back to the main screen.
        WindowModul::MWpos(this, Masse::EslideshowPanelX, Masse::EslideshowPanelY, true);
        renewcontrols();
        followScreen();
        if (m_show) {
            // Both need native windows before one can stand over the other, and the window
            // system reads the relation as the panel is mapped.
            m_show->winId();
            winId();
            if (QWindow* own = windowHandle())
                own->setTransientParent(m_show->windowHandle());
        }
        show();
        raise();
        // The sliders open at the values they set, not at their left ends.
        Slide->SetValue(Masse::ESlideshowCanvasSize);
        transparencyb->SetValue(Masse::Eslideshowtransparency);
        setFocus(Qt::OtherFocusReason);
        if (Masse::ESlideshowautostart) {
            // The constructor set the play state to stopped, so this toggle starts the playback.
            // The button is then set from the setting, as in the timer's stateChanged handler.
            m_timer.togglePlay();
            Play->setState(Masse::ESlideshowPlaystat);
            Play->redraw();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SlideshowMaster.showMe"));
    }
}

// The flag allows one run only. A close event, the menu, the end of the window or its
// panelCloseRequested signal may all lead here, possibly while mcloseme below is still running or
// before the deferred deletion takes place. openPanel clears the flag again.
void SlideshowMaster::closePanel()
{
    if (m_closing)
        return;
    m_closing = true;
    try {
        // Stopped first, so that no further step is made while the presentation is being closed.
        m_timer.stop();
        storePosition();
        // Unregistered before mcloseme, so code that asks for the current panel during that call
        // finds none.
        if (s_openPanel == this)
            s_openPanel = nullptr;
        if (m_show)
            m_show->mcloseme(false);
        // The main window comes back from under the presentation: it redraws itself shortly.
        if (class list* window = existingList())
            window->inirefreshtimer();
        hide();
        // Deletion waits for the event loop because the caller may be a handler of one of the
        // panel's own controls: the close entry of the screen menu gets here from inside
        // screenchooserMenu, which still has to return.
        deleteLater();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SlideshowMaster.mcloseMe"));
    }
}

void SlideshowMaster::closeEvent(QCloseEvent* event)
{
    // The base class decides first; if it ignores the event, the panel stays open and the
    // presentation goes on.
    StandardWin::closeEvent(event);
    if (event->isAccepted())
        closePanel();
}

// Writes the two values that openPanel gives to MWpos, so the next panel opens where this one was
// left.
void SlideshowMaster::storePosition()
{
    Masse::EslideshowPanelX = WindowParking::windowLeft(this);
    Masse::EslideshowPanelY = WindowParking::windowTop(this);
}

// Any EAutoplay value above 0 counts as on. SlideshowHosts calls this too, so the button also
// follows redraw requests from outside the panel.
void SlideshowMaster::redrawAutoplayButtons()
{
    AutoPlay->setState(Masse::EAutoplay > 0);
    AutoPlay->redraw();
}

// With the setting on the editable field is shown, with it off the read-only view. The text is
// copied before the view appears, so that it does not show an older comment.
void SlideshowMaster::showComment()
{
    if (Masse::Eslideshowshowcomment) {
        ClipS->hide();
        ClipT->show();
    } else {
        ClipT->hide();
        ClipS->setText(ClipT->Text());
        ClipS->show();
    }
}

void SlideshowMaster::setItemTexts(const QString& position, const QString& name, const QString& comment)
{
    popT->setText(position);
    // Shortened to the label's present width in the label's own font, so a long name is cut to fit
    // its place.
    itemname->setText(QuickdrawTextModul::TruncText(name, itemname->width(), itemname->font()));
    // While the field is open the view keeps its old text; commentLeft replaces it when editing
    // ends.
    if (!ClipT->isVisible())
        ClipS->setText(comment);
}

void SlideshowMaster::setSizeReadout(const QString& text)
{
    pixA->setText(text);
    pixA->setVisible(!text.isEmpty());
}

// Lays out the panel first and then lets the presentation window renew its own controls, so one
// call after a changed setting covers both.
void SlideshowMaster::renewcontrols()
{
    switchLayout();
    if (m_show)
        m_show->renewcontrols();
}

// Two settings decide the whole form. Controls keep their x and get only a new y, and the panel's
// height follows from the form.
void SlideshowMaster::switchLayout()
{
    const SlideshowPanelLayout::Form form =
        SlideshowPanelLayout::formFor(Masse::ESlideshowShowControl, Masse::Eslideshowshowcomment);
    top2 = form.top2;
    Playpop->setDstate(form.playbackShown);
    Compop->setDstate(Masse::Eslideshowshowcomment);
    Compop->move(Compop->x(), form.top2);
    ClipT->move(ClipT->x(), form.fieldTop);
    ClipS->move(ClipS->x(), form.fieldTop);
    com->move(com->x(), form.captionTop);
    // The casts give the braced list one common element type; with the different control classes
    // in it, the loop could not deduce one.
    for (QWidget* w : {static_cast<QWidget*>(Anfang), static_cast<QWidget*>(zurueck), static_cast<QWidget*>(vor),
                       static_cast<QWidget*>(ende), static_cast<QWidget*>(Play), static_cast<QWidget*>(doloop),
                       static_cast<QWidget*>(steptime), static_cast<QWidget*>(tp)})
        w->setVisible(form.playbackShown);
    // Fixes both minimum and maximum, which replaces the minimum of 64 by 64 from the constructor
    // and the design height that openPanel sets just before.
    setFixedSize(kWidth, form.height);
    Playpop->redraw();
    Compop->redraw();
}

bool SlideshowMaster::mousedown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    // A press on the background ends comment editing, which saves it; the drag follows.
    setFocus(Qt::MouseFocusReason);
    return true;
}

void SlideshowMaster::mouseReleaseEvent(QMouseEvent* event)
{
    // A release may end a drag of the panel, so the place is stored at once and not only on
    // closing.
    storePosition();
    event->accept();
}

void SlideshowMaster::MouseEnter()
{
    // Applies the stored transparency to the presentation window again each time the pointer
    // enters the panel.
    if (m_show)
        m_show->SEtWindowtransparency(Masse::Eslideshowtransparency);
}

bool SlideshowMaster::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ClipS && event->type() == QEvent::MouseButtonPress) {
        startEditingComment();
        // The press is used up here. Passed on, it could reach the panel's own press handling,
        // which takes the focus and would end the editing just begun.
        return true;
    }
    return StandardWin::eventFilter(watched, event);
}

// The field is shown before it gets the focus, since a hidden widget cannot hold it. The focus is
// also what ends the editing: its loss leads through Lostfocus to commentLeft.
void SlideshowMaster::startEditingComment()
{
    ClipS->hide();
    ClipT->show();
    ClipT->editor()->setFocus(Qt::MouseFocusReason);
}

// Counterpart of startEditingComment: copies the text just typed into the view, which was not
// updated while the field was visible.
void SlideshowMaster::commentLeft()
{
    ClipT->hide();
    ClipS->setText(ClipT->Text());
    ClipS->show();
}

void SlideshowMaster::screenchooserMenu()
{
    try {
        // Counted at each opening, so a screen added or removed since the last time is taken into
        // account.
        const int screens = int(QGuiApplication::screens().size());
        m_menu = SlideshowMenus::screenMenu(screens, Masse::EslideshowScreen);
        const QPoint at = globalCorner(this, screenchooser, screenchooser->width(), screenchooser->height());
        HCMenu* chosen = m_menu->Open(at.x(), at.y());
        if (!chosen)
            return;
        const ConItem& entry = *chosen->Items()[std::size_t(chosen->SelectedItem())];
        const QString caption = entry.Text();
        const QStringList options{SlideshowMenus::kBackColor, SlideshowMenus::kTextColor,   SlideshowMenus::kShowName,
                                  SlideshowMenus::kShowComment, SlideshowMenus::kHideWindows, SlideshowMenus::kAutostart,
                                  SlideshowMenus::kLoadOriginal, SlideshowMenus::kClose};
        // Entries are told apart by caption: one from the list goes to handleOption, and anything
        // else counts as a screen whose UserData is its index. A new option therefore has to be
        // added both to this list and to handleOption; left out of the list it would be taken for
        // a screen, with index 0 if its UserData is no number.
        if (options.contains(caption)) {
            handleOption(caption);
            return;
        }
        const int index = entry.UserData().toInt();
        // A running presentation is moved and measured again at once; without one the index is
        // only stored.
        if (m_show) {
            m_show->moveToScreen(index);
            m_show->updateMasse(false, false);
        } else {
            Masse::EslideshowScreen = index;
        }
        setSizeReadout(QString());
        renewcontrols();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SlideshowMaster.screenchooser.MouseDown"));
    }
}

// Most options flip one setting and then renew the controls. What reads a setting comes after the
// flip, as showComment does; hiding the windows is the exception.
void SlideshowMaster::handleOption(const QString& caption)
{
    if (caption == SlideshowMenus::kBackColor) {
        chooseColor(Masse::EslideshowBackcolor);
    } else if (caption == SlideshowMenus::kTextColor) {
        chooseColor(Masse::EslideshowScolor);
    } else if (caption == SlideshowMenus::kShowName) {
        Masse::EslideshowShowName = !Masse::EslideshowShowName;
        if (m_show && m_show->itemname())
            m_show->itemname()->setVisible(Masse::EslideshowShowName);
        renewcontrols();
    } else if (caption == SlideshowMenus::kShowComment) {
        Masse::Eslideshowshowcomment = !Masse::Eslideshowshowcomment;
        showComment();
        renewcontrols();
    } else if (caption == SlideshowMenus::kHideWindows) {
        if (m_show) {
            // The old value decides: true means the windows are hidden now, so they are brought
            // back. Flipped before this test, the setting would reverse the two calls.
            if (Masse::ESlideshowHideWins)
                m_show->showAllhiddenwins();
            else
                m_show->HideAllWindows();
        }
        Masse::ESlideshowHideWins = !Masse::ESlideshowHideWins;
    } else if (caption == SlideshowMenus::kAutostart) {
        // Read when the next presentation's panel opens.
        Masse::ESlideshowautostart = !Masse::ESlideshowautostart;
    } else if (caption == SlideshowMenus::kLoadOriginal) {
        Masse::ESlideshowloadOriginalifNecessary = !Masse::ESlideshowloadOriginalifNecessary;
        renewcontrols();
    } else if (caption == SlideshowMenus::kClose) {
        closePanel();
    }
}

// setting refers to the Masse colour itself, so the assignment below stores the choice directly
// and renewcontrols can then let the presentation take it up.
void SlideshowMaster::chooseColor(QColor& setting)
{
    // The floating windows, the panel among them, step down while the picker is open.
    TBMacWindows::slideshowtoback = true;
    TBMacWindows::MsetAllWinsToFloatInFinder(true, false);
    setting = ColorChooser::current().choose(setting, QString());
    renewcontrols();
    // The flag is cleared before the call is repeated, so that the windows return to their
    // floating level.
    TBMacWindows::slideshowtoback = false;
    TBMacWindows::MsetAllWinsToFloatInFinder(true, false);
}

void SlideshowMaster::steptimeMenu()
{
    try {
        m_menu = SlideshowMenus::stepTimeMenu(Masse::EslideshowTimerPeriod);
        const QPoint at = globalCorner(this, steptime, steptime->width(), 0);
        if (HCMenu* chosen = m_menu->Open(at.x(), at.y())) {
            // The caption of an entry is the period itself in seconds, and the timer is given
            // milliseconds: "5" stores 5 and sets 5000.
            Masse::EslideshowTimerPeriod = chosen->Items()[std::size_t(chosen->SelectedItem())]->Text().toInt();
            m_timer.setTimer(Masse::EslideshowTimerPeriod * 1000);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SlideshowMaster.steptime.MouseDown"));
    }
    // Stands after the try block, so the label shows the stored period also after a cancelled menu
    // or an exception.
    tp->setText(QString::number(Masse::EslideshowTimerPeriod));
}

void SlideshowMaster::popMenu()
{
    try {
        m_menu = SlideshowMenus::itemMenu();
        // No menu, no choice or no item set each end the call with the current item unchanged.
        if (!m_menu)
            return;
        const QPoint at = globalCorner(this, pop, 1, 1);
        HCMenu* chosen = m_menu->Open(at.x(), at.y());
        if (!chosen)
            return;
        XZelmoArray* set = ItemSet::shared().rules();
        if (!set)
            return;
        // The entry's UserData, not its place in the menu, tells which item becomes the current
        // one. This has to happen before the show call below, which is not told an item.
        set->setcurrTo(chosen->Items()[std::size_t(chosen->SelectedItem())]->UserData().toInt());
        // Auto-advance goes on from the item chosen.
        ItemDisplay::MShowItemmmmmmmmmmmEXE(false, Masse::EAutoplay > 0, false, false, false, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SlideshowMaster.pop.mouseDown"));
    }
}
