#pragma once

#include <QMarginsF>
#include <QString>

class QDialog;
class QPrinter;
class QTextDocument;

// Printing (Qt's print support: the printer, its dialogs and printing to it) lives in a module
// beside the program, libpendrimory_print.so, loaded with the first print or page setup, so a
// start maps none of it. The program holds printers only by pointer and keeps their page format
// itself.

// What the module hands out; its entry point, pendrimory_print_module, returns it.
struct PrintModuleApi {
    int version;
    // A printer for the system's default, its page set up from pageFormat (as pageFormat
    // writes it) when that is one; the caller deletes it with deletePrinter.
    QPrinter* (*makePrinter)(const QString& pageFormat);
    void (*deletePrinter)(QPrinter* printer);
    // The printer's page as "size;orientation": the page size id, then 1 for landscape, else 0.
    QString (*pageFormat)(const QPrinter& printer);
    // The print dialog, or the page setup, for printer, not shown yet and without a parent.
    QDialog* (*makeDialog)(QPrinter& printer, bool pageSetup);
    // The whole document on printer with margins (points).
    void (*printDocument)(const QTextDocument& document, QPrinter& printer, const QMarginsF& margins);
    // The whole document laid out anew between margins (points), each raised to the printer's
    // unprintable border, and printed page by page in black.
    void (*printBetweenMargins)(const QTextDocument& document, QPrinter& printer, const QMarginsF& margins);
};

namespace PrintModule {

inline constexpr int kVersion = 1;
inline constexpr char kFileName[] = "libpendrimory_print.so";
inline constexpr char kEntry[] = "pendrimory_print_module";

// The module's interface, loaded once from the program's folder; nullptr when it is missing or
// of another version (the print commands then say so and print nothing).
const PrintModuleApi* api();

}
