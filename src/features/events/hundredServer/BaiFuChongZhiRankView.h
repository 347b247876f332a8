#pragma once

#include <string>
#include <vector>

#include "features/events/hundredServer/BaiFuTab.h"
#include "game/util/Rewards.h"

namespace moxproto {
class m_ranking_list_toc;
class p_bf_client;
}  // namespace moxproto

template <class Item>
class ListView;

/// The event's spending board: the ten places, what each brings and who holds it, and the player's own figure.
class BaiFuChongZhiRankView : public BaiFuTab {
public:
    struct Place {
        int64_t place = 0;
        ItemList rewards;
        std::string holder;  ///< empty while the place is vacant
    };

    void updateData(const moxproto::m_bf_info_toc& reply) override;

protected:
    void build() override;

private:
    void updateRankData(const moxproto::m_ranking_list_toc& reply);
    void redraw();

    std::vector<Place> datalist_;
    std::vector<std::string> rank_list_;
    Handle<ListView<Place>> table_;
};
