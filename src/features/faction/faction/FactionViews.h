#pragma once

#include "runtime/time/Deadline.h"
#include "ui/windows/BasePanel.h"

/// The faction NPC's panel: what the factions are, and the way to choose or change one.
class FactionNpcView : public BasePanel {
public:
    FactionNpcView() : BasePanel({.style = 2}) {}

    void setGuideObject() override;

protected:
    void build() override;
    void onCloseClickedHandler() override;
};

/// The choice between the demon faction, the god faction and a random join with a bonus.
class FactionChooseView : public BasePanel {
public:
    FactionChooseView() : BasePanel({.style = 2}) {}

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void doAction(int factionId);
};

/// The change to the other faction: its cost for the role, or for the whole guild of its leader, and its cool-down.
class FactionChangeView : public BasePanel {
public:
    FactionChangeView() : BasePanel({.style = 2}) {}

    /// The cool-down reply: seconds left and the changes made so far.
    void update_cd(int64_t cd, int64_t changeTimes);

protected:
    void build() override;

private:
    void update_time(int64_t endTime);
    void update_schedule(int64_t secondsLeft);
    void showCosts();
    void doAction();

    bool isLeader_ = false;
    int64_t members_ = 1;
    Deadline countdown_;
};

/// Whether closing a panel of the faction NPC needs asking: only without a faction, which bars guilds and events.
void closeAskingWithoutFaction(EventType closeEvent);
