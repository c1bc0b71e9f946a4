#pragma once

#include "desktop/HotKeys.h"

#include <memory>

class XConnection;

// Hot keys as key grabs on the root window, in every Num Lock / Caps Lock variant, with
// detectable auto-repeat so a held key is one press and one release.
class X11HotKeys : public HotKeys {
    Q_OBJECT
public:
    explicit X11HotKeys(XConnection* connection);   // null: no X server, every grab refused
    ~X11HotKeys() override;

    int grab(quint32 signature, int id, int macKeyCode, int carbonMask) override;
    QList<int> grabKeys(const QList<Key>& keys) override;
    void ungrab(quint32 signature, int id) override;
    bool isAvailable() const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
