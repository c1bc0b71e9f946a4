#include "text/RtfEditField.h"
#include "text/previewfieldclass.h"

#include "desktop/AlertPresenter.h"
#include "items/FolderItem.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "text/Textmodul.h"
#include "text/support/KeptPrintMargins.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

class TextViewPrintingTest : public TempHomeTest {
protected:
    void TearDown() override
    {
        Textmodul::askPrinter = Textmodul::runPrintDialog;
        Textmodul::loadPrinting = &PrintModule::api;
        TempHomeTest::TearDown();
    }

    // A plain-text field showing text from a file, the way the program fills it.
    std::unique_ptr<previewfieldclass> plainField(QWidget* window, const QByteArray& text)
    {
        const QString path = workPath("shown.txt");
        EXPECT_TRUE(Fixtures::writeFile(path, text));
        auto field = std::make_unique<previewfieldclass>(window);
        EXPECT_EQ(field->LoadstyledText(FolderItem::fromPath(path), nullptr, 1, -1, 2), 0);
        return field;
    }

    KeptPrintMargins kept;
};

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
}

// Both views print through the print module: the print dialog answered with a PDF file on A4,
// read back by pdftotext and pdfinfo. The plain field lays its text out between the margins:
// the first word starts at the left and top margin. The styled one gives them to the printer,
// and the document's print keeps its own border of 2 cm (56.25 points) inside them.
TEST_F(TextViewPrintingTest, BothViewsPrintTheirTextBetweenTheMargins)
{
    KeptPrintMargins::set({.left = 72, .top = 144, .right = 36, .bottom = 36}, true);
    const QString pdf = workPath("print.pdf");
    Textmodul::askPrinter = [&](const PrintModuleApi&, QPrinter& printer, bool pageSetup, QWidget*) {
        EXPECT_FALSE(pageSetup);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    };
    QWidget window;
    const struct {
        const char* name;
        std::function<std::unique_ptr<Textworks_i>()> make;
        double leftFrom, leftTo, topFrom, topTo;
    } cases[] = {
        {"plain text",
         [&]() -> std::unique_ptr<Textworks_i> { return plainField(&window, "Margin\nsecond line\n"); },
         71.5, 76.0, 143.5, 152.0},
        {"styled text",
         [&]() -> std::unique_ptr<Textworks_i> {
             auto field = std::make_unique<RtfEditField>(&window);
             field->setPlainText(QStringLiteral("Margin\nsecond line"));
             return field;
         },
         127.5, 132.0, 199.5, 208.0},
    };
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Margin</word>"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        const std::unique_ptr<Textworks_i> view = c.make();
        view->Tprint();
        const Fixtures::ToolResult words = Fixtures::runTool("pdftotext", {"-bbox", pdf, "-"});
        ASSERT_EQ(words.exitCode, 0);
        const QRegularExpressionMatch match = word.match(QString::fromUtf8(words.out));
        ASSERT_TRUE(match.hasMatch()) << words.out.constData();
        EXPECT_GE(match.captured(1).toDouble(), c.leftFrom);
        EXPECT_LT(match.captured(1).toDouble(), c.leftTo);
        EXPECT_GE(match.captured(2).toDouble(), c.topFrom);
        EXPECT_LT(match.captured(2).toDouble(), c.topTo);
        const Fixtures::ToolResult info = Fixtures::runTool("pdfinfo", {pdf});
        EXPECT_TRUE(info.out.contains("(A4)")) << info.out.constData();
    }
}

// The plain field's page format ("page size id;1 for landscape, else 0"): each dialog starts
// from the one kept last, the page setup keeps what was confirmed, a cancelled page setup
// keeps the old one, and printing keeps the dialog's page whether it printed or not.
TEST_F(TextViewPrintingTest, ThePlainFieldKeepsItsPageFormat)
{
    QWidget window;
    const std::unique_ptr<previewfieldclass> field = plainField(&window, "page\n");
    const struct {
        const char* name;
        bool pageSetup;
        bool accept;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        const char* before;
        const char* seenSize;
        const char* after;
    } steps[] = {
        {"page setup confirmed", true, true, QPageSize::A5, QPageLayout::Landscape, "", nullptr, "8;1"},
        {"page setup cancelled", true, false, QPageSize::Legal, QPageLayout::Portrait, "8;1", "8;1", "8;1"},
        {"print cancelled", false, false, QPageSize::Letter, QPageLayout::Portrait, "8;1", "8;1", "0;0"},
        {"page setup from the print's page", true, true, QPageSize::A4, QPageLayout::Landscape, "0;0", "0;0", "7;1"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(field->Seitenformat, QLatin1String(step.before));
        QString seen;
        Textmodul::askPrinter = [&](const PrintModuleApi& module, QPrinter& printer, bool pageSetup, QWidget*) {
            EXPECT_EQ(pageSetup, step.pageSetup);
            seen = module.pageFormat(printer);
            printer.setPageSize(QPageSize(step.size));
            printer.setPageOrientation(step.orientation);
            return step.accept;
        };
        if (step.pageSetup)
            field->TpageSetup();
        else
            field->Tprint();
        if (step.seenSize) {
            EXPECT_EQ(seen, QLatin1String(step.seenSize));
        }
        EXPECT_EQ(field->Seitenformat, QLatin1String(step.after));
    }
}

// Without the print module every print and page-setup command of both views says so in an
// alert with the program's code, asks no dialog and leaves the plain field's page format.
TEST_F(TextViewPrintingTest, WithoutThePrintModuleTheCommandsSaySo)
{
    RecordingAlertPresenter alerts;
    Textmodul::loadPrinting = []() -> const PrintModuleApi* { return nullptr; };
    bool asked = false;
    Textmodul::askPrinter = [&](const PrintModuleApi&, QPrinter&, bool, QWidget*) { return asked = true; };
    QWidget window;
    const std::unique_ptr<previewfieldclass> plain = plainField(&window, "text\n");
    plain->Seitenformat = QStringLiteral("8;1");
    RtfEditField styled(&window);
    const struct {
        const char* name;
        std::function<void()> command;
    } commands[] = {
        {"plain text, print", [&] { plain->Tprint(); }},
        {"plain text, page setup", [&] { plain->TpageSetup(); }},
        {"styled text, print", [&] { styled.Tprint(); }},
        {"styled text, page setup", [&] { styled.TpageSetup(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        c.command();
        ASSERT_EQ(alerts.alerts.size(), 1);
        EXPECT_EQ(alerts.alerts.first().message,
                  "Printing is not available: libpendrimory_print.so could not be loaded (-4).");
    }
    EXPECT_FALSE(asked);
    EXPECT_EQ(plain->Seitenformat, "8;1");
}

}
