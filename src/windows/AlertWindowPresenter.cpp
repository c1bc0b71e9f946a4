#include "windows/AlertWindowPresenter.h"

#include "filesystem/FinderAlert.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "multimedia/SystemBeep.h"
#include "windows/DialogLockGuard.h"
#include "windows/WindowModul.h"
#include "windows/WindowShell.h"
#include "windows/dialog2.h"
#include "windows/dialog3.h"
#include "windows/dialog4.h"

#include <memory>

namespace {

class FinderAlertWindows : public FinderAlert {
public:
    void beep() override { SystemBeep::current().beep(); }
    void alert(const QString& message) override { MacErrors::Mdialog1(message, 1, 0, 0); }
};

// A new window for every alert, gone after it: every alert starts from the window's design.
// The lock goes back to what it was on every way out; callers that ask the presenter directly
// (start-up warnings, hot-key messages) hold no lock of their own.
template <typename Window, typename Run>
int runIn(Run&& run)
{
    try {
        auto window = std::make_unique<Window>();
        const DialogLockGuard lock(1, window.get());
        return run(*window);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("AlertWindowPresenter"));
        return 0;
    }
}

}

void AlertWindowPresenter::inform(const QString& message)
{
    if (WindowShell::EFinalQuit)
        return;
    runIn<dialog2>([&](dialog2& w) { return w.Mshowmodal(QString(), QString(), QString(), message); });
}

int AlertWindowPresenter::ask(AlertRequest& request)
{
    const QString* captions = request.captions;
    // The program ends for good: nobody is left to answer.
    if (WindowShell::EFinalQuit)
        return AlertWindow::cancelAnswerOf(captions[1], captions[2]);
    switch (request.kind) {
    case AlertRequest::Kind::MessageWithCheckBox:
        return runIn<dialog4>([&](dialog4& w) {
            return w.Mshowmodal(captions[0], captions[1], captions[2], request.message, request.checkBox);
        });
    case AlertRequest::Kind::LongText:
        return runIn<dialog3>([&](dialog3& w) {
            return w.Mshowmodal(captions[0], captions[1], captions[2], request.message, request.title);
        });
    case AlertRequest::Kind::Message:
        break;
    }
    return runIn<dialog2>([&](dialog2& w) {
        return w.Mshowmodal(captions[0], captions[1], captions[2], request.message);
    });
}

QWidget* AlertWindowPresenter::focusWindow()
{
    return WindowModul::GetUserFocusWindowTB();
}

void AlertWindowPresenter::restoreFocus(QWidget* window)
{
    WindowModul::MWfocus(window, true);
}

void AlertWindowPresenter::install()
{
    static AlertWindowPresenter windows;
    static FinderAlertWindows finder;
    AlertPresenter::install(&windows);
    FinderAlert::install(&finder);
}
