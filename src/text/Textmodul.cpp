#include "text/Textmodul.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "items/FolderItem.h"
#include "settings/Masse.h"
#include "text/Textsaver.h"
#include "text/textborders.h"
#include "text/TextShell.h"
#include "windows/DialogStanding.h"

#include <QDialog>
#include <QMarginsF>
#include <QScopeGuard>

#include <memory>

namespace Textmodul {

int InstrWoNull(const QString& s, const QString& find)
{
    if (find.isEmpty())
        return 0;
    return static_cast<int>(s.indexOf(find, 0, Qt::CaseInsensitive)) + 1;
}

void setCurrentView(Textworks_i* view)
{
    if (ECurrEditOrWastefield == view)
        return;
    ECurrEditOrWastefield = view;
    if (currentViewChanged)
        currentViewChanged();
}

bool msaveTExt()
{
    if (!ECurrEditOrWastefield)
        return false;
    // Whatever went into the file is the program's own write, the text without its styles too;
    // a refused or failed save changed nothing there.
    const int result = ECurrEditOrWastefield->save();
    const bool saved = result == Textsaver::kSaved || result == Textsaver::kTextOnly;
    if (saved)
        TextShell::current().SetLastUpdateTime();
    return saved;
}

bool checktextchanged()
{
    // Asked again while it is up (a window closed, a quit), it is the question still waiting.
    static bool asking = false;
    if (asking)
        return false;
    try {
        Textworks_i* view = ECurrEditOrWastefield;
        if (!view)
            return true;
        const FolderItem file = view->getMyf();
        QWidget* window = view->myWindow();
        if (!window || !view->checkSave())
            return true;
        QString question = QString::fromUtf8("Do you want to save the changes to \u2019<fname>\u2019?");
        question.replace(QLatin1String("<fname>"), file.isNil() ? QString() : file.DisplayName());
        MacErrors::SDwin = window;
        asking = true;
        const auto answered = qScopeGuard([] { asking = false; });
        const int answer =
            MacErrors::Mdialog2(true, question, QStringLiteral("OK"), QString(), QStringLiteral("Don't Save"));
        // The answer is about the text asked for: a view gone or given another file meanwhile
        // is left as it is.
        if (ECurrEditOrWastefield != view || !(view->getMyf() == file))
            return true;
        // A view that went while it saved leaves no edit to keep.
        if (answer == 1)
            return msaveTExt() || ECurrEditOrWastefield != view;
        view->null();
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), "Textmodul.checktextchanged");
        return false;
    }
}

void showMargins()
{
    textborders::instance()->exec();
}

const PrintModuleApi* printing(QWidget* window)
{
    const PrintModuleApi* module = loadPrinting();
    if (!module) {
        MacErrors::SDwin = window;
        MacErrors::Mdialog2(true, QStringLiteral("Printing is not available: %1 could not be loaded (%2).")
                                      .arg(QLatin1String(PrintModule::kFileName)).arg(ResultCodes::kUnimplemented),
                            QStringLiteral("OK"), QString(), QString());
    }
    return module;
}

Printer makePrinter(const PrintModuleApi& module, const QString& pageFormat)
{
    return Printer(module.makePrinter(pageFormat), PrinterDeleter{&module});
}

QPrinter& textPrinter(const PrintModuleApi& module)
{
    static const Printer printer = makePrinter(module);
    return *printer;
}

bool runPrintDialog(const PrintModuleApi& module, QPrinter& printer, bool pageSetup, QWidget* parent)
{
    // Not a child of parent: a window deleted while the dialog is up would take the dialog
    // along inside the dialog's own loop, which Qt's dialogs read again once it ends. It stands
    // above its opener all the same and goes, cancelled, with it.
    const std::unique_ptr<QDialog> dialog(module.makeDialog(printer, pageSetup));
    DialogStanding::standAbove(dialog.get(), parent);
    if (parent)
        QObject::connect(parent, &QObject::destroyed, dialog.get(), &QDialog::reject);
    return dialog->exec() == QDialog::Accepted;
}

void printDocument(const PrintModuleApi& module, const QTextDocument& document, QPrinter& printer)
{
    module.printDocument(document, printer,
                         QMarginsF(Masse::EtPrintMarginleft, Masse::EtPrintMarginTop, Masse::EtPrintMarginright,
                                   Masse::EtPrintMarginbottom));
}

}
