// The main window's following of the front application's selection: the selection timer and
// the one-shot fetch, the set's group flag and stepping, the position counter and the header
// refresh.
#include "inspector/list.h"

#include "filesystem/SelectionMailbox.h"
#include "formats/ResultCodes.h"
#include "filesystem/TembryAEModul.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "inspector/CommandButton.h"
#include "inspector/ControlTimer.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/ItemSetBuild.h"
#include "inspector/TembryFarray.h"
#include "inspector/XXEnabler.h"
#include "inspector/XXWurst.h"
#include "inspector/XZelmoArray.h"
#include "desktop/FrontApplication.h"
#include "desktop/KeyTracker.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WindowShell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace {

// Movies play at once when auto-play is on or, while following is off, the space bar is held.
bool playNow()
{
    return Masse::EAutoplay == 1 || (!ZelmoGlobals::XXAutoScan && KeyTracker::current().isKeyDown(Qt::Key_Space));
}

// Marks the window's fetch as running. An enabler's answer is awaited with the event loop
// turning, so a tick may ask for a second fetch, or the window may close, meanwhile.
class FetchGuard {
public:
    FetchGuard(QObject* window, bool& flag) : m_window(window), m_flag(flag) { m_flag = true; }
    ~FetchGuard()
    {
        if (m_window)
            m_flag = false;
    }
    FetchGuard(const FetchGuard&) = delete;
    FetchGuard& operator=(const FetchGuard&) = delete;

    bool windowAlive() const { return !m_window.isNull(); }

private:
    QPointer<QObject> m_window;
    bool& m_flag;
};

// The file manager's selection in the order of its window, as texts the set is built from,
// with the order it wants; with nothing selected the folder its window shows. With no window
// the location is the desktop, or the home folder standing in for a missing Desktop folder:
// nothing selected there is no selection.
int fileManagerSelection(ItemSetBuild::Request& request)
{
    SelectionMailbox& mailbox = SelectionMailbox::shared();
    mailbox.markTaken();
    request.texts = mailbox.items();
    if (!request.texts.isEmpty()) {
        // Put in the window's order once the items are made, which for many is on a worker.
        request.sort = request.texts.size() >= 2;
        TembryAEModul::ASGetFinderSorting(request.sortKey, request.sortDirection);
        return 0;
    }
    QList<FolderItem> items;
    int code = TembryAEModul::AEGetFinderSelection(items, ZelmoGlobals::XXAutoScan);
    // The file manager's own word for "busy".
    if (code == -1)
        code = ResultCodes::kFileManagerTimeout;
    if (items.size() == 1 && code == 2 && !TembryAEModul::ASisFrontInsL())
        items.clear();
    request.items = items;
    return code;
}

}

void list::XXGetFinderSelection()
{
    if (m_fetching)
        return;
    try {
        if (!m_myXZelmoArr)
            return;
        // A job walks the items and yields meanwhile: the selection asked for comes after it.
        if (globalrunning::EjobRunning > 0) {
            if (m_XXgetfinderseltimer)
                m_XXgetfinderseltimer->setMode(Timer::ModeSingle);
            return;
        }
        const FetchGuard guard(this, m_fetching);
        ItemSetBuild::Request request;
        int code = 0;
        if (ZelmoGlobals::XXCurrCreator == FrontApplication::kFileManager) {
            code = fileManagerSelection(request);
        } else {
            code = XXEnabler::XXEGetSelectionWithEnabler(ZelmoGlobals::XXCurrCreator, ZelmoGlobals::XXcurrAppName,
                                                         request.items, ZelmoGlobals::XXAutoScan, m_followedPid);
        }
        if (!guard.windowAlive())
            return;
        const bool play = playNow();
        // A failed fetch may have gathered part of the selection: the set stays as it was,
        // and the display learns the code, so the name field can tell why.
        if (code < 0) {
            m_myXZelmoArr->attach();
            ItemDisplay::MShowItemmmmmmmmmmm(true, play, false, false, false, false, code);
            return;
        }
        // The set changes only when the items differ from it; compared, like the items made
        // and sorted, on a worker for a big selection.
        request.compare = true;
        request.group = m_myXZelmoArr->groupinfo();
        const QPointer<list> window(this);
        ItemSetBuild::start(*m_myXZelmoArr, std::move(request), [window, play, code](ItemSetBuild::Result& result) {
            if (!window || !window->m_myXZelmoArr)
                return;
            if (result.differs) {
                if (!result.items.isEmpty() && globalrunning::debugOutputOn())
                    globalrunning::ccc(result.items.first().Name());
                ItemSetBuild::takeInto(*window->m_myXZelmoArr, result);
            } else {
                // Picked again: what stands there now is what was picked.
                window->m_myXZelmoArr->model().takeIdentities(result.identities);
            }
            window->m_myXZelmoArr->attach();
            ItemDisplay::MShowItemmmmmmmmmmm(true, play, false, false, false, false, code);
        });
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.XXGetFinderSelection"));
    }
}

void list::XXUpdateSelection()
{
    try {
        if (!m_myXZelmoArr)
            return;
        m_myXZelmoArr->attach();
        ItemDisplay::MShowItemmmmmmmmmmm(true, playNow(), false, false, false, true, 0);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.XXUpdateSelection"));
    }
}

