#pragma once

#include "platform/FolderItem.h"

#include <QList>
#include <QString>

// One attribute command of the main window ("Lock", "Set stationary", "Custom icon",
// "Invisible", "Extension visible", "Change label") carried out on items one after the other,
// in their order, as the batch job of that single command does.
namespace AttributeBatch {

// flag is the attribute's new state ("Extension visible": whether the extension is hidden),
// value the label of "Change label". Making items invisible asks for each item unless Option is
// held. Each failure is told on its own; answers the first one's code, 0 when all went well.
int run(const QString& command, bool flag, int value, const QList<FolderItem>& items);

// run over the current item set; then, whatever came of it, the current item shown again at
// once, information only, without metadata.
void MfileExeBatch(const QString& command, bool flag, int value);

}
