#pragma once

#include <array>

#include "game/widgets/sidePanel/FbBaseView.h"
#include "proto/cross_devil.pb.h"
#include "runtime/time/Deadline.h"

/// A side panel that lists bosses with their level and state, or the time until they come.
class DevilBossListView : public FbBaseView {
protected:
    /// Those of the thunder land can be walked to once they may be fought.
    explicit DevilBossListView(bool walksToBosses)
        : FbBaseView({.layout = "DevilBossListView"}), walksToBosses_(walksToBosses) {}

    void updateView(const std::vector<moxproto::p_devil_boss>& bosses);

private:
    bool walksToBosses_;
};

/// The thunder land's bosses.
class CsWanmoRizAvoBossView : public DevilBossListView {
public:
    CsWanmoRizAvoBossView() : DevilBossListView(true) {}

protected:
    void build() override;
};

/// The abyss boss.
class CsWanmoShenyuanFbView : public DevilBossListView {
public:
    CsWanmoShenyuanFbView() : DevilBossListView(false) {}

protected:
    void build() override;
};

/// The devil island's field and safe house: four bosses, the two bonfires and the time traveller.
class WanMoDaoFbMsgView : public FbBaseView {
public:
    WanMoDaoFbMsgView() : FbBaseView({.size = {293, 330}}) {}

protected:
    void build() override;

private:
    enum Slot { BIG_BONFIRE, SMALL_BONFIRE, TRAVELLER, BOSS1, SLOTS = BOSS1 + 4 };

    void updateView(const moxproto::m_cross_devil_mission_toc& mission);
    void showBonfire(Slot slot, const std::string& line, int status, int remain, int64_t reborn);
    void showTraveller(int status, int64_t time);
    void showBoss(int line, const moxproto::p_devil_boss& boss);
    /// Runs `onSecond` now and each second until `end`, then `onEnd`; a slot has one count at a time.
    void countTo(Slot slot, int64_t end, std::function<void(int64_t)> onSecond, std::function<void()> onEnd);

    std::array<Deadline, SLOTS> counts_;
};
