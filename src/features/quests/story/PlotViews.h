#pragma once

#include <set>

#include "features/quests/story/PlotEvents.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "ui/windows/BaseLayer.h"

/// The lines of one phase, typed out one after the other. A touch, or five seconds of reading, moves on.
class PlotTalkView : public BaseLayer {
public:
    explicit PlotTalkView(const OpenCloseRequest& request);

private:
    void build() override { moveOn(); }
    void onTouchEnded(const Touch&) override { moveOn(); }

    void moveOn();
    void showSpeaker(bool ownRole, const std::string& head);
    void write(const std::string& name, const std::string& line);
    void countDown(int seconds);

    PlotTalk talk_;
    size_t nextRow_ = 0;
    /// The writing, and then the count-down.
    Timer timer_;
};

/// Offers to leave the story.
class PlotSkipView : public BaseLayer {
public:
    /// It covers the mini-map, which is not to be tapped through it.
    PlotSkipView() : BaseLayer({.touches = Touches::Inside}) {}

private:
    void build() override;
};

/// Blacks the screen out, types the story's last words and leaves its map.
class PlotClosingView : public BaseLayer {
public:
    PlotClosingView();

private:
    void build() override;
    void writeLine(size_t line);

    Timer writing_;
};

/// The story's tracker, in the place of the quests' while the story is played: its first step whose monster is still to
/// be beaten, with the count, and the last one once all are.
class PlotMissionView : public FbBaseView {
private:
    void build() override;
    void show(const std::set<int64_t>& beaten);
};
