/*
 * Keeps each window's group in a WindowGroups model and carries that group over to the desktop as
 * a layer and level. Floating a window means moving it to a floating group and, unless its float
 * is invisible, marking its title; unfloating returns it to the document group. MsetWindowFloating
 * does this for one window, and the sweeps call it for the program's windows in stacking order.
 * The dialog functions set the lock and dialog window that StandardWin::AmItheDialog reads,
 * optionally after a sweep.
 */
#include "windows/TBMacWindows.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "windows/StandardWin.h"
#include "windows/WindowShell.h"
#include "windows/WINtitle.h"
#include "windows/Win.h"
#include "windows/WindowGroups.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace TBMacWindows {

namespace {

// Appended after a colon, so "Notes" becomes "Notes:Floating". Both directions test for it with
// endsWith, which keeps repeated calls from adding it twice.
const QString kFloatingSuffix = QStringLiteral("Floating");
const QString kTooltipTitle = QStringLiteral("tooltip");

WindowLevels::Layer desktopLayerOf(WindowGroups::Layer layer)
{
    switch (layer) {
    case WindowGroups::Layer::Document: return WindowLevels::Layer::Normal;
    case WindowGroups::Layer::AboveOwnWindows: return WindowLevels::Layer::AboveOwnWindows;
    case WindowGroups::Layer::AboveAllWindows: return WindowLevels::Layer::AboveAllWindows;
    case WindowGroups::Layer::Leveled: return WindowLevels::Layer::Leveled;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new layer is not mapped.
    return WindowLevels::Layer::Normal;
}

int applyGroup(QWidget* w)
{
    // Reads the group back from the model, so the model must be updated before this is called.
    const int group = groups().groupOf(w);
    return WindowLevels::current().setLayer(w, desktopLayerOf(groups().groupLayer(group)),
                                            groups().groupLevel(group));
}

QWidget* requireWindow(QWidget* w)
{
    // Throwing lets the callers' catch blocks choose the answer for a null window: 0 from
    // GetWindowGroup, kParamErr from SetWindowGroup and MsetWindowFloating.
    if (!w)
        throw std::invalid_argument("no window");
    return w;
}

// 0 means the group has not been created yet. The reference lets DummySlideshowGroup store the new
// number for later calls.
int& lowerPresentationGroup()
{
    static int group = 0;
    return group;
}

int& upperPresentationGroup()
{
    static int group = 0;
    return group;
}

bool hasFloatingTitleCanvas(const QWidget* w)
{
    // findChildren searches nested children too, and one canvas with both flags set is enough.
    const QList<WINtitle*> canvases = w->findChildren<WINtitle*>();
    return std::any_of(canvases.cbegin(), canvases.cend(),
                       [](const WINtitle* c) { return c->HasFloat && c->floating; });
}

}

WindowGroups& groups()
{
    // Built on the first call, which must come after the QApplication exists because qApp is
    // passed in. The connection puts every member window of a group into its layer again when the
    // group's level changes.
    static WindowGroups* model = [] {
        auto* created = new WindowGroups(qApp);
        QObject::connect(created, &WindowGroups::groupLevelChanged, created, [created](int group) {
            for (QObject* member : created->windowsIn(group)) {
                if (auto* w = qobject_cast<QWidget*>(member))
                    applyGroup(w);
            }
        });
        return created;
    }();
    return *model;
}

int GetWindowGroup(QWidget* w)
{
    try {
        return groups().groupOf(requireWindow(w));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("GetWindowGroup"));
        return 0;
    }
}

int SetWindowGroup(QWidget* w, int group)
{
    try {
        // The model goes first: if it refuses the group, its error is returned and the window's
        // desktop layer stays as it was.
        if (const int err = groups().setGroup(requireWindow(w), group); err != 0)
            return err;
        return applyGroup(w);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SetWindowGroup"));
        return ResultCodes::kParamErr;
    }
}

int CreateWindowGroup(int attributes)
{
    return groups().createGroup(attributes);
}

int GetWindowGroupAttributes(int group)
{
    return groups().groupAttributes(group);
}

int SetWindowGroupLevel(int group, int level)
{
    // Nothing is applied to windows here; they follow through the groupLevelChanged connection
    // made in groups().
    return groups().setGroupLevel(group, level);
}

int DummySlideshowGroup()
{
    int& group = lowerPresentationGroup();
    // The group and its level are set up once, on first need, and then shared by all windows of
    // the lower layer.
    if (group == 0) {
        group = CreateWindowGroup(0);
        SetWindowGroupLevel(group, kLowerPresentationLevel);
    }
    return group;
}

int DummySlideshowfensterGroup()
{
    int& group = upperPresentationGroup();
    if (group == 0) {
        // The upper layer copies the attributes of the group every floating window shares.
        group = CreateWindowGroup(GetWindowGroupAttributes(WindowGroups::kGlobalFloatingGroup));
        SetWindowGroupLevel(group, kUpperPresentationLevel);
    }
    return group;
}

