#pragma once

#include "settings/MetaData.h"

#include <QString>

// The metadata module's text clean-up, beside its settings.
namespace MetaData {

// The text without its trailing control characters (codes below 32); a blank ends the strip.
QString Mchomp(const QString& text);

}
