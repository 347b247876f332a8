/*
 * Checks that sound plays when it can and that a missing file, a damaged file or a missing device
 * is met with silence. Requests are made before the mixer library is bound, and the test then
 * waits for the last one to start.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "base/Bytes.h"
#include "base/Inbox.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/LaunchOptions.h"
#include "support/Sandbox.h"

namespace {

/// A tenth of a second of 16-bit mono silence.
std::string wave() {
    constexpr uint32_t RATE = 22050, SAMPLES = RATE / 10;
    // Writes the low byte first, as the format wants: 22050 in four bytes is 22 56 00 00 in hex.
    const auto little = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
        return out;
    };
    return "RIFF" + little(36 + SAMPLES * 2, 4) + "WAVEfmt " + little(16, 4) + little(1, 2) + little(1, 2) +
           little(RATE, 4) + little(RATE * 2, 4) + little(2, 2) + little(16, 2) + "data" + little(SAMPLES * 2, 4) +
           std::string(SAMPLES * 2, '\0');
}

void playEverything() {
    LaunchOptions::getInstance().mute = false;
    files::write(scratchFolder() / "tune.wav", wave());
    // Starts like a wave file but breaks off before any format or sound data.
    files::write(scratchFolder() / "broken.wav", "RIFF....WAVEfmt ");
    Files::getInstance().addSearchFolder(scratchFolder());
    Audio& audio = Audio::getInstance();
    // The good file comes last, so it is the music left wanted once the library is bound. The name
    // is kept even for files that cannot play.
    for (const char* name : {"missing.wav", "broken.wav", "tune.wav"}) {
        audio.playEffect(name);
        audio.playMusic(name);
        EXPECT_EQ(audio.currentMusic(), name);
    }
    audio.pauseMusic();
    audio.resumeMusic();
}

/// The library is bound on a thread of its own; what was asked meanwhile comes in the frame after.
void awaitTheLibrary() {
    // Gives up after about 5 s, and the caller's check then fails.
    for (int frame = 0; frame < 500 && !Mix_PlayingMusic(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Inbox::drain();
    }
}

TEST(Audio, PlaysWhatIsThereAndIsSilentWithoutAFileOrADevice) {
    playEverything();
    awaitTheLibrary();
    EXPECT_TRUE(Mix_PlayingMusic()) << "the music asked for while the library was bound";
    EXPECT_EQ(Audio::getInstance().currentMusic(), "tune.wav");
    Audio::getInstance().playMusic("broken.wav");
    EXPECT_FALSE(Mix_PlayingMusic()) << "a damaged file is silence";
    Audio::getInstance().playMusic("tune.wav");
    EXPECT_TRUE(Mix_PlayingMusic()) << "once bound, at once";
    Audio::getInstance().stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());

    // Starts afresh, so that the driver name set next is in place before audio is opened again.
    restartProcess();
    ::setenv("SDL_AUDIODRIVER", "nothing-here", 1);
    playEverything();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
