/*
 * Draws one slot of a command button row, answers the mouse on it and lets the user rearrange the
 * row. open reads the slot's command id and Mzuordnung turns it into picture, mask, caption and
 * kind of reaction, which paint and the mouse handlers then read. A press goes through
 * mousePressEvent to MouseDown, where menus open at once, while plain commands wait for mouseUp
 * inside the button. Drops and the context menu both end in MReorder, which stores the changed row
 * and then calls the zuordnung callback.
 */
#include "commands/CButton.h"

#include "commands/CommandsShell.h"
#include "commands/FileCommands.h"
#include "controls/BTimerFS.h"
#include "controls/HCMenu.h"
#include "controls/MenuShowing.h"
#include "foundation/Exc.h"
#include "foundation/Help.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "inspector/ButtonTimer.h"
#include "inspector/InspectorShell.h"
#include "multimedia/Graphics.h"
#include "desktop/KeyTracker.h"
#include "multimedia/SystemBeep.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace {

constexpr int kInactiveGrey = 150;     // the wash's mask: about 41 % white over the picture
constexpr int kCaptionGrey = 150;
constexpr int kCaptionBaseline = 12;
constexpr int kSeparatorHeight = 22;
constexpr int kSeparatorGrey = 100;

// Kinds of reaction to the mouse.
constexpr int kPlain = 0;
constexpr int kSaveText = 1;
constexpr int kFileCommandMenu = 2;
constexpr int kHistory = 3;
constexpr int kMetaDataMenu = 4;
constexpr int kItemChooser = 5;
constexpr int kJpegMenu = 17;
// Compared with the command id in MouseDown, not with Btype; the table gives this command a btype
// that no case there matches.
constexpr int kShellScripts = 45;

// Values of EBart, for what a held press starts in addition to the reaction of Btype.
constexpr int kHoldHistory = 2;
constexpr int kHoldScripts = 13;

using Getter = PictureRef (*)();

// What a type gives its button beyond the command table: picture, mask and reaction.
struct ButtonLook {
    // The command id, by which lookOf finds the row.
    int id;
    // Functions instead of pictures, so a picture is fetched only when a button is given the
    // command.
    Getter picture;
    Getter mask;
    int btype;
    int bart;
    // Keeps paint from drawing the caption.
    bool suppressCaption;
    // The button is never washed out or darkened, whatever its state.
    bool noFunction;
    // The button takes a press without darkening.
    bool noPressedLook;
    const char* caption;
};

// The values stand in the order of the fields above. The row without a picture getter has its
// picture drawn by GetSeperator, and "0/0" stands until XXshowcount brings another text.
constexpr ButtonLook kLooks[] = {
    {35, xxback, xxroundmask, kHistory, kHoldHistory, true, false, false, ""},
    {1, xxforward, xxroundmask, kHistory, kHoldHistory, true, false, false, ""},
    {3, Icon101, icon101mask, kFileCommandMenu, 0, false, false, false, ""},
    {5, Icon301, icon301mask, kPlain, 0, false, false, false, ""},
    {7, Icon501, icon501mask, kPlain, 0, false, false, false, ""},
    {8, Icon111, icon111mask, kSaveText, 0, false, false, false, ""},
    {9, Icon201, icon201mask, kPlain, 0, false, false, false, ""},
    {12, Vorschau1, Vorschaumask, kPlain, 0, false, false, false, ""},
    {23, Icon541, ICON541mask, kPlain, 0, false, false, false, ""},
    {28, Metabutton, MetabuttonMask, kMetaDataMenu, 0, false, false, false, ""},
    {29, Standardbutton, Standardbuttonmask, kPlain, 0, false, false, false, ""},
    {31, xxprevious, xxroundmask, kPlain, 0, false, false, false, ""},
    {32, xxnext, xxroundmask, kPlain, 0, false, false, false, ""},
    {33, xxpop, xxpopMask, kItemChooser, 0, false, false, true, "0/0"},
    {34, nullptr, nullptr, CButton::kNoReaction, 0, false, true, false, ""},
    {39, TBfinderscripts, nullptr, kPlain, kHoldScripts, false, false, false, ""},
    {40, TBpresentation, TBpresentationMask, kPlain, 0, false, false, false, ""},
    {41, TBdrehen, TBdrehenMask, kJpegMenu, 0, false, false, false, ""},
    {42, TB90drehen, TB90drehenMask, kPlain, 0, false, false, false, ""},
    {43, TB270drehen, TB270drehenMask, kPlain, 0, false, false, false, ""},
    {44, TB180drehen, TB180drehenmask, kPlain, 0, false, false, false, ""},
    {45, TBshellscript, TBshellscriptmask, 123, 0, false, false, false, ""},
};

