/*
 * Takes heap and memory figures from the C library and /proc, and numbers the toolkit's live
 * objects. The count and the lookup each walk the object trees afresh, so an index stays
 * meaningful only while no object is created or destroyed in between.
 */
#include "platform/RuntimeObjects.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <malloc.h>

#include <vector>

namespace RuntimeObjects {

namespace {

void collect(QObject* object, std::vector<QObject*>& out)
{
    out.push_back(object);
    for (QObject* child : object->children())
        collect(child, out);
}

std::vector<QObject*> liveObjects()
{
    std::vector<QObject*> objects;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return objects;
    collect(application, objects);
    // A window with a parent is left to the walk of that parent's tree; starting from it here too
    // would list it twice.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->parent() == nullptr)
            collect(window, objects);
    return objects;
}

}

qint64 bytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped outside the arenas, so uordblks alone would miss them.
    return static_cast<qint64>(info.uordblks + info.hblkhd);
}

qint64 freeBytes()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    // A /proc file has no size, so it is read whole rather than line by line to its end.
    const QList<QByteArray> lines = meminfo.readAll().split('\n');
    // "MemAvailable:   2048 kB" loses its 13-character label, the first field gives 2048, and the
    // result is 2097152 bytes.
    for (const QByteArray& line : lines)
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

int liveObjectCount()
{
    return static_cast<int>(liveObjects().size());
}

ObjectInfo object(int index)
{
    const std::vector<QObject*> objects = liveObjects();
    if (index < 0 || index >= static_cast<int>(objects.size()))
        return {};
    QObject* found = objects[static_cast<size_t>(index)];
    return {reinterpret_cast<quintptr>(found), QString::fromLatin1(found->metaObject()->className()),
            found->parent() != nullptr ? 1 : 0};
}

}
