/*
 * Supplies a table of plain functions through which a caller creates a printer, sets it up in a
 * dialog, prints a text document and reads the page format back as a string. A printer comes from
 * makePrinter, must outlive a dialog built on it, and ends in deletePrinter, so that the module
 * that allocated it also frees it.
 */
#include "text/PrintModule.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

// Accepts the string that pageFormat writes: "9;1" selects page size id 9 in landscape. A string
// that does not split into two parts, such as an empty one, leaves the printer at its defaults.
QPrinter* makePrinter(const QString& pageFormat)
{
    auto* printer = new QPrinter;
    const QStringList parts = pageFormat.split(QLatin1Char(';'));
    if (parts.size() == 2) {
        printer->setPageSize(QPageSize(QPageSize::PageSizeId(parts[0].toInt())));
        printer->setPageOrientation(parts[1] == QLatin1String("1") ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    return printer;
}

void deletePrinter(QPrinter* printer)
{
    delete printer;
}

QString pageFormat(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    return QStringLiteral("%1;%2").arg(int(layout.pageSize().id())).arg(layout.orientation() == QPageLayout::Landscape ? 1 : 0);
}

QDialog* makeDialog(QPrinter& printer, bool pageSetup)
{
    if (pageSetup)
        return new QPageSetupDialog(&printer);
    return new QPrintDialog(&printer);
}

void printDocument(const QTextDocument& document, QPrinter& printer, const QMarginsF& margins)
{
    printer.setPageMargins(margins, QPageLayout::Point);
    document.print(&printer);
}

void printBetweenMargins(const QTextDocument& source, QPrinter& printer, const QMarginsF& margins)
{
    printer.setFullPage(true);
    // Never inside the printer's unprintable border.
    const QMarginsF border = printer.pageLayout().minimumMargins();
    const double l = std::max(margins.left(), border.left());
    const double t = std::max(margins.top(), border.top());
    const double r = std::max(margins.right(), border.right());
    const double b = std::max(margins.bottom(), border.bottom());
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    // Points become device units: at 720 dpi the factor is 10, so paper 595 points wide with 72
    // point margins leaves (595 - 144) * 10 = 4510 units for the text.
    const double scale = printer.resolution() / 72.0;
    const double textWidth = (paper.width() - l - r) * scale;
    const double blockHeight = (paper.height() - t - b) * scale;
    if (textWidth <= 0 || blockHeight <= 0)
        return;

    // The clone takes the printer's metrics and page size, so the caller's document keeps its own
    // layout.
    std::unique_ptr<QTextDocument> document(source.clone());
    document->documentLayout()->setPaintDevice(&printer);
    document->setDocumentMargin(0);
    document->setPageSize(QSizeF(textWidth, blockHeight));
    QPainter painter(&printer);
    const int pages = document->pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        // Pages lie one below another in the layout. With a block height of 6980 and a top margin
        // of 720 units, the second page moves by 720 - 6980 = -6260, which brings its top, at
        // 6980, to 720.
        painter.translate(l * scale, t * scale - page * blockHeight);
        const QRectF block(0, page * blockHeight, textWidth, blockHeight);
        painter.setClipRect(block);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = block;
        context.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

}

extern "C" Q_DECL_EXPORT const PrintModuleApi* pendrimory_print_module()
{
    static const PrintModuleApi api{PrintModule::kVersion, &makePrinter,   &deletePrinter,      &pageFormat,
                                    &makeDialog,           &printDocument, &printBetweenMargins};
    return &api;
}
