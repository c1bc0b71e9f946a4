/*
 * Adds nothing to QProgressBar but a type of its own.
 */
#include "controls/tembryProgressbar.h"

tembryProgressbar::tembryProgressbar(QWidget* parent)
    : QProgressBar(parent)
{
}

tembryProgressbar::~tembryProgressbar() = default;
