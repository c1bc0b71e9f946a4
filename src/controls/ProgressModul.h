#pragma once

class tembryProgressbar;

// Shows, advances and removes the main window's progress bar ("cb0") while a batch job runs.
namespace ProgressModul {

void PRStartProgress(int max);
void PRUpdateProgress(int value);
void PRDeleteProgress();

// The bar: the control "cb0" of the main window "list"; nullptr while there is none.
tembryProgressbar* bar();

}
