#pragma once

#include "platform/Installable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

// The search for applications by name over the mounted volumes, one volume at a time, so a
// caller can show which volume it is at. Both calls may run on any thread; the real walker
// keeps no state between calls. Tests install a fake.
class ApplicationSearch : public Installable<ApplicationSearch> {
public:
    static constexpr int kStopped = -128;

    // What a walk looks for under a folder.
    enum Kind : unsigned {
        LauncherEntries = 1,    // `.desktop` entries of Type=Application
        Programs = 2,           // executable ELF images and scripts with an interpreter line
        AppImagesOnly = 4,      // programs named *.AppImage, nothing else
        Bundles = 8,            // Mac application bundles (*.app with Contents/Info.plist)
        Everything = LauncherEntries | Programs | Bundles,
    };

    // One folder walked for kinds, at most depth folders down.
    struct Place {
        QByteArray root;
        unsigned kinds = Everything;
        int depth = 0;
    };

    // A volume and what is searched on it: the whole volume, or only the places lying on it.
    struct Volume {
        QByteArray mountPoint;
        bool whole = false;
        QList<Place> places;
    };

    using Found = std::function<void(const QByteArray& path)>;

    virtual ~ApplicationSearch() = default;

    // The volumes in the order they are searched; the startup volume first.
    virtual QList<Volume> volumes() = 0;
    // Calls found with the path of every application on volume whose name matches text, on the
    // calling thread. 0 when the volume is done, kStopped as soon as stop is seen set.
    virtual int searchVolume(const Volume& volume, const QString& text, const std::atomic<bool>& stop,
                             const Found& found) = 0;

    // Part of the name, without regard to letter case; an empty text matches every name.
    static bool nameMatches(const QString& name, const QString& text);

    static ApplicationSearch& standard();
};
