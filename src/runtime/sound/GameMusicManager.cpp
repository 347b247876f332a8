/*
 * Decides whether and when music and effects reach the audio platform. After `init`, each map
 * change reads the music setting again and schedules the new map's music; effects pass the mute,
 * download and settings checks one by one. The flags, the timer and the counters live in the
 * `Sound` singleton, which also owns the timers and the listener.
 */
#include "runtime/sound/GameMusicManager.h"

#include <map>
#include <set>

#include "platform/Audio.h"
#include "runtime/Hook.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "runtime/util/Reports.h"
#include "tables/mapClientVO.h"
#include "tables/soundInfo.h"

namespace GameMusicManager {
namespace {

constexpr double MAP_MUSIC_DELAY = 3.5;

struct Sound : Singleton<Sound>, Owner {
    bool musicOn = false;
    bool muted = false;
    Timer delayedMusic;
    std::set<std::string> playedOnce;
    std::map<std::string, std::size_t> timesPlayed;  ///< by sound key, to take its variants in turn
};

void loopMusic(const std::string& name) {
    const std::string path = "music/" + name + ".mp3";
    // A track still to be downloaded is skipped, and whatever plays now goes on.
    if (dataGlobal().isDownloaded(path)) Audio::getInstance().playMusic(path);
}

void gameEnterHandler() {
    // Overrides what `stopMusic` or `resumeMusic` set on the map before.
    Sound::getInstance().musicOn = callHook(SoundSettings::getInstance().back_sound);
    delayPlayMusic();
}

std::string nextVariant(const std::string& key) {
    const auto row = gameconfig::soundInfo().find(key);
    if (!row) return key;
    const auto& variants = row->soundlist();
    // The counter is kept per key and grows with each call: three variants are taken as 0, 1, 2,
    // 0. The empty case is tested first, as the remainder by zero is undefined.
    return variants.empty() ? key : variants[Sound::getInstance().timesPlayed[key]++ % variants.size()];
}

}  // namespace

void init() {
    listen<EventType::CHANGED_MAP>(&Sound::getInstance(), gameEnterHandler);
}

void delayPlayMusic() {
    Sound& sound = Sound::getInstance();
    Audio::getInstance().stopMusic();
    // Dropping the pending start means that several quick map changes lead to one start, counted
    // from the last.
    sound.delayedMusic.stop();
    sound.delayedMusic = after(&sound, MAP_MUSIC_DELAY, playMusic);
}

void playMusic() {
    // Checked when the delay is over, so a `stopMusic` or mute during the wait keeps the music
    // from starting. The map is looked up then too.
    if (Sound::getInstance().muted || !Sound::getInstance().musicOn) return;
    const auto map = gameconfig::mapClientVO().find(gameGlobal().map.mapId);
    if (!map || map->s5_musicSrc().empty()) return;
    GameUtil::printResPath(map->s5_musicSrc());
    loopMusic(map->s5_musicSrc());
}

void stopMusic() {
    Sound::getInstance().musicOn = false;
    Audio::getInstance().stopMusic();
}

void resumeMusic() {
    Sound::getInstance().musicOn = true;
    playMusic();
}

void playLoginMusic() {
    loopMusic("denglu");
}

void playCreateRoleMusic() {
    loopMusic("createrole");
}

void playEffect(const std::string& path, EffectOptions options) {
    GameUtil::printResPath(path);
    Sound& sound = Sound::getInstance();
    if (sound.muted || !dataGlobal().isDownloaded(path)) return;
    if (!callHook(SoundSettings::getInstance().isPlayAttackMusic)) return;
    if (options.once) {
        // Reached only after the checks above, so a suppressed sound opens no window. With a
        // window of 1 second, a sound played at 0 is dropped at 0.4 and plays again at 1.2.
        if (!sound.playedOnce.insert(path).second) return;
        after(&sound, options.window, [path] { clearEffect(path); });
    }
    Audio::getInstance().playEffect(path);
}

void playEffect2(const std::string& key, EffectOptions options) {
    playEffect("sounds/" + nextVariant(key) + ".mp3", options);
}

void clearEffect(const std::string& path) {
    Sound::getInstance().playedOnce.erase(path);
}

void stopAllEffect() {
    Audio::getInstance().stopAllEffects();
}

void setMute(bool muted) {
    // Only holds back new sounds; `pauseSound` also halts those already playing.
    Sound::getInstance().muted = muted;
}

void pauseSound() {
    setMute(true);
    Audio::getInstance().pauseMusic();
    Audio::getInstance().pauseAllEffects();
}

void resumeSound() {
    setMute(false);
    Audio::getInstance().resumeMusic();
    Audio::getInstance().resumeAllEffects();
}

}  // namespace GameMusicManager
