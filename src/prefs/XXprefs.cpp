/*
 * Builds the preferences window, keeps its page list and page panel in step, and stores what has
 * to outlive it. The constructor creates the controls, lets one builder per page fill the shared
 * binding table, binds that table, fills the list and connects the signals last. Choosing a row
 * runs ListBox1_Change, which turns the page number in the row's second column into the panel's
 * index and remembers it in Masse::Eprefstab. showPrefs reuses the existing window or makes one,
 * and returns to that page through setpanel. An accepted close runs Close, which saves position,
 * raw types and page.
 */
#include "prefs/XXprefs.h"

#include "controls/Buttonclass.h"
#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/Listbox.h"
#include "foundation/Exc.h"
#include "foundation/Types.h"
#include "foundation/globalrunning.h"
#include "desktop/ControlFonts.h"
#include "prefs/PrefsBinder.h"
#include "prefs/PrefsServices.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/DialogStanding.h"
#include "windows/KeyConverter.h"
#include "windows/TBMacWindows.h"
#include "windows/WINtitle.h"
#include "windows/WinAbdecker.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPointer>
#include <QStackedWidget>

#include <algorithm>
#include <array>
#include <exception>

namespace {

// The page panel's origin in the window; a page's controls are laid out in window coordinates
// and placed on the page less this.
constexpr QPoint kPanelOrigin(153, -3);

// One row of the list. A page number of 0 or more is written as text into the list's second
// column, where ListBox1_Change and setpanel read it back.
struct PageRow {
    const char* caption;
    int page;   // -1: a group row
};

// The page list, top to bottom. Pages 2 and 5 have no row and are never shown.
constexpr std::array<PageRow, 22> kPageRows{{
    {"Behavior", -1},
    {"Get Selection", 15},
    {"Enabler", 10},
    {"Zooming", 0},
    {"Quick Preview", 17},
    {"Appearance", -1},
    {"Main Window", 1},
    {"Information", 3},
    {"Image processing", -1},
    {"JPEG", 4},
    {"Previews", -1},
    {"Storage 1", 7},
    {"Storage 2", 11},
    {"Text", 8},
    {"Raw Text", 12},
    {"Ascii", 13},
    {"Hex", 14},
    {"Functions", -1},
    {"IPTC", 16},
    {"Dialogs", 6},
    {"Miscellaneous", -1},
    {"Startup", 9},
}};

// The row chosen when a page has none: "Get Selection".
constexpr int kFallbackRow = 1;

using PageBuilder = void (*)(PrefsPageContext&);
// The position in this array is the page number: buildPages adds the pages in this order, so entry
// 15 becomes panel index 15. Pages 2 and 5 keep their places although no row leads to them; taking
// one out would shift the pages after it.
constexpr std::array<PageBuilder, XXprefs::kPageCount> kPageBuilders{
    PrefsPages::page0,  PrefsPages::page1,  PrefsPages::page2,  PrefsPages::page3,  PrefsPages::page4,
    PrefsPages::page5,  PrefsPages::page6,  PrefsPages::page7,  PrefsPages::page8,  PrefsPages::page9,
    PrefsPages::page10, PrefsPages::page11, PrefsPages::page12, PrefsPages::page13, PrefsPages::page14,
    PrefsPages::page15, PrefsPages::page16, PrefsPages::page17,
};

// The QPointer turns null by itself when the window is destroyed, which is how instance() knows
// that it has to build a new one.
QPointer<XXprefs>& theWindow()
{
    static QPointer<XXprefs> window;
    return window;
}

// Answers four entries in any case, null where a button is missing, so that the index in the list
// stays the activator mode: entry 2 is "RB(2)" or null.
QList<QAbstractButton*> activatorButtons(QWidget* root)
{
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        if (auto button = root->findChild<QAbstractButton*>(QStringLiteral("RB(%1)").arg(i)))
            buttons.append(button);
        else
            buttons.append(nullptr);
    }
    return buttons;
}

