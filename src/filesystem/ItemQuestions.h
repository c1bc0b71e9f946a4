#pragma once

#include <QString>

// How the file layer asks the user: a beep and a modal alert whose buttons carry the captions
// given (an empty second or third caption shows no button, an empty first one shows "OK").
// The answer is the number of the button pressed, 1 for the first; 0 when nothing was asked,
// which every caller reads as the choice that changes nothing.
namespace ItemQuestions {

int ask(const QString& text, const QString& caption1, const QString& caption2 = {}, const QString& caption3 = {});
// The alert with the single button "OK".
void inform(const QString& text);

}
