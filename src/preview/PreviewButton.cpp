#include "preview/PreviewButton.h"

#include "resources/ProjectPictures.h"

PreviewButton::PreviewButton(QWidget* parent)
    : TembryButton(parent)
{
}

void PreviewButton::show(int mode)
{
    m_art = mode;
    if (isHidden())
        setVisible(true);
    if (mode == 1) {
        setBalloonhelp(QStringLiteral("Show Preview"));
        setMaskIcon(Vorschau());
    } else if (mode == 2 || mode == 3) {
        setBalloonhelp(QStringLiteral("Show controller"));
        setMaskIcon(XBcontroller());
    }
    if (mode != m_artold)
        redraw();
    m_artold = mode;
}

void PreviewButton::show()
{
    show(m_artold);
}

void PreviewButton::hide()
{
    if (!isHidden())
        setVisible(false);
}

// The overlay look: no background of its own, so the picture beneath shows through.
void PreviewButton::open()
{
    setButtonType(50);
    setHasMo(true);
    setDontclear(true);
    TembryButton::open();
}

void PreviewButton::mouseDrag(int x, int y)
{
    TembryButton::mouseDrag(x, y);
    redraw();
}

void PreviewButton::mouseUp(int x, int y)
{
    TembryButton::mouseUp(x, y);
    redraw();
}

// Takes the darkening away as the pointer leaves.
void PreviewButton::MouseExit()
{
    TembryButton::MouseExit();
    redraw();
}
