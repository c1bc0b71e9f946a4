#pragma once

#include <QFont>
#include <QString>

#include <functional>

class QWidget;

// Fonts of the standard controls by the names the program uses: "System" and "System.UTF8" are
// the desktop's interface font. Sizes are pixels, as in the drawn controls.
namespace ControlFonts {

// Text size first, then the font, as the controls set them; the control's other font
// attributes stay.
void setTextSize(QWidget* control, int pixels);
void setTextFont(QWidget* control, const QString& name);
void setBold(QWidget* control, bool on);

// When the control opens: its text size and font from the values named (read then, not now),
// then opened, which finishes the face and raises the control's own open event.
void setFaceOnOpen(QWidget* control, const int& size, const QString& font, std::function<void()> opened);

}
