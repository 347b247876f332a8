#pragma once

#include "engine/Node.h"
#include "platform/bridges/PhoneApp.h"

struct MovieOptions {
    /// The launcher starts the game itself: the movie hands over to nothing.
    bool needstartgame = false;
    /// What happens on iPhone and iPad.
    enum class OnIos { PlayNatively, WaitForTouch } onIos = OnIos::PlayNatively;
};

/// Plays the opening video, which a touch skips, and hands over to `UpdateView`.
class LoginMovie : public Node {
public:
    explicit LoginMovie(MovieOptions options = {}) : options_(options) {}

    /// The arguments name the movie for the iOS application's player.
    void start(const std::string& name, const std::string& type);
    void stop();
    void resume();

protected:
    void onEnter() override;

private:
    void onVideoEvent(VideoPlayer::Event event);
    void enterGame();

    MovieOptions options_;
    std::unique_ptr<VideoPlayer> videoPlayer_;
};
