#pragma once

#include "text/Textworks_i.h"

#include <QString>

// Text searches of the editor, shared with the kind tests, the current text view and the
// state of the text views.
namespace Textmodul {

// 1 while the current text or hex view holds only part of its file.
inline int Ewarnneu = 0;

// Position of find in s counted from 1, ignoring letter case; 0 when absent or find is empty.
int InstrWoNull(const QString& s, const QString& find);

// The text view shown last; null for none. A view's show sets it, hiding a visible view and
// destroying any text view clear it, whichever view it held.
inline Textworks_i* ECurrEditOrWastefield = nullptr;

}
