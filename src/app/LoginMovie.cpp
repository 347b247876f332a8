#include "app/LoginMovie.h"

#include "app/update/UpdateView.h"
#include "base/Log.h"
#include "engine/Stage.h"
#include "platform/bridges/Bridges.h"
#include "platform/bridges/Device.h"
#include "ui/windows/BackKey.h"

void LoginMovie::onEnter() {
    setTouchHandler({.began =
                         [this](const Touch&) {
                             enterGame();
                             return true;
                         },
                     .anywhere = true});
    // Every key is the movie's; the back key goes to it as to any window, so that a question over it hears it first.
    Stage::getInstance().addKeyListener(*this, [this](const KeyEvent& event) {
        if (videoPlayer_) {
            // A key takes the phone's player out of its full-screen mode.
            videoPlayer_->setFullScreenEnabled(false);
            videoPlayer_->setFullScreenEnabled(true);
        }
        return event.key != Key::Back;
    });
    ui::answerBackKey(*this, [] {
        askToExit();
        return true;
    });
}

void LoginMovie::start(const std::string& name, const std::string& type) {
    if (videoPlayer_) return;
    if (UpdateHelper::isIosDevice()) {
        if (options_.onIos == MovieOptions::OnIos::WaitForTouch) return;
        IosInteractive::startMp4(name, type);
        return enterGame();
    }
    videoPlayer_ = Bridges::phone().createVideoPlayer();
    videoPlayer_->reported.connect(*this, [this](VideoPlayer::Event event) { onVideoEvent(event); });
    videoPlayer_->setFullScreenEnabled(true);
    videoPlayer_->play("res/startmovie.mp4");
}

void LoginMovie::stop() {
    if (videoPlayer_) videoPlayer_->stop();
}

void LoginMovie::resume() {
    if (videoPlayer_) videoPlayer_->resume();
}

void LoginMovie::onVideoEvent(VideoPlayer::Event event) {
    switch (event) {
        case VideoPlayer::Event::Playing: return gprint("the start movie plays");
        case VideoPlayer::Event::Stopped: return gprint("the start movie has stopped");
        case VideoPlayer::Event::Paused:
        case VideoPlayer::Event::Completed: return enterGame();
    }
}

void LoginMovie::enterGame() {
    removeFromParent();
    stop();
    if (!options_.needstartgame) Stage::getInstance().getRoot().add<UpdateView>().startUpdate();
}
