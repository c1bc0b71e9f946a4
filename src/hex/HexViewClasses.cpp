/*
 * Builds the widget whose class name matches exactly, including case, and passes parent on to its
 * constructor; on a null result the caller has to try elsewhere.
 */
#include "hex/HexViewClasses.h"

#include "hex/HexEdit.h"
#include "hex/HexEditorScrollbar.h"
#include "hex/HexHelper.h"
#include "hex/Hexchecker.h"
#include "preview/PreviewWindowArrays.h"

namespace HexViewClasses {

QWidget* make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("HexEditor"))
        return new HexEdit(parent);
    if (className == QLatin1String("HexEditorScrollbar"))
        return new HexEditorScrollbar(parent);
    if (className == QLatin1String("HexHelper"))
        return new HexHelper(parent);
    if (className == QLatin1String("Hexchecker"))
        return new Hexchecker(parent);
    // Only fields and buttons use index; the classes above ignore it.
    if (className == QLatin1String("HexHelperField"))
        return new HexHf(index, parent);
    if (className == QLatin1String("HexHelperButton"))
        return new Hexhb(index, parent);
    return nullptr;
}

}
