#pragma once

#include <QString>

// The print margins: stored in whole points, shown in whole millimetres.
namespace PrintMargins {

// Points shown as millimetres, rounded to the whole number.
int millimetresOf(int points);

// The leading number of a field's text read as millimetres (0 when the text starts with none),
// in points cut toward zero.
int pointsOf(const QString& millimetreText);

struct Points {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Points&, const Points&) = default;
};

// The stored margins.
Points stored();
// What the plain-text field prints with: the stored margins while "Use margins" is set, else none.
Points forPlainText();

}
