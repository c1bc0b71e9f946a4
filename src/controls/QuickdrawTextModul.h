#pragma once

#include <QFont>
#include <QString>

// Fitting a text to a width in pixels.
namespace QuickdrawTextModul {

// s shortened at its end with an ellipsis so that it is no wider than width pixels in font; s
// itself when it fits or width is 0 or less. Cuts only between whole characters (never inside a
// surrogate pair or a combining sequence). Safe on any thread.
QString TruncText(const QString& s, int width, const QFont& font);

}
