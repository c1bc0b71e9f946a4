/*
 * Keeps the partial-load flag in step with the header bars and loads the missing rest of a text on
 * request. The flag Textmodul::Ewarnneu is shared: Mdrawwarnpoint writes it, MloadData loads
 * nothing unless it is 1, and after an RTF reload MloadData hands the new result back to
 * Mdrawwarnpoint.
 */
#include "inspector/TextViewLinks.h"

#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "formats/ResultCodes.h"
#include "hex/HexEdit.h"
#include "hex/HexEditorModul.h"
#include "inspector/AreaHeaderLinks.h"
#include "inspector/wdragout.h"
#include "multimedia/SystemBeep.h"
#include "preview/PreviewViews.h"
#include "text/RtfEditField.h"
#include "text/Textmodul.h"

#include <QApplication>

namespace {

// The error texts' operation for loading the rest of a text.
constexpr int kLoadRestOperation = 71;

}

namespace TextViewLinks {

void Mdrawwarnpoint(int loadResult)
{
    // Folds each result other than 1 into 0, so 0 and 6 both clear the marker; an unchanged state
    // then skips the walk over all widgets.
    const int shown = loadResult == 1 ? 1 : 0;
    if (Textmodul::Ewarnneu == shown)
        return;
    Textmodul::Ewarnneu = shown;
    const QList<QWidget*> widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (auto* bar = qobject_cast<wdragout*>(widget))
            bar->update();
    }
}

void MloadData()
{
    try {
        // The hex editor goes first: while one is current and the flag is 1, the text view is not
        // asked.
        if (HexEdit* hex = HexEditorModul::EcurrHexEditor; hex && Textmodul::Ewarnneu == 1) {
            if (hex->myf.isNil() || !hex->myf.Exists()) {
                MacErrors::SDwin = hex->window();
                MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(ResultCodes::kFileNotFound, kLoadRestOperation, hex->myf),
                                    QStringLiteral("OK"), QString(), QString());
                return;
            }
            hex->Loadremaining(hex->myf);
            return;
        }
        Textworks_i* view = Textmodul::ECurrEditOrWastefield;
        if (Textmodul::Ewarnneu != 1 || !view) {
            SystemBeep::current().beep();
            return;
        }
        const FolderItem item = view->getMyf();
        if (item.isNil() || !item.Exists()) {
            MacErrors::SDwin = view->myWindow();
            MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(ResultCodes::kFileNotFound, kLoadRestOperation, item),
                                QStringLiteral("OK"), QString(), QString());
            return;
        }
        // An answer of 6 leads on to the full reload below; any other ends the work here.
        if (view->Loadremaining(item) != 6)
            return;
        // An RTF view imports the whole document again, into itself in its own window.
        view->Empty();
        // A view that is not an RtfEditField keeps this 0, which clears the marker at the end.
        int result = 0;
        if (auto* field = dynamic_cast<RtfEditField*>(view))
            result = field->loadRTF(item, field->textBar(), field->GetHelperfield(), -1);
        view->SetRTFLoadStatus(result, item);
        Mdrawwarnpoint(result);
    } catch (...) {
        Exc::MR(std::current_exception(), "TextViewLinks.MloadData");
    }
}

}
