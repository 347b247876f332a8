#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "base/Log.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int EFFECT_CHANNELS = 16;
constexpr int ALL_CHANNELS = -1;
constexpr int FOREVER = -1;

}  // namespace

Audio::~Audio() {
    if (device_ != Device::Open) return;
    stopMusic();
    for (const auto& [name, chunk] : effects_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::openDevice() {
    if (device_ != Device::Untried) return device_ == Device::Open;
    device_ = Device::Absent;
    if (LaunchOptions::getInstance().mute || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, BUFFER_SAMPLES) != 0) {
        logWarning("no sound: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(EFFECT_CHANNELS);
    device_ = Device::Open;
    return true;
}

void Audio::playMusic(const std::string& name) {
    stopMusic();
    musicName_ = name;
    const auto path = Files::getInstance().find(name);
    if (!path || !openDevice()) return;
    music_ = Mix_LoadMUS(path->c_str());
    if (!music_ || Mix_PlayMusic(music_, FOREVER) != 0) logWarning("{}: {}", name, Mix_GetError());
}

void Audio::stopMusic() {
    musicName_.clear();
    if (music_) Mix_FreeMusic(std::exchange(music_, nullptr));
}

void Audio::pauseMusic() {
    if (music_) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (music_) Mix_ResumeMusic();
}

Mix_Chunk* Audio::effect(const std::string& name) {
    if (const auto loaded = effects_.find(name); loaded != effects_.end()) return loaded->second;
    const auto path = Files::getInstance().find(name);
    if (!path || !openDevice()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) logWarning("{}: {}", name, Mix_GetError());
    return effects_[name] = chunk;
}

void Audio::preloadEffect(const std::string& name) {
    effect(name);
}

void Audio::playEffect(const std::string& name) {
    effectPlayed.emit(name);
    if (Mix_Chunk* chunk = effect(name)) Mix_PlayChannel(ALL_CHANNELS, chunk, 0);
}

void Audio::stopAllEffects() {
    if (device_ == Device::Open) Mix_HaltChannel(ALL_CHANNELS);
}

void Audio::pauseAllEffects() {
    if (device_ == Device::Open) Mix_Pause(ALL_CHANNELS);
}

void Audio::resumeAllEffects() {
    if (device_ == Device::Open) Mix_Resume(ALL_CHANNELS);
}
