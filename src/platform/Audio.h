#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"

struct Mix_Chunk;
struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): the sound library's own name for its music

/// Plays music and sound effects by resource name. Without a sound device, or without the file, there is silence.
/// The sound library is bound on a thread of its own when the first sound that has a file is asked for; until it is
/// in, the music and the effects to preload are remembered, and effects to play are let go.
class Audio : public Singleton<Audio> {
public:
    ~Audio();

    /// Loops the file in place of any earlier music.
    void playMusic(const std::string& name);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    /// The music last asked for, audible or not; empty once stopped.
    const std::string& currentMusic() const { return musicName_; }

    void preloadEffect(const std::string& name);
    void playEffect(const std::string& name);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    /// Every effect asked for, audible or not.
    Signal<const std::string&> effectPlayed;

private:
    enum class Device { Untried, Binding, Open, Absent };

    /// Opens the device when the first sound is really there to play.
    bool openDevice();
    /// In the frame after the library is bound.
    void libraryBound(bool installed);
    Mix_Chunk* effect(const std::string& name);

    Device device_ = Device::Untried;
    _Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::map<std::string, Mix_Chunk*> effects_;
    std::vector<std::string> preloads_;
};
