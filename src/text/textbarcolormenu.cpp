/*
 * Keeps a colour palette open for one press of the mouse: mousedown creates and shows the picker,
 * mousedrag refreshes it, and mouseup closes it and hands its colour to the text bars. The three
 * share scp, which is null when no palette is open, so drag and release test it first.
 */
#include "text/textbarcolormenu.h"

#include "foundation/Exc.h"
#include "foundation/NilObjectException.h"
#include "resources/ProjectPictures.h"
#include "text/Textbar.h"

textbarcolormenu::textbarcolormenu(QWidget* parent)
    : TembryButton(parent)
{
    setButtonType(8);
    try {
        setIcon(TextbarColor());
    } catch (const NilObjectException&) {
        // Without the application's resources the button is drawn without its icon.
    }
    setToolTip(QStringLiteral("Text Color"));
    events.mousedown = [this](int x, int y) { return mousedown(x, y); };
    events.mousedrag = [this](int x, int y) { return mousedrag(x, y); };
    events.mouseup = [this](int x, int y) { return mouseup(x, y); };
}

// A disabled button returns false before a picker exists. Otherwise the result is true, even after
// a caught exception.
bool textbarcolormenu::mousedown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        if (!isEnabled())
            return false;
        scp = std::make_unique<TembryColorPicker>();
        scp->setPic(FarbPaletteText());
        scp->setSpace(1);
        scp->setRaster(11);
        scp->setPensize(3);
        // Over the button's bottom edge.
        const QPoint at = mapToGlobal(QPoint(0, height() - 4));
        scp->showWin(at.x(), at.y());
    } catch (...) {
        Exc::MR(std::current_exception(), "textbarcolormenu.mousedown");
    }
    return true;
}

bool textbarcolormenu::mousedrag(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    if (scp)
        scp->update();
    return true;
}

bool textbarcolormenu::mouseup(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        const QList<Textbar*> bars = Textbar::barsOf(this);
        if (scp) {
            // The colour is taken before reset, which destroys the picker.
            const QColor colour = scp->closeWin();
            scp.reset();
            // Released outside the palette: no colour.
            if (colour.isValid())
                for (Textbar* bar : bars)
                    bar->setcolor(colour);
        }
        // This also runs when no colour was picked, so the focus returns after a release outside
        // the palette too.
        for (Textbar* bar : bars)
            bar->setfieldfocus();
    } catch (...) {
        Exc::MR(std::current_exception(), "textbarcolormenu.mouseup");
    }
    return true;
}
