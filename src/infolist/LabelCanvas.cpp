/*
 * Draws a label swatch in two steps: setflabel reads the item's label number and colour and asks
 * for a repaint, and painting works from these two stored values alone, without going back to the
 * item. Label number 0 selects the cross picture instead of a colour. Exceptions in either step
 * end in Exc::MR.
 */
#include "infolist/LabelCanvas.h"

#include "filesystem/Labels.h"
#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "multimedia/Picture.h"
#include "resources/ProjectPictures.h"

#include <exception>

LabelCanvas::LabelCanvas(QWidget* parent)
    : Canvas(parent)
{
}

LabelCanvas::~LabelCanvas() = default;

void LabelCanvas::setflabel(const FolderItem& item, bool multi)
{
    try {
        // Cleared before the read, so that several items, a missing item, a failed read or an
        // exception all end with the cross.
        m_label = 0;
        if (!multi && !item.isNil() && item.Exists()) {
            const int read = SFolderitemManager::MGetLabel(item);
            // A failed read answers a negative code, which is no label.
            if (read > 0 && read <= 7) {
                m_label = read;
                m_labelcolor = Labels::MgetLabelcolor(read);
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("LabelCanvas.setflabel"));
    }
    refresh();
}

void LabelCanvas::draw(Graphics& g)
{
    try {
        // Composed off screen, so a repaint never shows mask, colour and cross one by one.
        Picture swatch(width(), height());
        Picture& shape = swatch.mask();
        // Filled first, so the mask has a defined value even without a mask picture.
        shape.graphics().setForeColor(Qt::white);
        shape.graphics().fillRect(0, 0, width(), height());
        if (const PictureRef mask = iconcanvasmaske())
            shape.graphics().drawPicture(*mask, 0, 0);
        if (m_label != 0) {
            swatch.graphics().setForeColor(m_labelcolor);
            swatch.graphics().fillRect(0, 0, width(), height());
        } else if (const PictureRef cross = iconcanvaskreuz()) {
            swatch.graphics().drawPicture(*cross, 0, 0);
        }
        g.drawPicture(swatch, 0, 0);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("LabelCanvas.draw"));
    }
}

void LabelCanvas::paint(Graphics& g)
{
    draw(g);
}

bool LabelCanvas::mouseDown(int x, int y)
{
    return onMousedown ? onMousedown(x, y) : false;
}
