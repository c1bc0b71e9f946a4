#include "text/Textmodul.h"

#include "settings/Masse.h"
#include "text/textborders.h"
#include "windows/AppCommands.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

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

void msaveTExt()
{
    if (!ECurrEditOrWastefield)
        return;
    if (ECurrEditOrWastefield->save() == 0)
        AppCommands::current().SetLastUpdateTime();
}

void showMargins()
{
    textborders::instance()->exec();
}

QPrinter& textPrinter()
{
    static QPrinter printer;
    return printer;
}

void printDocument(const QTextDocument& document, QPrinter& printer)
{
    printer.setPageMargins(QMarginsF(Masse::EtPrintMarginleft, Masse::EtPrintMarginTop, Masse::EtPrintMarginright,
                                     Masse::EtPrintMarginbottom),
                           QPageLayout::Point);
    document.print(&printer);
}

}
