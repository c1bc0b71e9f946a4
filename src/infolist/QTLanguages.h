#pragma once

#include <QPoint>
#include <QStringList>

// The regions (languages) of QuickTime user-data text as the info list offers them.
namespace QTLanguages {

// One text per region code, from TembryMovieManager::EEQTLanguageCode: empty for a code
// without a name.
QStringList regionNames();

// The region menu of the "QT userdata" header at a screen point: the named regions in code
// order; the code chosen, -1 for none.
int HCQTLanguage(const QPoint& screen);

}