// Exclusive radio buttons refuse to be turned off one by one; the mode turns them all off.
void setRadio(QAbstractButton* button, bool on)
{
    if (!button)
        return;
    const bool exclusive = button->autoExclusive();
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    // Both kinds of exclusivity are lifted before setChecked and put back after it. While they are
    // off, checking a button does not clear its neighbours, so Mdocktype turns all four off before
    // it turns one on.
    button->setAutoExclusive(false);
    if (group)
        group->setExclusive(false);
    button->setChecked(on);
    if (group)
        group->setExclusive(groupExclusive);
    button->setAutoExclusive(exclusive);
}

} // namespace

// A dialog, so the window manager keeps it above the floating main window it stands on.
XXprefs::XXprefs(PrefsServices* services)
    : StandardWin(nullptr, Qt::Dialog)
{
    DialogStanding::standAboveMainWindow(this);
    // Settled before buildPages, because each page's context copies m_services.
    if (!services) {
        m_ownServices = std::make_unique<PrefsServices>();
        services = m_ownServices.get();
    }
    m_services = services;
    setObjectName(QStringLiteral("XXprefs"));
    // Laid out on a larger area; what lies beyond the window's size stays out of sight.
    resize(656, 517);

    ListBox1 = new Listbox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(7, 11, 142, 292);
    ListBox1->setColumnCount(2);

    TabPanel1 = new QStackedWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setGeometry(kPanelOrigin.x(), kPanelOrigin.y(), 356, 327);

    PushButton1 = new Buttonclass(this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setText(QStringLiteral("OK"));
    PushButton1->setGeometry(432, 315, 60, 19);

    titlecanvas = new WINtitle(this);
    titlecanvas->setObjectName(QStringLiteral("titlecanvas"));
    titlecanvas->setGeometry(75, -3, 55, 40);
    titlecanvas->HasFloat = true;

    buildPages();
    buildInterfaceOptions();

    Abdecker = new WinAbdecker(this);
    Abdecker->setObjectName(QStringLiteral("Abdecker"));
    Abdecker->setGeometry(0, 0, 656, 517);

    // Binds after buildPages and buildInterfaceOptions, when the table is complete and the
    // controls it names exist.
    m_boundRows = PrefsBinder::open(this, m_table, &startblocker);
    ListBox1_Open();

    // Connected after the list is filled, so a selection change during the filling cannot reach
    // ListBox1_Change and overwrite the remembered page.
    connect(&ListBox1->model(), &ListboxModel::selectionChanged, this, [this] { ListBox1_Change(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

XXprefs::~XXprefs()
{
    // The controls go while the services their side effects reach are still there.
    disconnect(&ListBox1->model(), nullptr, this, nullptr);
    // Left to the QWidget base, the children would go after this class's members, m_ownServices
    // and m_table among them. Deleting the direct children is enough, since each takes its own
    // children along.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// The pages share one table, one startblocker and one services object; just the page widget
// differs from context to context. A page has no parent while its builder runs; addWidget then
// hands it to the panel, at index n.
void XXprefs::buildPages()
{
    for (int n = 0; n < kPageCount; ++n) {
        auto* panelPage = new QWidget();
        panelPage->setObjectName(QStringLiteral("page%1").arg(n));
        PrefsPageContext context;
        context.page = panelPage;
        context.startblocker = &startblocker;
        context.services = m_services;
        context.table = &m_table;
        context.docktype = [this](int mode) { Mdocktype(mode); };
        kPageBuilders[std::size_t(n)](context);
        TabPanel1->addWidget(panelPage);
    }
}

// The header style and smooth resizing: laid out below the window's shown area.
void XXprefs::buildInterfaceOptions()
{
    GroupBox20 = new GroupBoxClass(this);
    GroupBox20->setObjectName(QStringLiteral("GroupBox20"));
    GroupBox20->setTitle(QStringLiteral("Interface"));
    GroupBox20->setGeometry(299, 425, 336, 66);
    // Hides smoothresize along with the box, its parent. CheckBox1 is a child of the window and
    // stays out of sight through its position alone: its y of 440 lies below the shown height of
    // 344.
    GroupBox20->hide();

    CheckBox1 = new CheckBoxClass(this);
    // The object name and the table row pushed below are made from the same Stored key; change one
    // and the other has to follow.
    CheckBox1->setObjectName(PrefsBinder::controlName(ZelmoGlobals::Stored::XXusedarkHeaders));
    CheckBox1->setText(QStringLiteral("Use dark headers"));
    CheckBox1->setGeometry(306, 440, 122, 22);
    ControlFonts::setTextFont(CheckBox1, QStringLiteral("Geneva"));
    ControlFonts::setTextSize(CheckBox1, 9);

    smoothresize = new QCheckBox(GroupBox20);
    smoothresize->setObjectName(PrefsBinder::controlName(Masse::Stored::EuseSmoothResize));
    smoothresize->setText(QStringLiteral("Smooth resize"));
    // Window coordinates less the box's origin: (306, 463) becomes (7, 38) inside GroupBox20.
    smoothresize->setGeometry(306 - 299, 463 - 425, 211, 20);

    m_table.push_back(PrefsBinder::row(ZelmoGlobals::Stored::XXusedarkHeaders));
    // Windows already open keep their resize behaviour until they open again.
    m_table.push_back(PrefsBinder::row(Masse::Stored::EuseSmoothResize));
}

// Makes the window but neither opens nor shows it. Since closing deletes it, a caller should ask
// again after a close and not keep the pointer.
XXprefs* XXprefs::instance()
{
    QPointer<XXprefs>& window = theWindow();
    if (!window) {
        window = new XXprefs();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

XXprefs* XXprefs::existing()
{
    return theWindow();
}

void XXprefs::showPrefs()
{
    try {
        XXprefs* window = instance();
        // Opened before it shows, so it is floating when it appears.
        window->openWindow();
        window->show();
        window->raise();
        window->activateWindow();
        // A negative Eprefstab leaves the list and the panel as they are.
        if (Masse::Eprefstab >= 0)
            window->setpanel(Masse::Eprefstab);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MShowPrefs"));
    }
}

void XXprefs::followWindowReset()
{
    // The flag drops to 0 as soon as closing begins, while the window object can still exist, so
    // the flag and the pointer are both tested.
    if (WPrefsopen != 1)
        return;
    if (XXprefs* window = existing())
        WindowParking::moveWindow(window, Masse::ew6x, Masse::ew6y);
}

void XXprefs::open()
{
    // The stored place goes to MWpos in locals, and whatever they hold afterwards becomes the
    // stored place.
    int left = Masse::ew6x;
    int top = Masse::ew6y;
    WindowModul::MWpos(this, left, top, true);
    Masse::ew6x = left;
    Masse::ew6y = top;
    setWindowTitle(Masse::EmyName + QStringLiteral(" ") + QStringLiteral("Preferences"));
    TBMacWindows::MsetWindowFloating(this, true);
    Mopen();
}

void XXprefs::Mopen()
{
    // Cuts the 656 by 517 layout down to the shown 505 by 344; the controls from y 425 downwards
    // fall outside.
    setFixedSize(kWidth, kHeight);
    Abdecker->setGeometry(0, 0, kWidth, kHeight);
    WPrefsopen = 1;
    // The activator's transparency needs the translucent appearance; the window's own
    // transparency slider stays whatever the appearance.
    if (!Masse::Eaqua) {
        // Nothing here shows the slider again, so a change of Eaqua takes effect when the window
        // is next built.
        if (auto slider = findChild<QWidget*>(QStringLiteral("Slider3")))
            slider->hide();
    }
    KeyConverter::InitKeys();
}

void XXprefs::ListBox1_Open()
{
    try {
        ControlFonts::setTextFont(ListBox1, Masse::EsystemFont);
        ControlFonts::setTextSize(ListBox1, Masse::Esystemfontsize);
        // The second column has no width: it carries the page number out of sight. "JPEG" is
        // stored as an indented caption with "4" beside it, while a group row leaves that cell
        // empty.
        ListBox1->setColumnWidths(QStringLiteral("100%,0"));
        ListBox1->DeleteAllRows();
        ListboxModel& rows = ListBox1->model();
        for (const PageRow& row : kPageRows) {
            const QString caption = QString::fromLatin1(row.caption);
            if (row.page < 0) {
                rows.AddRow(caption);
                rows.setCellBold(rows.LastIndex(), 0, true);
            } else {
                rows.AddRow(QStringLiteral("   ") + caption);
                rows.setCell(rows.LastIndex(), 1, QString::number(row.page));
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXprefs.ListBox1.Open"));
    }
}

void XXprefs::ListBox1_Change()
{
    try {
        const int row = ListBox1->ListIndex();
        if (row < 0)
            return;
        // A group row stays highlighted over the page shown.
        const QString page = ListBox1->Cell(row, 1);
        if (page.isEmpty())
            return;
        // The number is used directly as the panel's index: "Hex" is list row 16 but holds "14",
        // so page 14 comes up.
        TabPanel1->setCurrentIndex(page.toInt());
        Masse::Eprefstab = page.toInt();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXprefs.ListBox1.Change"));
    }
}

// Looks the page up by the hidden number, not by row. Page 6 is found in row 19, "Dialogs"; page 2
// is found nowhere, so row 1 is chosen, which leads to page 15.
void XXprefs::setpanel(int page)
{
    for (int row = 0; row < ListBox1->ListCount(); ++row) {
        const QString number = ListBox1->Cell(row, 1);
        // Group rows have to be skipped: an empty text converts to 0, so a request for page 0
        // would otherwise stop at row 0, the "Behavior" heading.
        if (number.isEmpty())
            continue;
        if (number.toInt() == page) {
            selectRow(row);
            return;
        }
    }
    selectRow(kFallbackRow);
}

// The chosen row is scrolled into sight: the list is taller than its box.
void XXprefs::selectRow(int row)
{
    ListBox1->setListIndex(row);
    const int top = ListBox1->ScrollPosition();
    // At least one row is assumed, so that the sum below stays meaningful for a box without a full
    // row. With top 0 and 15 visible rows, choosing row 19 scrolls to 5, which shows rows 5 to 19.
    const int rows = std::max(1, ListBox1->visibleRowCount());
    if (row < top)
        ListBox1->setScrollPosition(row);
    else if (row >= top + rows)
        ListBox1->setScrollPosition(row - rows + 1);
}

void XXprefs::Mdocktype(int mode)
{
    // Stored first, so the services called below already find the new mode.
    Masse::Edocktype = mode;
    const QList<QAbstractButton*> buttons = activatorButtons(this);
    for (QAbstractButton* button : buttons)
        setRadio(button, false);
    m_services->makeProcessVisible();
    // A mode outside 0 to 3 is still stored and laid out, but leaves all four buttons off.
    if (mode >= 0 && mode < buttons.size())
        setRadio(buttons[mode], true);
    m_services->layoutMainWindow();
}

int XXprefs::shownPage() const
{
    return TabPanel1->currentIndex();
}

// Null when n is outside the panel's range, as QStackedWidget::widget answers it.
QWidget* XXprefs::page(int n) const
{
    return TabPanel1->widget(n);
}

// Writes the same two values that open() and followWindowReset read, so the next window appears
// where this one stood.
void XXprefs::storePosition()
{
    Masse::ew6x = WindowParking::windowLeft(this);
    Masse::ew6y = WindowParking::windowTop(this);
}

void XXprefs::PushButton1_Action()
{
    try {
        WPrefsopen = 0;
        storePosition();
        // Leads to closeEvent and, once accepted, to Close, which does the remaining saving. A
        // close that does not come from this button goes there directly.
        close();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXprefs.PushButton1.Action"));
    }
}

void XXprefs::closeEvent(QCloseEvent* event)
{
    // The base class decides first and may refuse the close; nothing is saved by Close in that
    // case. The controls still exist here, because Qt deletes the window after this handler, and
    // Close needs them to read page 12.
    StandardWin::closeEvent(event);
    if (event->isAccepted())
        Close();
}

void XXprefs::Close()
{
    try {
        WPrefsopen = 0;
        storePosition();
        globalrunning::gOpenDialog = false;
        // Built whole before it replaces the list, so a failure leaves the list as it was.
        const QString rawTypes = PrefsPages::rawTypesFromTable(page(12));
        Types::ErawTypes = rawTypes;
        // Comes after the raw types, so a failure there also leaves the remembered page at what
        // ListBox1_Change last stored.
        Masse::Eprefstab = shownPage();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXprefs.Close"));
    }
}

void XXprefs::mouseReleaseEvent(QMouseEvent* event)
{
    // Reached by a release on the bare window or one that a child ignored. The field that had the
    // focus then gets its focus-out event, as if the user had left it.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    StandardWin::mouseReleaseEvent(event);
}
