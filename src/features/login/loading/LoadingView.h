#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/animation/AnimationManager.h"
#include "ui/windows/BaseLayer.h"

namespace moxproto {
class p_role_detail;
}

/// The screen between the login and the world. Behind its bar it loads the core tables, starts the features and
/// preloads pictures, a little in each frame. The scene closes it.
class LoadingView : public BaseLayer {
public:
    LoadingView() : BaseLayer({.touches = Touches::Everywhere}) {}

    /// Also preloads the sheets of this role and of the NPCs around it, unless preloading is over.
    void additional(const moxproto::p_role_detail& role);

    /// The loose pictures that it shows beside the login's atlas: its backdrop and its bar, which it lets go as it
    /// closes, and the login's logo. The buttons that lead to it have them decoded ahead, so that its first frame
    /// shows them.
    static std::vector<std::string> picturesShown();

protected:
    void build() override;
    void onEnter() override;
    void onExit() override;

private:
    void step();
    /// The units of progress made; 0 when every table and feature is in.
    int loadStep();
    /// Loads the next entry that has anything to load.
    void preloadNext();
    void countToHundred();
    void advance(int units);
    void update_progress(double percent, int cap);
    void showRandomTip();

    /// An atlas is an entry without a key.
    std::deque<AnimationManager::SheetFiles> preloadList_;
    size_t tablesLoaded_ = 0;
    double progressUnit_ = 0;
    double progress_ = 0;
    bool gameInfoSet_ = false;
    bool preloadDone_ = false;
    Timer timer_;
};
