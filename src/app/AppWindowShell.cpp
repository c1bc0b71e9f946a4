// The window framework's questions and commands, answered by the subsystems above it.
#include "app/App.h"

#include "commands/XXIconFam.h"
#include "foundation/Exc.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/FrontAppTracking.h"
#include "inspector/ItemSet.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/PreviewHosts.h"
#include "inspector/XZelmoArray.h"
#include "inspector/Zoom.h"
#include "inspector/list.h"
#include "desktop/AlertPresenter.h"
#include "multimedia/SystemBeep.h"

// Forwards to showAlert, so both entries share its exception handling and its answers.
int App::alert(const QString& text, const QString& b1, const QString& b2, const QString& b3)
{
    return showAlert(text, b1, b2, b3);
}

int App::showAlert(const QString& text, const QString& b1, const QString& b2, const QString& b3)
{
    try {
        // The alert keeps each caption on its own button: 1 default, 2 cancel, 3 the third.
        AlertRequest request;
        request.message = text;
        // Captions are indexed from 0 while the buttons count from 1: b2 lands in captions[1] and
        // labels button 2.
        request.captions[0] = b1;
        request.captions[1] = b2;
        request.captions[2] = b3;
        return AlertPresenter::current().ask(request);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.showAlert"));
        // A thrown exception yields 0, which lies outside the button numbers 1 to 3, so it cannot
        // be taken for a press.
        return 0;
    }
}

// Exceptions are not caught here, unlike in showAlert; they pass to the caller.
void App::beep()
{
    SystemBeep::current().beep();
}

void App::IconFamilyClose()
{
    // The window is never moved by the user, so leaving the program always closes it.
    IconFamilyPopup::current().close();
}

// This and the three layout questions after it ask for the current model at each call; no result
// is kept here, so there is nothing to refresh when the layout changes.
int App::ezu1()
{
    return AreaLayoutModel::current().ezu1();
}

int App::ezu4()
{
    return AreaLayoutModel::current().ezu4();
}

int App::EzuS()
{
    return AreaLayoutModel::current().EzuS();
}

int App::ezuQP()
{
    return AreaLayoutModel::current().ezuQP();
}

void App::Mzoomin()
{
    Zoom::Mzoomin();
}

void App::Mzoomout()
{
    Zoom::Mzoomout();
}

void App::XXcheckFrontApp()
{
    FrontAppTracking::XXcheckFrontApp();
}

void App::M_Frontcheck()
{
    FrontAppTracking::M_Frontcheck();
}

bool App::mainWindowVisible()
{
    return list::mainWindowVisible();
}

void App::XXGetFinderSelection()
{
    // The keyword class makes list name the type even where a function or variable called list is
    // in scope. A null window means the request is dropped, not kept for later.
    if (class list* window = existingList())
        window->XXGetFinderSelection();
}

void App::XXSwitchAutoScan()
{
    if (class list* window = existingList())
        window->XXSwitchAutoScan();
}

void App::XXsetGroupinfo()
{
    if (class list* window = existingList())
        window->XXsetGroupinfo();
}

bool App::selectionShownAsGroup()
{
    // With no item set the answer is false, so callers may ask before one exists.
    const XZelmoArray* set = ItemSet::shared().rules();
    return set && set->groupinfo();
}

void App::MopenQuickprev(bool open)
{
    PreviewDisplay::MopenQuickprev(open);
}

void App::endPresentation(bool closePanel)
{
    PreviewWindows::current().mcloseme(closePanel);
}