// Null when the command has no row; Mzuordnung then leaves the button without picture or reaction.
// The pointer refers to the constant table and stays valid.
const ButtonLook* lookOf(int id)
{
    for (const ButtonLook& row : kLooks) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

// A channel of 30 darkened by 60 gives -30 and becomes 0.
int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

}

// One object made at the first call and shared by all later ones.
CommandButtonMenus& CommandButtonMenus::standard()
{
    static CommandButtonMenus none;
    return none;
}

CButton::CButton(int slot, QWidget* parent)
    : TTcanvas2(parent)
    , slot(slot)
{
    // Without it Qt would deliver neither dragEnterEvent nor dropEvent.
    setAcceptDrops(true);
}

// Defined here because destroying the unique_ptr members needs the full types of HCMenu and
// ButtonTimer.
CButton::~CButton() = default;

// Gives the button a new command. All fields are reset first, because two early returns follow and
// nothing of the previous command may show through.
void CButton::Mzuordnung(int commandId)
{
    try {
        Emask.reset();
        Btype = kNoReaction;
        EBart = 0;
        EIconID1.reset();
        nofunction = false;
        setBalloonhelp(QString());
        suppresscaption = false;
        caption.clear();
        NOmd = false;
        // Destroys a hold timer of the previous command, so it cannot open a menu for the new one.
        BTimer.reset();
        // The fields the main window reads come from the row's command table (an empty slot's
        // cleared row: disabled, needing no item).
        CommandButton::Mzuordnung(commandId);
        const CommandButtonRow::Command& command = CommandButtonRow::command(commandId);
        if (command.id == CommandButtonRow::kEmpty)
            return;
        setBalloonhelp(CommandButtonRow::tooltip(command));
        const ButtonLook* row = lookOf(commandId);
        if (!row)
            return;
        Btype = row->btype;
        EBart = row->bart;
        suppresscaption = row->suppressCaption;
        nofunction = row->noFunction;
        NOmd = row->noPressedLook;
        caption = QString::fromUtf8(row->caption);
        if (row->id == 34)
            EIconID1 = GetSeperator();
        else if (row->picture)
            EIconID1 = row->picture();
        if (row->mask)
            Emask = row->mask();
        // Only makes sure a timer exists; each press in MouseDown replaces it with one that is set
        // up.
        if (EBart == kHoldHistory)
            BTimer = std::make_unique<ButtonTimer>();
        // Has to come after Btype and the base class call, since built() reads both the reaction
        // and the command.
        if (!built())
            setEEnabled(false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.Mzuordnung"));
    }
}

// Whether the program can carry out the button's command. Reactions that are not listed, the menus
// opened by the button itself among them, count as available.
bool CButton::built() const
{
    switch (Btype) {
    case kPlain:
    case kHistory:
        return FileCommands::canRun(ECommand(), Ecommandi());
    case kSaveText:
        return InspectorShell::current().hasMenuCommand(InspectorShell::MenuCommand::TextEditor);
    case kMetaDataMenu:
        return CommandButtonMenus::current().hasMetaMenu();
    default:
        return true;
    }
}

// The text lasts until the next Mzuordnung, which puts the table's caption back.
void CButton::XXshowcount(const QString& text)
{
    caption = text;
    redraw();
}

void CButton::redraw()
{
    Canvas::redraw();
}

// Marks the button as pressed; mouseUp, or a drag out of the button, takes the mark away.
void CButton::MbuttMousedown()
{
    md = true;
    redraw();
}

// The callback may be unset. Callers store the changed row first, so that whoever is called finds
// the new state.
void CButton::newEventZuordnung()
{
    if (zuordnung)
        zuordnung();
}

// Draws a dashed vertical line: y runs 0, 4, 8 up to 20, six dashes of height 2, the last ending
// at the picture's height of 22.
PictureRef CButton::GetSeperator()
{
    auto picture = std::make_shared<Picture>(1, kSeparatorHeight);
    picture->setTransparent(1);
    Graphics& g = picture->graphics();
    g.setForeColor(QColor(kSeparatorGrey, kSeparatorGrey, kSeparatorGrey));
    for (int y = 0; y <= 20; y += 4)
        g.drawRect(0, y, 1, 2);
    return picture;
}

// Answers a changed copy. Writing through scanLine detaches the image, so the shared picture stays
// as it was even when no conversion was needed.
QImage CButton::look(const QImage& picture, bool lighter, bool darker)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (lighter) {
        // White drawn through a mask of grey 150: what shows is (255 - 150) / 255 of it.
        const int cover = 255 - kInactiveGrey;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                // Black 0 becomes 105, 200 becomes 222 (55 * 105 / 255 is 22 in whole numbers),
                // and white stays white.
                const auto wash = [cover](int c) { return clampChannel(c + (255 - c) * cover / 255); };
                line[x] = qRgba(wash(qRed(p)), wash(qGreen(p)), wash(qBlue(p)), qAlpha(p));
            }
        }
    }
    if (darker) {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                // Pure white is left alone, so a white ground does not turn grey under a pressed
                // button. Other pixels lose less blue than red and green: 100, 100, 100 becomes
                // 40, 40, 60.
                if (qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255)
                    continue;
                // Dark pixels stop at black instead of wrapping round to light ones.
                line[x] = qRgba(clampChannel(qRed(p) - 60), clampChannel(qGreen(p) - 60),
                                clampChannel(qBlue(p) - 40), qAlpha(p));
            }
        }
    }
    return image;
}

