/*
 * Runs a floating window that is filled by one three-column list and keeps its frame and open flag
 * in integers reached through pointers. The constructor builds the list with its paint and mouse
 * hooks; open() then checks the stored position and size, fits the list and calls opened() for the
 * subclass. Closing writes the frame back through the same pointers, so the integers must outlive
 * the window. showHistoryRow() goes from the selected row to a history entry, and from there to
 * the file manager or the shared item set.
 */
#include "inspector/NavigationListWindow.h"

#include "controls/Listbox.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt2.h"
#include "foundation/Exc.h"
#include "inspector/History.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "desktop/FileIcons.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "settings/StringKonstanten.h"
#include "windows/WindowModul.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QPainter>
#include <QPalette>

#include <exception>

namespace {

constexpr int kNavigationRowHeight = 16;

}

NavigationListWindow::NavigationListWindow(const QString& title, const QSize& layoutSize, const QSize& maxSize,
                                           Settings settings)
    : StandardWin(nullptr, Qt::Tool)
    , m_history(&History::current())
    , m_settings(settings)
{
    setWindowTitle(title);
    setObjectName(title);
    setMinimumSize(kMinSize, kMinSize);
    setMaximumSize(maxSize);
    resize(layoutSize);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(242, 242, 242));
    setPalette(colours);
    setAutoFillBackground(true);

    // A closed window takes the transparency when it opens again.
    SettingsModel::follow(this, {&Masse::Stored::ETranslist}, [this] {
        if (*m_settings.open == 1)
            WindowModul::setTransparency(this, Masse::ETranslist);
    });

    m_bbb = new Listbox(this);
    m_bbb->setObjectName(QStringLiteral("bbb"));
    m_bbb->setGeometry(0, 0, width(), height());
    m_bbb->setDefaultRowHeight(kNavigationRowHeight);
    // Column 0 shows icon and text; column 2 holds the history index as text, which
    // showHistoryRow() reads back.
    m_bbb->setColumnCount(3);
    QFont font = m_bbb->font();
    font.setPointSize(Masse::Esystemfontsize);
    m_bbb->setFont(font);
    m_bbb->setFocusPolicy(Qt::StrongFocus);
    // The list's focus changes reach eventFilter() this way; without it m_Efocus would stay false
    // and showHistoryRow() would do nothing but repaint.
    m_bbb->installEventFilter(this);
    // White rows under the text; the icon of column 0 stands before its text.
    m_bbb->CellBackgroundPaint = [](QPainter& g, int, int, const QRect& cell) {
        g.fillRect(cell, Qt::white);
        return false;
    };
    m_bbb->CellTextPaint = [this](QPainter& g, int row, int column, int x, int y) {
        if (column != 0)
            return false;
        // A tag that holds no icon gives a null one, and the hook returns false before it has
        // drawn anything.
        const QIcon icon = m_bbb->RowTag(row).value<QIcon>();
        if (icon.isNull())
            return false;
        const int rowHeight = m_bbb->DefaultRowHeight();
        // Centred in the row: at a row height of 16 the 14-pixel icon starts (16 - 14) / 2 = 1
        // pixel down. The text then starts at x + 16, past the icon and a gap of 2.
        icon.paint(&g, QRect(x, (rowHeight - kIconSize) / 2, kIconSize, kIconSize));
        g.drawText(x + kIconSize + 2, y, m_bbb->Cell(row, 0));
        return true;
    };
    m_bbb->Mousedown = [this](int, int) {
        WindowModul::focusOnClick(this);
        return false;
    };
}

NavigationListWindow::~NavigationListWindow() = default;

QIcon NavigationListWindow::rowIcon(const FolderItem& item)
{
    // The empty icon makes the list's text hook return false for the row.
    if (item.isNil())
        return {};
    return FileIcons::iconFor(item.path());
}

void NavigationListWindow::bringUp()
{
    openWindow();
    show();
    raise();
}

void NavigationListWindow::preopen()
{
    ismetal = true;
}

