#include "text/RtfEditField.h"
#include "text/previewfieldclass.h"

#include "support/TempHome.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

class TextViewPrintingTest : public TempHomeTest {};

// The print and page-setup dialogs of both text views, with the view's window deleted while the
// dialog is up, as when a presentation that shows the text ends: the dialog closes as
// cancelled, and the view, gone with its window, is not touched once the dialog has returned.
TEST_F(TextViewPrintingTest, TheWindowGoingWhileTheDialogIsUpCancelsIt)
{
    const struct {
        const char* name;
        std::function<Textworks_i*(QWidget*)> make;
        bool pageSetup;
    } cases[] = {
        {"styled text, print", [](QWidget* w) -> Textworks_i* { return new RtfEditField(w); }, false},
        {"styled text, page setup", [](QWidget* w) -> Textworks_i* { return new RtfEditField(w); }, true},
        {"plain text, print", [](QWidget* w) -> Textworks_i* { return new previewfieldclass(w); }, false},
        {"plain text, page setup", [](QWidget* w) -> Textworks_i* { return new previewfieldclass(w); }, true},
    };
    // The real dialogs: a plain view installs its own when none is set.
    const auto saved = previewfieldclass::askPrinter;
    previewfieldclass::askPrinter = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> window = new QWidget;
        Textworks_i* view = c.make(window);
        window->show();
        bool sawDialog = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() && window) {
                sawDialog = true;
                delete window.data();
            }
        });
        poll.start(5);
        if (c.pageSetup)
            view->TpageSetup();
        else
            view->Tprint();
        poll.stop();
        EXPECT_TRUE(sawDialog);
        EXPECT_TRUE(window.isNull());
        delete window.data();
    }
    previewfieldclass::askPrinter = saved;
}

}
