/*
 * Plays one looping piece of music and up to sixteen effects at once through SDL_mixer. A sound
 * whose file is found goes through openDevice(), which at first only starts the loading of the
 * library and refuses. The result returns by the Inbox to libraryBound(), which asks again for the
 * remembered preloads and music, and that second request opens the device. `device_` holds the
 * stage reached, and the mixer's functions may be called only once the library is known to be
 * there. Effects stay loaded until the destructor; music is loaded anew each time.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <thread>

#include "base/Inbox.h"
#include "base/Log.h"
#include "platform/Files.h"
#include "platform/LateLibrary.h"
#include "platform/LaunchOptions.h"

namespace {

// clang-format off
#define MIXER_FUNCTIONS(X) \
    X(Mix_OpenAudio) X(Mix_AllocateChannels) X(Mix_CloseAudio) X(Mix_Quit) X(Mix_LoadMUS) X(Mix_FreeMusic) \
    X(Mix_PlayMusic) X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_LoadWAV_RW) X(Mix_FreeChunk) \
    X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_Pause) X(Mix_Resume)
// clang-format on
LATE_FUNCTIONS(Mixer, MIXER_FUNCTIONS)

/// Sound is bound when the first sound is played, so that the game starts without the mixer's codecs.
const Mixer& mixer() {
    // Dereferences without a test: call it only after mixerInstalled() has returned true, which an
    // open device implies.
    return *lateLibrary<Mixer>("libSDL2_mixer-2.0.so.0");
}

bool mixerInstalled() {
    return lateLibrary<Mixer>("libSDL2_mixer-2.0.so.0") != nullptr;
}

/// For the process: once bound, the library stays.
std::atomic<bool> mixerBound{false};

constexpr int SAMPLE_RATE = 44100;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int EFFECT_CHANNELS = 16;
constexpr int ALL_CHANNELS = -1;
constexpr int FOREVER = -1;
constexpr int UNTIMED = -1;

}  // namespace

// In any state but Open nothing was loaded and there is nothing to close. Music and chunks are
// freed first, while the mixer that owns their format is still open.
Audio::~Audio() {
    if (device_ != Device::Open) return;
    stopMusic();
    for (const auto& [name, chunk] : effects_) mixer().Mix_FreeChunk(chunk);
    mixer().Mix_CloseAudio();
    mixer().Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::openDevice() {
    // Only Untried goes on. Binding and Absent refuse at once, so a failed device is not tried
    // again for each sound.
    if (device_ != Device::Untried) return device_ == Device::Open;
    if (LaunchOptions::getInstance().mute) {
        device_ = Device::Absent;
        return false;
    }
    if (!mixerBound) {
        device_ = Device::Binding;
        std::thread([sender = Inbox::sender()] {
            const bool installed = mixerInstalled();
            // Set after the load has ended, whether or not it succeeded; openDevice() asks
            // mixerInstalled() for the outcome.
            mixerBound = true;
            // An audio made since (the client started afresh) has not asked: it binds for itself when it does.
            sender.post([installed] {
                if (Audio* audio = Audio::existing(); audio && audio->device_ == Device::Binding)
                    audio->libraryBound(installed);
            });
        }).detach();
        return false;
    }
    // Set ahead of the attempts, so that each early return below leaves the device Absent.
    device_ = Device::Absent;
    if (!mixerInstalled() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mixer().Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) != 0) {
        logWarning("no sound: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer().Mix_AllocateChannels(EFFECT_CHANNELS);
    device_ = Device::Open;
    return true;
}

void Audio::libraryBound(bool installed) {
    // Back to Untried, not Open: the next sound with a file opens the device, now that
    // `mixerBound` is set.
    device_ = installed ? Device::Untried : Device::Absent;
    if (!installed) return;
    for (const std::string& name : std::exchange(preloads_, {})) effect(name);
    // The name is copied because playMusic() takes a reference and first calls stopMusic(), which
    // clears `musicName_`.
    if (!musicName_.empty() && !music_) playMusic(std::string(musicName_));
}

void Audio::playMusic(const std::string& name) {
    stopMusic();
    // Kept before the file and the device are tried, so that currentMusic() and libraryBound()
    // know of music that could not start yet.
    musicName_ = name;
    const auto path = Files::getInstance().find(name);
    if (!path || !openDevice()) return;
    music_ = mixer().Mix_LoadMUS(path->c_str());
    if (!music_ || mixer().Mix_PlayMusic(music_, FOREVER) != 0) logWarning("{}: {}", name, Mix_GetError());
}

void Audio::stopMusic() {
    musicName_.clear();
    if (music_) mixer().Mix_FreeMusic(std::exchange(music_, nullptr));
}

void Audio::pauseMusic() {
    // `music_` is set only while the device is open, so this test also covers the mixer's
    // presence.
    if (music_) mixer().Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (music_) mixer().Mix_ResumeMusic();
}

Mix_Chunk* Audio::effect(const std::string& name) {
    if (const auto loaded = effects_.find(name); loaded != effects_.end()) return loaded->second;
    const auto path = Files::getInstance().find(name);
    if (!path || !openDevice()) return nullptr;
    // The final 1 makes the mixer close the file's stream itself, also when loading fails.
    Mix_Chunk* chunk = mixer().Mix_LoadWAV_RW(SDL_RWFromFile(path->c_str(), "rb"), 1);
    if (!chunk) logWarning("{}: {}", name, Mix_GetError());
    // A null chunk is kept too: a file that cannot be decoded is logged once and not read again.
    return effects_[name] = chunk;
}

void Audio::preloadEffect(const std::string& name) {
    // effect() has to run first, since it may be the call that moves the device to Binding.
    if (!effect(name) && device_ == Device::Binding) preloads_.push_back(name);
}

void Audio::playEffect(const std::string& name) {
    effectPlayed.emit(name);
    // Takes the first free channel and plays the chunk once. With all sixteen busy the effect is
    // dropped.
    if (Mix_Chunk* chunk = effect(name)) mixer().Mix_PlayChannelTimed(ALL_CHANNELS, chunk, 0, UNTIMED);
}

void Audio::stopAllEffects() {
    if (device_ == Device::Open) mixer().Mix_HaltChannel(ALL_CHANNELS);
}

void Audio::pauseAllEffects() {
    if (device_ == Device::Open) mixer().Mix_Pause(ALL_CHANNELS);
}

void Audio::resumeAllEffects() {
    if (device_ == Device::Open) mixer().Mix_Resume(ALL_CHANNELS);
}
