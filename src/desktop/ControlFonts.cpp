/*
 * Changes a widget's font one attribute at a time: each setter copies the font, alters the copy
 * and sets it back, so the other attributes survive.
 */
#include "desktop/ControlFonts.h"

#include "desktop/OpenEvent.h"

#include <QApplication>
#include <QWidget>

namespace ControlFonts {

void setTextSize(QWidget* control, int pixels)
{
    QFont font = control->font();
    // Qt takes pixel sizes above zero only, so 0 or less keeps the present size.
    if (pixels > 0)
        font.setPixelSize(pixels);
    control->setFont(font);
}

void setTextFont(QWidget* control, const QString& name)
{
    QFont font = control->font();
    const bool system = name.isEmpty() || name.startsWith(QLatin1String("System"), Qt::CaseInsensitive);
    font.setFamilies(system ? QApplication::font().families() : QStringList{name});
    control->setFont(font);
}

void setBold(QWidget* control, bool on)
{
    QFont font = control->font();
    font.setBold(on);
    control->setFont(font);
}

void setFaceOnOpen(QWidget* control, const int& size, const QString& font, std::function<void()> opened)
{
    // size and font are held by reference and read when the control opens, so both variables must
    // still exist then.
    OpenEvent::watch(control, [control, &size, &font, opened = std::move(opened)] {
        setTextSize(control, size);
        setTextFont(control, font);
        if (opened)
            opened();
    });
}

}