// Takes the command from the row by the button's slot, so a call after the row has changed brings
// the button up to date.
void CButton::open()
{
    try {
        setDisabledHelp(QString());
        Mzuordnung(CommandButtonRow::current().commandAt(slot));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.Open"));
    }
}

// Builds the picture anew at each drawing from the unchanged original, so wash and darkening never
// add up.
void CButton::paint(Graphics& g)
{
    try {
        if (id() == CommandButtonRow::kEmpty)
            return;
        // The row's layout decides what the window's right edge cuts off; a cut-off button
        // draws nothing and keeps its tooltip back, the overflow button offers it.
        if (!vis()) {
            // "-" is the mark of a cut-off button, recognised again below when it comes back into
            // view.
            setDisabledHelp(QStringLiteral("-"));
            return;
        }
        // Removes only that mark; any other help text for the disabled state is kept.
        if (disabledHelp() == QStringLiteral("-"))
            setDisabledHelp(QString());
        if (!isVisible() || !EIconID1)
            return;

        // The pressed look also needs md, which MbuttMousedown and mouseDrag set.
        const bool lighter = !nofunction && !EEnabled();
        const bool darker = !nofunction && md && !NOmd;
        Picture work(look(EIconID1->pixels(), lighter, darker));
        // look() answers bare pixels, so the transparency has to be carried over to the copy.
        if (EIconID1->transparent())
            work.setTransparent(EIconID1->transparent());
        if (Emask)
            work.mask().graphics().drawPicture(*Emask, 0, 0);

        // Drawn after the wash, which therefore does not touch the text; a disabled button gets
        // its grey from the colour chosen here.
        if (!suppresscaption && !caption.isEmpty()) {
            Graphics& pg = work.graphics();
            pg.setTextFont(Masse::EsystemFont);
            pg.setTextSize(Masse::esystemfontsizeS);
            pg.setForeColor(EEnabled() ? QColor(Qt::black) : QColor(kCaptionGrey, kCaptionGrey, kCaptionGrey));
            const int textWidth = pg.stringWidth(caption);
            // Centred in the width less 17, then moved 3 to the right: at a width of 57 a text 20
            // wide starts at 3 + 20 / 2 = 13.
            pg.drawString(caption, 3 + (mywidth() - 17 - textWidth) / 2, kCaptionBaseline);
        }
        // Centred in the button: a picture 24 wide in a button of 32 starts at 4.
        g.drawPicture(work, (width() - work.width()) / 2, (height() - work.height()) / 2);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.Paint"));
    }
}