void list::XXNextItem(bool last, bool first, int direction)
{
    try {
        if (!m_myXZelmoArr)
            return;
        if (!m_myXZelmoArr->NextItem(last, first, direction)) {
            WindowShell::current().beep();
            return;
        }
        m_myXZelmoArr->attach();
        ItemDisplay::MShowItemmmmmmmmmmm(true, playNow(), false, false, false, false, 0);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.XXNextItem"));
    }
}

CommandButton* list::commandButton(int index) const
{
    if (index < 0 || index >= int(m_butt.size()))
        return nullptr;
    return dynamic_cast<CommandButton*>(m_butt[std::size_t(index)]);
}

void list::XXShowCounter()
{
    try {
        if (!m_myXZelmoArr)
            return;
        const int count = m_myXZelmoArr->count();
        const QString text = m_myXZelmoArr->groupinfo()
            ? QString::number(count)
            : QString::number(m_myXZelmoArr->curri() + 1) + QLatin1Char('/') + QString::number(count);

        CommandButton* counter = commandButton(m_XXcounterButtid);
        if (!counter || counter->id() != CommandButton::kChooseItem) {
            counter = nullptr;
            for (int i = 0; i < int(m_butt.size()); ++i) {
                CommandButton* b = commandButton(i);
                if (b && b->id() == CommandButton::kChooseItem) {
                    counter = b;
                    m_XXcounterButtid = i;
                    break;
                }
            }
        }
        if (!counter)
            return;
        counter->XXshowcount(text);
        counter->setEEnabled(count > 0);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.XXShowCounter"));
    }
}

int list::autoscanTimerPeriod() { return std::max(ZelmoGlobals::XXEAutoscanPeriod, kMinAutoscanPeriod); }

void list::XXsetAutoscanTimer(bool on)
{
    if (!m_XXautoscantimer)
        return;
    m_XXautoscantimer->setPeriod(autoscanTimerPeriod());
    m_XXautoscantimer->setMode(on ? Timer::ModeMultiple : Timer::ModeOff);
}

void list::XXsetAutoscanTimerPeriod()
{
    if (m_XXautoscantimer)
        m_XXautoscantimer->setPeriod(autoscanTimerPeriod());
}

void list::XXSwitchAutoScan()
{
    try {
        ZelmoGlobals::XXAutoScan = !ZelmoGlobals::XXAutoScan;
        if (m_wdragTopB1)
            m_wdragTopB1->setOn(ZelmoGlobals::XXAutoScan);
        XXsetAutoscanTimer(ZelmoGlobals::XXAutoScan);
        XXenableButtons(false);
        XXupdateHeader();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.XXSwitchAutoScan"));
    }
}

void list::XXStopAutoscan()
{
    try {
        if (ZelmoGlobals::XXAutoScan) {
            ZelmoGlobals::XXAutoScan = false;
            if (m_wdragTopB1)
                m_wdragTopB1->setOn(false);
            XXsetAutoscanTimer(false);
        }
        XXenableButtons(false);
        XXupdateHeader();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.XXStopAutoscan"));
    }
}

void list::XXsetGroupinfo()
{
    try {
        if (m_myXZelmoArr) {
            const bool group = m_myXZelmoArr->switchType();
            if (m_WdragTopB2)
                m_WdragTopB2->setOn(group);
        }
        XXUpdateSelection();
        XXupdateHeader();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.XXsetGroupinfo"));
    }
}

void list::XXgetTimedFinderselection()
{
    if (!ZelmoGlobals::XXAutoScan && m_XXgetfinderseltimer)
        m_XXgetfinderseltimer->setMode(Timer::ModeSingle);
}

void list::XXupdateHeader()
{
    for (QWidget* button : {static_cast<QWidget*>(m_wdragTopB1), static_cast<QWidget*>(m_WdragTopB2),
                            static_cast<QWidget*>(m_WdragTopB3), static_cast<QWidget*>(m_WdragTopB4), m_wdragTopPop}) {
        if (auto* header = qobject_cast<XXWurst*>(button))
            header->CheckState();
    }
}

void list::XXautoscantimer_Action()
{
    if (globalrunning::EdialogLock > 0)
        return;
    // A job yields to the timers while it walks the items: following waits until it ends.
    if (globalrunning::EjobRunning > 0)
        return;
    // A fetch replaces a pending request, or a set still being built: let that one be shown
    // first.
    if (ItemDisplay::requestPending() || ItemSetBuild::running())
        return;
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // The file manager tells its selection by message. A tick with no new one has nothing to
    // follow: the set, and what a drop put there since, stays, and no item is looked at.
    if (ZelmoGlobals::XXCurrCreator == FrontApplication::kFileManager && !SelectionMailbox::shared().hasNew())
        return;
    XXGetFinderSelection();
}

void list::XXgetfinderseltimer_Action()
{
    XXGetFinderSelection();
}

void list::frontApplicationSwitched()
{
    try {
        const FrontApplication& front = FrontApplication::current();
        const QString code = front.creatorCode();
        if (code.isEmpty() || code == FrontApplication::kUnknown || code == front.ownCreatorCode()
            || front.processId() == QCoreApplication::applicationPid())
            return;
        ZelmoGlobals::XXCurrCreator = code;
        ZelmoGlobals::XXcurrAppName = front.applicationName();
        // This program may be in front when the fetch runs: the enabler is told the process
        // of the application followed.
        m_followedPid = front.processId() > 0 ? front.processId() : -1;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.frontApplicationSwitched"));
    }
}
