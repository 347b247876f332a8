#pragma once

#include <optional>

#include "features/events/celebration/CelebrationTab.h"
#include "proto/festival_activity.pb.h"

template <class Item>
class ListView;
class UIButton;
class RewardPreview;

/// The ranking of the diamonds spent in the celebration, and the player's own targets.
class CelebrationConsumeRankTab : public CelebrationTab {
public:
    struct Place {
        int64_t position = 0;
        int64_t id = 0;
        int64_t gift = 0;
        std::string name;  ///< of the holder; empty while the place waits
    };

    void takeRecord(const moxproto::m_festival_activity_info_toc& record) override;

protected:
    void build() override;

private:
    void showTarget(int64_t state);

    std::vector<Place> places_;
    std::vector<int64_t> targets_;  ///< the ids of the target rows, in table order
    int64_t xf_myDataId_ = 0;
    Handle<ListView<Place>> list_;
    Handle<UIButton> target_;
    Handle<RewardPreview> targetRewards_;
};

/// A discounted pack for the next stage of a growth line, with bound diamonds back.
class CelebrationAdvanceTab : public CelebrationTab {
public:
    void takeRecord(const moxproto::m_festival_activity_info_toc& record) override;

protected:
    void build() override;
};