// One pixel right of and below the button's lower left corner, in screen coordinates, for the menu
// of a held press.
QPoint CButton::menuCorner() const
{
    const QPoint corner = mapToGlobal(QPoint(0, height()));
    return {corner.x() + 1, corner.y() + 1};
}

// The edges count as outside: at a width of 32, x from 1 to 31 is inside. Decides the pressed look
// and whether a release runs the command.
bool CButton::inside(int x, int y) const
{
    return x > 0 && x < width() && y > 0 && y < height();
}

// Does nothing on buttons without a timer, so callers need not ask for the kind of button.
void CButton::stopHistoryTimer()
{
    if (BTimer)
        BTimer->setMode(Timer::ModeOff);
}

// MouseDown is given only a position, so the kind of click is noted before the base class handles
// the event. On macOS Qt reports the Control key as MetaModifier, which makes a Control-click a
// contextual one.
void CButton::mousePressEvent(QMouseEvent* event)
{
    m_contextual = event->button() == Qt::RightButton
        || (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::MetaModifier));
    TTcanvas2::mousePressEvent(event);
}

// The order of the checks matters: the context menu comes before those for visibility and state,
// and dragging before the one for EEnabled, so an empty slot can still be filled and a disabled
// button moved or removed.
bool CButton::MouseDown(int X, int Y)
{
    // The press that closes the button's own history menu only closes it.
    if (MenuShowing::active(this))
        return false;
    try {
        NOmouseUp = false;
        // Cleared for each press; if it is set by the time of the release, mouseUp runs no
        // command.
        setTimeMenuBlock(false);
        Masse::currwin = win();

        if (id() == CommandButtonRow::kEmpty || m_contextual) {
            MSymbolcontextmenu(X, Y);
            // The menu has dealt with this press, so the release that follows must not run the
            // command.
            NOmouseUp = true;
            return true;
        }
        if (!vis())
            return false;
        if (KeyTracker::current().commandKey()) {
            startDrag();
            return true;
        }
        if (!EEnabled())
            return false;

        // Runs once, after the hold period. A shorter press is stopped by mouseUp and counts as a
        // click, and leaving the button stops it too.
        if (EBart == kHoldHistory && globalrunning::EBq == 0) {
            BTimer = std::make_unique<ButtonTimer>();
            const QPoint at = menuCorner();
            BTimer->hold(this, at.x(), at.y());
            BTimer->setPeriod(ButtonTimer::kHoldPeriod);
            BTimer->setMode(Timer::ModeSingle);
        } else if (EBart == kHoldScripts) {
            // Runs to its end whatever the mouse does next.
            BTimerF = BTimerFS::startFor(this);
        }

        switch (Btype) {
        case kPlain:
        case kHistory:
            // Only marks the button; the command waits for mouseUp, so the user can still move off
            // the button to call it off.
            MbuttMousedown();
            return true;
        case kSaveText:
            // Takes the press without darkening; the text is saved in mouseUp.
            return true;
        case kFileCommandMenu:
            MMoreMenu();
            return true;
        case kMetaDataMenu:
            MMetaMenu();
            return true;
        case kItemChooser:
            MbuttMousedown();
            XXArraymenu();
            return true;
        case kJpegMenu:
            MJPEGMenu();
            return true;
        default:
            // Tested by id, after Btype has matched no case. Buttons with kNoReaction, such as the
            // separator, get past this and refuse the press.
            if (id() == kShellScripts) {
                MbuttMousedown();
                Shellmenu();
                return true;
            }
            return false;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.MouseDown"));
        return false;
    }
}

// The look follows the pointer: it is released outside and pressed again on return. A button with
// the file command menu keeps its look.
void CButton::mouseDrag(int x, int y)
{
    try {
        if (Btype == kFileCommandMenu)
            return;
        md = inside(x, y);
        redraw();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.MouseDrag"));
    }
}

// Completes a click. Buttons whose menu opened on the press only lose their pressed look here.
void CButton::mouseUp(int x, int y)
{
    try {
        if (!vis() || NOmouseUp)
            return;
        // Before anything else, so that a short click does not open the history menu afterwards.
        stopHistoryTimer();
        md = false;
        redraw();
        // A release outside calls the command off; timeMenuBlock does the same for one inside.
        if (!inside(x, y) || timeMenuBlock())
            return;
        if (Btype == kPlain || Btype == kHistory)
            InspectorShell::current().MFileCommand(ECommand(), Ecommandi(), FolderItem());
        else if (Btype == kSaveText)
            CommandsShell::current().textEditorCommand(CommandsShell::EditorCommand::Save);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.MouseUp"));
    }
}

void CButton::MouseEnter()
{
    if (vis() && id() != CommandButtonRow::kEmpty && EEnabled())
        redraw();
}

// Does not ask for EEnabled, so the timer is stopped even if the button was disabled during the
// press.
void CButton::MouseExit()
{
    if (vis() && id() != CommandButtonRow::kEmpty) {
        stopHistoryTimer();
        redraw();
    }
}

// Carries the command id, not the slot, as decimal text. The button under the drop does the
// rearranging, so the result of exec is not needed here.
void CButton::startDrag()
{
    auto* data = new QMimeData;
    data->setData(QLatin1String(kDragType), QByteArray::number(id()));
    auto* drag = new QDrag(this);
    // From here on the drag owns the data, and Qt deletes the drag itself.
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
}

// Takes only drags of the button row's own type; anything else is left to other receivers.
void CButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kDragType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CButton::dropEvent(QDropEvent* event)
{
    try {
        if (!event->mimeData()->hasFormat(QLatin1String(kDragType))) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        bool ok = false;
        const int dragged = event->mimeData()->data(QLatin1String(kDragType)).toInt(&ok);
        // Text that is no number, ids of 0 or less and a drop of a command on itself change
        // nothing.
        if (!ok || dragged <= 0 || dragged == id())
            return;
        // 0 is the left half and 1 the right: at a width of 32, x 15.5 gives 0 and 16 gives 1.
        const int side = event->position().x() < width() / 2.0 ? 0 : 1;
        MReorder(slot, dragged, side);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.DropObject"));
    }
}

// Common end of drops, additions and removals. The change is made on a copy of the row, so a
// refused one leaves the stored row as it was.
void CButton::MReorder(int toSlot, int type, int side)
{
    try {
        CommandButtonRow& row = CommandButtonRow::current();
        TembrySymbols::Row ids = row.ESymbolArray();
        const int last = TembrySymbols::reorder(ids, toSlot, type, side);
        // Values below -1 mean refusal; -1 itself is accepted and stored.
        if (last < -1) {
            SystemBeep::current().beep();
            return;
        }
        // Row and last item are both stored before the callback runs, so it does not meet one
        // without the other.
        row.setESymbolArray(ids);
        Masse::ESymbolLastitem = last;
        newEventZuordnung();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.MReorder"));
    }
}

void CButton::Mdeleteall()
{
    try {
        // Only the second button, "Stop", ends it here; any other answer removes the symbols.
        if (MacErrors::Mdialog2(QStringLiteral("Do you really want to remove all symbols?"), QStringLiteral("OK"),
                                QStringLiteral("Stop"), QString()) == 2)
            return;
        TembrySymbols().SymbolsDeleteAll(win());
        newEventZuordnung();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.Mdeleteall"));
    }
}

void CButton::Musestandard()
{
    try {
        // As in Mdeleteall, 2 is "Stop".
        if (MacErrors::Mdialog2(QStringLiteral("Do you want to use the standard symbols?"), QStringLiteral("OK"),
                                QStringLiteral("Stop"), QString()) == 2)
            return;
        TembrySymbols().SymbolsToStandard(win());
        newEventZuordnung();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.Musestandard"));
    }
}

// Builds the menu anew for each click, shows it and acts on the chosen entry's tag: zero or more
// is a command id to add, -1 to -3 are the row's own actions, and -999 marks a dividing line that
// matches no branch.
void CButton::MSymbolcontextmenu(int x, int y)
{
    try {
        ss = std::make_unique<HCMenu>();
        ss->setFontSize(Masse::Emenufontsize);
        // Answers the entry as it stands in the menu, because the local pointer has been moved
        // away and is empty by then.
        auto add = [](HCMenu& into, const QString& text, int tag, int icon = 0) -> ConItem& {
            auto item = std::make_unique<ConItem>(text);
            item->setUserData(tag);
            item->setIconID(icon);
            into.append(std::move(item));
            return *into.Items().back();
        };

        auto added = std::make_unique<HCMenu>();
        added->setFontSize(Masse::Emenufontsize);
        HCMenu& offered = *added;
        add(offered, QStringLiteral("Choose item"), 33, 457);
        add(offered, QStringLiteral("Previous Item"), 31, 455);
        add(offered, QStringLiteral("Next Item"), 32, 456);
        // The history commands are offered only where win() is 1.
        if (win() == 1) {
            add(offered, QStringLiteral("History back"), 35, 350);
            add(offered, QStringLiteral("History forward"), 1, 351);
        }
        add(offered, QStringLiteral("-"), -999);
        add(offered, QStringLiteral("Edit..."), 3, 390);
        add(offered, QStringLiteral("-"), -999);
        add(offered, QStringLiteral("Open "), 5, 354);
        add(offered, QStringLiteral("Show in Finder"), 9, 358);
        add(offered, QStringLiteral("Create Preview"), 12, 360);
        add(offered, QStringLiteral("-"), -999);
        add(offered, QStringLiteral("Lossless JPEG Transformation"), 41, 469);
        add(offered, QStringLiteral("Rotate 90º Clockwise"), 42, 470);
        add(offered, QStringLiteral("Rotate 90º Counterclockwise"), 43, 471);
        add(offered, QStringLiteral("Rotate 180º"), 44, 472);
        add(offered, QStringLiteral("Meta Data"), 28, 428);
        add(offered, QStringLiteral("Use Standard"), 29, 427);
        add(offered, QStringLiteral("-"), -999);
        add(offered, QStringLiteral("Save Text"), 8, 357);
        add(offered, QStringLiteral("Start Presentation"), 40, 422);
        add(offered, QStringLiteral("Print Document"), 23, 384);
        add(offered, QStringLiteral("-"), -999);
        add(offered, QStringLiteral("Move to Trash"), 7, 356);
        add(offered, QStringLiteral("Shell Scripts"), 45, 482);
        add(offered, QStringLiteral("Separator"), 34, 458);
        add(offered, QStringLiteral("-"), -999);
        add(offered, QString(QChar(8)) + QStringLiteral("Help"), kHelpTag);

        // An empty slot has nothing to remove.
        add(*ss, QStringLiteral("Remove item"), -1).setEnabled(id() != CommandButtonRow::kEmpty);
        ConItem& addItem = add(*ss, QStringLiteral("Add item..."), -1);
        addItem.setHierarchical(true);
        // Taken before the move below, which hands the submenu to its entry; ss1 only refers to it
        // and is valid as long as ss keeps that menu.
        ss1 = added.get();
        addItem.setHierMenu(std::move(added));
        add(*ss, QStringLiteral("-"), -999);
        add(*ss, QStringLiteral("Remove all toolbar items"), -2);
        add(*ss, QStringLiteral("Use default toolbar set"), -3);

        // The side is taken from where the click was, before the menu moves the mouse.
        const int side = x < width() / 2 ? 0 : 1;
        const QPoint at = mapToGlobal(QPoint(x, y));
        HCMenu* chosen = ss->Open(at.x(), at.y());
        // The choice may lie in the submenu, so the index is read from the menu that Open answers,
        // not from ss. No menu or an index out of range changes nothing.
        if (!chosen || chosen->SelectedItem() < 0 || std::size_t(chosen->SelectedItem()) >= chosen->Items().size())
            return;
        const ConItem& item = *chosen->Items()[std::size_t(chosen->SelectedItem())];
        const int tag = item.UserData().isValid() ? item.UserData().toInt() : 0;
        // Tested before the ranges below, so the help entry is not taken for a command id.
        if (tag == kHelpTag) {
            Help::MSHowHelp(QStringLiteral("37"));
        } else if (tag == -1) {
            // kRemove stands in place of a slot, and the command to take out is named by its id.
            MReorder(TembrySymbols::kRemove, id(), 0);
        } else if (tag == -2) {
            Mdeleteall();
        } else if (tag == -3) {
            Musestandard();
        } else if (tag >= 0) {
            // The clicked half decides the side: with a width of 32, a click at x 10 passes 0 and
            // one at x 20 passes 1, as a drop there would.
            MReorder(slot, tag, side);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.MSymbolcontextmenu"));
    }
}
