#pragma once

#include "desktop/ApplicationSearch.h"

#include <optional>

// The search on this system: launcher entries in the XDG application folders, programs in
// /opt and ~/Applications, AppImages in the home folder, and everything on the volumes a user
// mounts (below /media, /run/media and /mnt). Each place belongs to the volume it lies on.
// Walks never follow a link to a folder, never leave the place's own mount, skip hidden
// items and folders they may not read, and look at the stop flag at every entry.
class ApplicationWalker : public ApplicationSearch {
public:
    static constexpr int kWholeVolumeDepth = 6;

    // The system's volumes and places, looked up afresh at every search.
    ApplicationWalker() = default;
    // A fixed list of volumes, as tests give it.
    explicit ApplicationWalker(QList<Volume> volumes) : m_fixed(std::move(volumes)) {}

    QList<Volume> volumes() override;
    int searchVolume(const Volume& volume, const QString& text, const std::atomic<bool>& stop,
                     const Found& found) override;

    // The places of this system: the XDG application folders from the environment, /opt,
    // ~/Applications and the home folder (AppImages).
    static QList<Place> systemPlaces();
    // Volumes in mountPoints' order, each with the places lying on it (their roots made real;
    // missing ones left out); a volume a user mounts is searched whole and needs no places.
    static QList<Volume> plan(const QList<QByteArray>& mountPoints, const QList<Place>& places);
    static bool isUserMount(const QByteArray& mountPoint);

private:
    std::optional<QList<Volume>> m_fixed;
};
