#pragma once

#include <QString>
#include <QtGlobal>

// What the developer console shows of the running program: heap figures and the live objects
// of the widget toolkit (the application object, its windows and everything they own), in a
// fixed walk order: the application's own children, then each top-level window's tree.
namespace RuntimeObjects {

struct ObjectInfo {
    quint64 id = 0;          // the object's address; 0 outside the list
    QString className;
    int references = 0;      // owners holding it: its parent, or 0 for a top-level object
};

qint64 bytesInUse();         // heap bytes allocated and not yet freed
qint64 freeBytes();          // memory the system can still give, MemAvailable
int liveObjectCount();
ObjectInfo object(int index);

}
