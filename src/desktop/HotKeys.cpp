/*
 * Supplies the X11 service, made on first use, and a key-by-key grabKeys in which a refusal does
 * not stop later keys.
 */
#include "desktop/HotKeys.h"

#include "desktop/X11HotKeys.h"
#include "desktop/XConnection.h"

HotKeys& HotKeys::standard()
{
    static X11HotKeys* x11 = new X11HotKeys(XConnection::shared());   // lives for the run
    return *x11;
}

QList<int> HotKeys::grabKeys(const QList<Key>& keys)
{
    QList<int> results;
    results.reserve(keys.size());
    for (const Key& key : keys)
        results.append(grab(key.signature, key.id, key.macKeyCode, key.carbonMask));
    return results;
}
