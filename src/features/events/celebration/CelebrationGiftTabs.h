#pragma once

#include <optional>

#include "features/events/celebration/CelebrationTab.h"
#include "proto/festival_activity.pb.h"

class UIButton;
class RewardPreview;

/// A way to the festival boss's NPC.
class CelebrationBossHuntTab : public CelebrationTab {
protected:
    void build() override;
};

/// A way to the treasure hunt.
class CelebrationTreasureHuntTab : public CelebrationTab {
protected:
    void build() override;
};

/// Today's festival bosses and their drops, a claim, and quick ways to three boss maps.
class CelebrationRandomBossTab : public CelebrationTab {
public:
    void takeRecord(const moxproto::m_festival_activity_info_toc& record) override;

protected:
    void build() override;

private:
    void showBossOfToday();

    Handle<UIButton> claim_;
    std::optional<moxproto::m_festival_activity_info_toc> randbossData_;
};

/// The festival gift, claimed free or three times over for diamonds.
class CelebrationLoginGiftTab : public CelebrationTab {
public:
    void takeRecord(const moxproto::m_festival_activity_info_toc& record) override;

protected:
    void build() override;

private:
    Handle<UIButton> claim_;
    Handle<RewardPreview> gifts_;
};

/// What a single recharge returns, a tier a line.
class CelebrationRebateTab : public CelebrationTab {
protected:
    void build() override;
};

/// The gift of every recharge step.
class CelebrationGiveawayTab : public CelebrationTab {
protected:
    void build() override;
};
