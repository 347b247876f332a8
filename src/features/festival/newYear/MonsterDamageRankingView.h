#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "proto/yuan_dan.pb.h"
#include "ui/windows/BaseLayer.h"

class TableView;

/// The damage ranking of the New Year beast fight, at the left edge above every panel, with the buffs on sale.
class MonsterDamageRankingView : public BaseLayer {
public:
    MonsterDamageRankingView() : BaseLayer({.touches = Touches::Inside}) {}

    /// Minutes and seconds, the minutes not capped at 59: 425 is "07:05", 4500 "75:00".
    static std::string minutes(int64_t seconds);

    void updateFbInfo(const moxproto::m_yuan_dan_fb_info_toc& info);
    void updateBuffList(std::vector<int32_t> owned);
    void updateRankingView(const moxproto::m_yuan_dan_fb_rank_toc& ranking);
    /// Out of sight to the left, with a little overshoot; `done` follows.
    void slideOut(std::function<void()> done);
    /// Back to where it stood.
    void slideIn();

protected:
    void build() override;

private:
    void buyBuff();

    std::vector<moxproto::p_yuan_dan_rank> ranking_list_;
    std::vector<moxproto::p_yuan_dan_kv> shop_list_;
    std::vector<int32_t> buff_list_;
    Handle<TableView> list_;
    Vec2 resting_;
    bool out_ = false;
};