void NavigationListWindow::open()
{
    try {
        HasFloat = true;
        // Local copies, so the stored position changes only after MWpos() has returned without an
        // exception.
        int left = *m_settings.left;
        int top = *m_settings.top;
        // No frame stored yet: the window would open in the screen's corner, under the main
        // window; it opens beside the main window at its first size instead.
        if (*m_settings.width == 0 && *m_settings.height == 0) {
            const QPoint beside = besideMainWindow();
            left = beside.x();
            top = beside.y();
        }
        WindowModul::MWpos(this, left, top, true);
        *m_settings.left = left;
        *m_settings.top = top;
        WindowModul::setTransparency(this, Masse::ETranslist);
        *m_settings.open = 1;
        // A refused size is replaced by 100 x 200 in the settings. Qt holds the window itself to
        // its minimum, so it becomes 128 wide, and Close() later stores the real width.
        if (!WindowModul::MWisWindowinMinMax(this, *m_settings.width, *m_settings.height)) {
            *m_settings.width = kFallbackWidth;
            *m_settings.height = kFallbackHeight;
            resize(kFallbackWidth, kFallbackHeight);
        }
        // Qt holds back the resize event of a hidden window until it is shown, so the list is
        // fitted here, before opened() sets up columns that depend on its width.
        m_bbb->setGeometry(0, 0, width(), height());
        opened();
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".Open"));
    }
}

QPoint NavigationListWindow::besideMainWindow()
{
    resize(kFallbackWidth, kFallbackHeight);
    QList<const QWidget*> others;
    // topLevelWidgets() also returns hidden windows and this one, so they are in the list as well.
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<const NavigationListWindow*>(w))
            others.append(w);
    }
    return WindowModul::MWbesideWindow(this, existingList(), others);
}

void NavigationListWindow::placeBesideMainWindow()
{
    try {
        // This call also resizes the window, so it must come before width() and height() are read
        // for the settings below.
        const QPoint beside = besideMainWindow();
        int left = beside.x();
        int top = beside.y();
        WindowModul::MWpos(this, left, top, true);
        *m_settings.left = left;
        *m_settings.top = top;
        *m_settings.width = width();
        *m_settings.height = height();
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".PlaceBeside"));
    }
}

bool NavigationListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bbb) {
        // The focus is only noted here; the base class still decides what happens to the event.
        if (event->type() == QEvent::FocusIn)
            m_Efocus = true;
        else if (event->type() == QEvent::FocusOut)
            m_Efocus = false;
    }
    return StandardWin::eventFilter(watched, event);
}

void NavigationListWindow::resizeEvent(QResizeEvent* event)
{
    StandardWin::resizeEvent(event);
    if (m_bbb)
        m_bbb->setGeometry(0, 0, width(), height());
    // Mresized() is subclass code, and an exception must not pass out of a Qt event handler.
    try {
        Mresized();
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".Resized"));
    }
}

void NavigationListWindow::closeEvent(QCloseEvent* event)
{
    // The base may refuse the close by ignoring the event; the window then stays open and its
    // settings stay untouched.
    StandardWin::closeEvent(event);
    if (event->isAccepted())
        Close();
}

void NavigationListWindow::Close()
{
    try {
        // A close while quitting keeps the flag, so the window opens again at the next start.
        if (StringKonstanten::Estartupfertig)
            *m_settings.open = 0;
        // The content area's corner, as open() restores it: the frame's corner would move the
        // window up by its title bar at every start. A parked window keeps its corner on screen.
        *m_settings.width = width();
        *m_settings.left = geometry().x();
        *m_settings.top = geometry().y();
        *m_settings.height = height();
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".Close"));
    }
}

void NavigationListWindow::showHistoryRow()
{
    try {
        m_bbb->viewport()->update();
        // Without keyboard focus or a selected row, the repaint above is all that happens.
        const int row = m_bbb->ListIndex();
        if (!m_Efocus || row < 0)
            return;
        bool ok = false;
        // An empty or non-numeric cell would convert to 0 and pass for the entry at index 0, so ok
        // has to be checked.
        const int index = m_bbb->Cell(row, 2).toInt(&ok);
        if (!ok)
            return;
        // m_history becomes null when the history is deleted; the nil item then ends the call at
        // the next test.
        const FolderItem entry = m_history ? m_history->MHistoryGetIndex(index) : FolderItem();
        if (entry.isNil() || !FolderitemExt2::FSExists(entry))
            return;
        // On macOS Qt reports the Command key as ControlModifier.
        if (WindowModul::modifiersNow().testFlag(Qt::ControlModifier)) {
            FolderitemExt::MAEfinderToFront();
            FolderitemExt::MAELaunchInFinder(entry);
            return;
        }
        XZelmoArray* set = ItemSet::shared().rules();
        if (!set)
            return;
        // Following stops before the entry goes into the set, so that a followed selection doesn't
        // take its place.
        ItemDisplay::stopSelectionFollowing();
        set->setF(entry);
        // The flags are, in order, preview button, play now, error message, info only, no metadata
        // and force reload.
        ItemDisplay::MShowItemmmmmmmmmmm(true, Masse::EAutoplay > 0, true, false, false, false);
    } catch (...) {
        Exc::MR(std::current_exception(), windowTitle() + QStringLiteral(".DoubleClick"));
    }
}
