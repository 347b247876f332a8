#pragma once

#include <functional>
#include <string>

#include "base/Singleton.h"

/// The player's sound switches; the settings model fills these in. Unfilled, they are off.
struct SoundSettings : Singleton<SoundSettings> {
    std::function<bool()> back_sound;
    std::function<bool()> isPlayAttackMusic;
};

/// Plays map music and sound effects, unless sound is paused, switched off or the file is not downloaded yet.
namespace GameMusicManager {

void init();

/// Stops the music and starts the current map's a little later.
void delayPlayMusic();
void playMusic();
void stopMusic();
void resumeMusic();

// These two play whatever the settings say.
void playLoginMusic();
void playCreateRoleMusic();

struct EffectOptions {
    bool once = false;  ///< ignore the same sound during `window` seconds
    double window = 1;
};

void playEffect(const std::string& path, EffectOptions options = {});
/// Plays "sounds/<key>.mp3", or the key's variants in turn when the sound table lists some.
void playEffect2(const std::string& key, EffectOptions options = {});
/// Ends the path's window.
void clearEffect(const std::string& path);
void stopAllEffect();

void setMute(bool muted);
void pauseSound();
void resumeSound();

}  // namespace GameMusicManager

namespace AudioManager {

/// Loads the common effects in advance.
void preLoadEffect();

}  // namespace AudioManager
