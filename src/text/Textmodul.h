#pragma once

#include "text/PrintModule.h"
#include "text/Textworks_i.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;
class RtfEditField;

// Text searches of the editor, shared with the kind tests, the current text view and the
// state of the text views.
namespace Textmodul {

// 1 while the current text or hex view holds only part of its file.
inline int Ewarnneu = 0;

// Position of find in s counted from 1, ignoring letter case; 0 when absent or find is empty.
int InstrWoNull(const QString& s, const QString& find);

// The text view shown last; null for none. A view's show sets it, hiding a visible view and
// destroying any text view clear it, whichever view it held.
inline Textworks_i* ECurrEditOrWastefield = nullptr;

// Makes view the current text view (null for none) and tells whoever follows it.
void setCurrentView(Textworks_i* view);
// Called after the current text view changed; the find panel follows it.
inline std::function<void()> currentViewChanged;

// True while the find panel is open.
inline bool Etextfindopen = false;

// The styled-text field with the keyboard focus, which the Edit and File menus act on.
inline RtfEditField* Ewastefocus = nullptr;

// Installed by the find panel and the text statistics; a view whose panel is not there beeps.
inline std::function<void(Textworks_i* view)> openFindPanel;
inline std::function<void(const QString& text)> showTextStatistics;

// The page-margins dialog, modal; returns when it closed.
void showMargins();

// Saves the current text view and notes the write as the program's own; nothing without one.
// False when the text is not in the file (refused, failed, not loaded whole): the edit stands.
bool msaveTExt();
// Before the current text view is given another file or its window closes: asks whether to
// save its unsaved changes ("OK" saves, "Don't Save" drops them). There is no way to cancel,
// but a save that did not happen keeps the edit: false then, and a caller about to give the
// view another file or to quit leaves it as it is.
bool checktextchanged();

// The print module, loaded with the first print or page setup; nullptr, after an alert over
// window saying it could not be loaded, when it is missing. Tests stand in for the loading.
const PrintModuleApi* printing(QWidget* window);
inline const PrintModuleApi* (*loadPrinting)() = &PrintModule::api;

// A printer of the print module, which deletes it.
struct PrinterDeleter {
    const PrintModuleApi* module = nullptr;
    void operator()(QPrinter* printer) const { module->deletePrinter(printer); }
};
using Printer = std::unique_ptr<QPrinter, PrinterDeleter>;
// A printer with the page of pageFormat (the module's "size;orientation"), else the default.
Printer makePrinter(const PrintModuleApi& module, const QString& pageFormat = QString());

// The printer the styled text views set up and print with, one for the program.
QPrinter& textPrinter(const PrintModuleApi& module);
// The print dialog (or the page setup) of module for printer over parent, modal; true when
// accepted. parent may be deleted while the dialog is up (a presentation ends, the view's
// window closes): that closes the dialog as cancelled, and the caller, maybe gone with it,
// looks whether it is still there before it goes on.
bool runPrintDialog(const PrintModuleApi& module, QPrinter& printer, bool pageSetup, QWidget* parent);
// What the text views ask the print dialog and the page setup through; tests answer it.
inline std::function<bool(const PrintModuleApi&, QPrinter&, bool pageSetup, QWidget* parent)> askPrinter =
    runPrintDialog;
// document on printer with the print margins (points) of the settings.
void printDocument(const PrintModuleApi& module, const QTextDocument& document, QPrinter& printer);

}