// Leaves StandardWin::floating untouched, so the sweeps can take a window out of its layer and
// later put it back by its own flag.
int MsetWindowFloating(QWidget* w, bool floatIt)
{
    try {
        requireWindow(w);
        const auto* standard = qobject_cast<const StandardWin*>(w);
        const bool under = standard && standard->underfloating;
        const bool keepTitle = standard && standard->hasinvisiblefloat;
        int status = 0;
        if (floatIt) {
            // While EzuS() is 1 the group depends on two flags. With slideshowtoback, an
            // underfloating window gets kFloatingGroup and others the global group; without it,
            // they get the lower and upper presentation groups. A widget that is not a StandardWin
            // counts as not underfloating.
            int group = WindowGroups::kGlobalFloatingGroup;
            if (WindowShell::current().EzuS() == 1) {
                if (slideshowtoback)
                    group = under ? WindowGroups::kFloatingGroup : WindowGroups::kGlobalFloatingGroup;
                else
                    group = under ? DummySlideshowGroup() : DummySlideshowfensterGroup();
            }
            // The status is only passed back: the title is changed even when the group could not
            // be set.
            status = SetWindowGroup(w, group);
            if (!keepTitle && !w->windowTitle().endsWith(kFloatingSuffix))
                w->setWindowTitle(w->windowTitle() + QLatin1Char(':') + kFloatingSuffix);
        } else {
            status = SetWindowGroup(w, WindowGroups::kDocumentGroup);
            if (!keepTitle && w->windowTitle().endsWith(kFloatingSuffix))
                w->setWindowTitle(Win::baseTitle(w->windowTitle()));
        }
        return status;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MsetWindowFloating"));
        return ResultCodes::kParamErr;
    }
}

void MsetAllWinsToFloat(bool floatIt)
{
    try {
        // programWindows lists front to back, so with the reversal the frontmost window is handled
        // last when floating and first when unfloating.
        QList<QWidget*> windows = programWindows();
        if (floatIt)
            std::reverse(windows.begin(), windows.end());
        for (QWidget* w : windows) {
            auto* standard = qobject_cast<StandardWin*>(w);
            // A user window follows the switch whatever its canvases say. Other windows are moved
            // only if they hold a canvas that is currently floating.
            if (standard && standard->isUserWin) {
                MsetWindowFloating(w, floatIt);
                continue;
            }
            for (const WINtitle* canvas : w->findChildren<WINtitle*>()) {
                if (canvas->HasFloat && canvas->floating)
                    MsetWindowFloating(w, floatIt);
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MsetAllWinsToFloat"));
    }
}

void MsetAllWinsToFloatInFinder(bool floatIt, bool sendBehind)
{
    try {
        QList<QWidget*> windows = programWindows();
        // Reversed for unfloating, the opposite of MsetAllWinsToFloat.
        if (!floatIt)
            std::reverse(windows.begin(), windows.end());
        for (QWidget* w : windows) {
            auto* standard = qobject_cast<StandardWin*>(w);
            // The first matching branch decides. A window titled "tooltip" that is not a user
            // window is floated even when floatIt is false, and a window matching no branch is
            // left alone.
            if (standard && standard->isUserWin) {
                MsetWindowFloating(w, floatIt);
            } else if (Win::baseTitle(w->windowTitle()) == kTooltipTitle) {
                // Compared without the floating suffix: floating it appends one.
                MsetWindowFloating(w, true);
            } else if (standard && (standard->HasFloat || standard->hasinvisiblefloat)) {
                // The window floats only if its own flag and floatIt are both true. With the flag
                // set and floatIt false it drops to the document group and, if sendBehind, goes to
                // the back; with the flag clear it drops but is not lowered.
                if (!standard->floating || !floatIt) {
                    MsetWindowFloating(w, false);
                    if (standard->floating && sendBehind)
                        WindowLevels::current().lower(w);
                } else {
                    MsetWindowFloating(w, true);
                }
            } else if (hasFloatingTitleCanvas(w)) {
                MsetWindowFloating(w, floatIt);
                if (!floatIt && sendBehind)
                    WindowLevels::current().lower(w);
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MsetAllWinsToFloatInFinder"));
    }
}

void blockfloating(int lock)
{
    // Only 1 takes the windows down; any other value, 0 included, floats them.
    MsetAllWinsToFloat(lock != 1);
}

void DialogStop(int lock, QWidget* w)
{
    // AmItheDialog needs both values: DialogStop(1, w) blocks every StandardWin except w, and a
    // lock of 0 releases them whatever w is.
    Masse::EcurrdialogWin = w;
    globalrunning::EdialogLock = lock;
}

void DialogStopFB(int lock, QWidget* w)
{
    // The sweep runs before the lock changes, so with lock 1 the floating windows have been taken
    // down by the time w becomes the blocking dialog.
    blockfloating(lock);
    DialogStop(lock, w);
}

QList<QWidget*> programWindows()
{
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // Visibility is not tested, so hidden windows are listed too. Popups and real Qt tool tips
        // are left out, which keeps the sweeps from regrouping them.
        if (!w->isWindow() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        windows.append(w);
    }
    // The sweeps rely on this front-to-back order when they decide whether to reverse the list.
    return WindowLevels::current().frontToBack(windows);
}

}
