#pragma once

#include "runtime/Controller.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/PanelOpener.h"

class NewYearActivityView;
class UseXuYuanItemView;
class MonsterDamageRankingView;
class Label;

/// The New Year event: its panel with the wish-coin dialog, and the beast fight's HUD on map 10001: the damage ranking
/// that slides away behind a side button, the count-down badge, and the prompt to go there when the beast appears.
class NewYearActivityController : public Controller<NewYearActivityController> {
public:
    void init();

    NewYearActivityView* panel() const;
    /// The badge counts down to `endTime`; an end already past removes it.
    void showActCountDownInfo(int64_t endTime);

private:
    /// The panel opens half a second after it is asked for; false, as its slot's gate.
    bool openLater(const OpenCloseRequest& request);
    void mapChangeHandler();
    void damageViewVisiableHandler(bool visible);
    void promptBeast();
    void endBeastEvent();
    void removeBadge();

    PanelOpener<NewYearActivityView> panel_;
    PanelOpener<UseXuYuanItemView> wishDialog_;
    PanelOpener<MonsterDamageRankingView> damageView_;
    Handle<Node> sideButton_;
    Handle<Node> badge_;
    Handle<Label> badgeLabel_;
    int64_t countdownEnd_ = 0;
    Deadline countdown_;
    Deadline opening_;
    bool promptPending_ = false;
};
