#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class QWidget;

// Movie and sound playback (Qt Multimedia and its media backend) lives in a module beside the
// program, libpendrimory_player.so, loaded when the first movie is given to a player.

// One player: the movie's pictures in a widget of the given parent, its sound, its position.
class MoviePlayback {
public:
    // Told on the window's thread as the player's state changes.
    struct Listener {
        std::function<void(qint64 ms)> durationChanged;
        std::function<void(qint64 ms)> positionChanged;
        std::function<void()> playingChanged;
        std::function<void()> loadedChanged;
    };
    enum class Sound { SystemOutput, None };

    virtual ~MoviePlayback() = default;
    // The movie's pictures, a child of the parent the player was made for.
    virtual QWidget* picture() const = 0;
    // Loads the file paused at its start; an empty path empties the player. Sound::None plays
    // without an audio output, as where the system has none.
    virtual void setSource(const QString& path, Sound sound) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // The movie is loaded far enough to be placed at a position.
    virtual bool isLoaded() const = 0;
    virtual qint64 position() const = 0;
    virtual void setPosition(qint64 ms) = 0;
};

// What the module hands out; its entry point, pendrimory_player_module, returns it.
struct PlayerModuleApi {
    int version;
    std::unique_ptr<MoviePlayback> (*make)(QWidget* parent, MoviePlayback::Listener listener);
    void (*prepare)();
};

namespace PlayerModule {

inline constexpr int kVersion = 2;
inline constexpr char kFileName[] = "libpendrimory_player.so";
inline constexpr char kEntry[] = "pendrimory_player_module";

// The module's interface, loaded once from the program's folder; nullptr when it is missing or
// of another version (movies then cannot be played).
const PlayerModuleApi* api();

// Loads the module and readies what the first player would otherwise ready on the window
// thread, for a tenth of a second and more each: the media backend with its list of formats,
// and the window system's GL driver with the answer whether it draws on the processor. Once
// per process; any thread, meant for a worker before the first movie is given to a player.
void prepare();

}
