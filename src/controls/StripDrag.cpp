/*
 * Runs a text drag out of a field: start checks that a drag may begin, data tests the conditions
 * and builds the text, and QDrag carries it as a copy. Exceptions in either function are reported
 * through Exc::MR and end as no drag.
 */
#include "controls/StripDrag.h"

#include "controls/TexteditClass.h"
#include "foundation/Exc.h"
#include "foundation/PrMProcInfo.h"
#include "foundation/ProcessManager.h"
#include "settings/Masse.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <exception>

namespace StripDrag {

std::unique_ptr<QMimeData> data(const QWidget* widget, bool needsShownField, QString& gtext)
{
    try {
        const auto* field = qobject_cast<const TexteditClass*>(widget);
        // Judged relative to the window, so a field in a hidden window still counts as shown.
        const bool shown = widget && widget->isVisibleTo(widget->window());
        if (needsShownField && !shown)
            return {};
        // Cleared only after the check above, so a hidden field that must be shown leaves the old
        // text in place, while the refusals below leave it empty.
        gtext.clear();
        if (!Masse::Modkey())
            return {};
        if (ProcessManager::PrMGetFrontProcess().ProcessInfo().maccreator != QLatin1String(kCreator))
            return {};
        if (shown && field) {
            gtext = field->SelText();
            if (gtext.isEmpty())
                gtext = field->Text();
        }
        auto mime = std::make_unique<QMimeData>();
        mime->setText(gtext);
        return mime;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("dragC_MouseDrag"));
        return {};
    }
}

bool start(QObject* source, const QWidget* field, bool needsShownField, QString& gtext, bool& dragging)
{
    try {
        // The helper goes on reporting moves until it sees the release the drag took.
        if (dragging || QGuiApplication::mouseButtons() == Qt::NoButton)
            return false;
        std::unique_ptr<QMimeData> mime = data(field, needsShownField, gtext);
        if (!mime)
            return false;
        // Set before exec, which runs its own event loop: a move arriving meanwhile would
        // otherwise start a second drag.
        dragging = true;
        auto* drag = new QDrag(source);
        // The drag takes ownership of the data, hence the release.
        drag->setMimeData(mime.release());
        drag->exec(Qt::CopyAction);
        dragging = false;
        // True even when the drop was refused, as the result of exec is not looked at.
        return true;
    } catch (...) {
        // Without this reset a failed drag would block all later ones.
        dragging = false;
        Exc::MR(std::current_exception(), QStringLiteral("dragC_MouseDrag"));
        return false;
    }
}

}
