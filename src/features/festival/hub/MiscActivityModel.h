#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "game/items/ItemConstant.h"
#include "proto/jieri.pb.h"
#include "proto/jieri_bhxq.pb.h"
#include "proto/jieri_denglu.pb.h"
#include "proto/jieri_dkwm.pb.h"
#include "proto/jieri_duixueren.pb.h"
#include "proto/jieri_jidc.pb.h"
#include "proto/jieri_lianchonghaoli.pb.h"
#include "proto/jieri_nianshou.pb.h"
#include "proto/jieri_qifu.pb.h"
#include "proto/jieri_qxjf.pb.h"
#include "proto/jieri_recharge.pb.h"
#include "proto/jieri_tylx.pb.h"
#include "proto/jieri_xqyh.pb.h"
#include "proto/jieri_xunbao.pb.h"
#include "ui/model/BaseModel.h"

/// The holiday activities that the hub knows, by the ids of the server's list.
namespace holiday {
constexpr int RECHARGE_REBATE = 101, PRAYER = 102, FLOWERS = 103, RANDOM_MONSTERS = 104, BIG_BOSS = 105, BLESSING = 106,
              LOGIN = 107, FIREWORKS = 108, FEAST = 109, RABBIT = 110, NIAN_BEAST = 111, SNOW_COLLECTING = 112,
              SNOWMAN = 113, LIAN_CHONG = 114, TREASURE_HUNT = 115, EXCHANGE = 116;

constexpr int64_t BIG_BOSS_MAP_COPY_TYPE = 13, RABBIT_COPY_TYPE = 14, NIAN_BEAST_COPY_TYPE = 16;
}  // namespace holiday

/// The client's copy of the holiday activities that the server announces for the festival hub: the list with its open
/// flags and red points, and the records of the single activities. Each record's signal tells the pages that show it;
/// a page that is closed simply misses it.
class MiscActivityModel : public BaseModel, public Singleton<MiscActivityModel> {
public:
    using Activity = moxproto::p_jieri_desc;
    using LianChong = moxproto::p_jieri_lianchong;

    /// The festival item whose count the main screen watches for the hub icon's dot.
    static constexpr int64_t ITEMID = ItemId::HOLIDAY_TOKEN;
    /// An activity stays open for a day after its announced end.
    static constexpr int64_t GRACE_SECONDS = 86400;

    // --- The list, its open flags and red points

    void setOpenActList(std::vector<Activity> list);
    /// In ascending `sort`; `is_reward` is the dot of the activity's tab.
    const std::vector<Activity>& getOpenActInfo() const { return act_list_; }
    /// Nothing for an id that is not in the list.
    std::optional<bool> isActOpened(int64_t id) const;
    std::optional<bool> isRedPoint(int64_t id) const;
    void updateRedPointData(int64_t id, bool flag, bool notify);
    void updateOpenActList(int64_t id, bool flag, bool notify);
    /// The dot of the hub's main-screen icon.
    bool isNotice();

    // --- The activities

    void setRechargeRebate(const moxproto::m_jieri_recharge_toc& reply);
    void setQueQiaoHuiInfo(const moxproto::m_jieri_qifu_info_toc& reply);
    void updateQueQiaoHuiInfo(const moxproto::m_jieri_qifu_toc& reply);
    void setKillBigBossInfo(const moxproto::m_jieri_dkwm_info_toc& reply);
    void setDengluInfo(const moxproto::m_jieri_denglu_info_toc& reply);
    void setDacanInfo(const moxproto::m_jieri_jidc_info_toc& reply);
    void setChengJiu(int64_t achievementId);
    void setMakeSnowmanData(const moxproto::m_jieri_duixueren_info_toc& reply);
    void setLianChongInfo(const moxproto::m_jieri_lianchonghaoli_info_toc& reply);
    void setXunBaoInfo(const moxproto::m_jieri_xunbao_info_toc& reply);
    void setBombItems(const moxproto::m_jieri_nianshou_info_toc& reply);

    const moxproto::m_jieri_qifu_info_toc& getQueQiaoHuiInfo() const { return queqiaohuiInfo_; }
    const std::vector<moxproto::p_jieri_chengjiu>& getChengJiuInfo() const { return chengjiuInfo_; }
    const std::vector<int64_t>& getLianChongTabBarInfo() const { return tabBar_; }
    /// Pay level, then day.
    const std::map<int64_t, std::map<int64_t, LianChong>>& getLianChongInfo() const { return lian_chong_info_; }
    const moxproto::m_jieri_xunbao_info_toc& getXunBaoInfo() const { return xunBaoInfo_; }
    const std::vector<moxproto::p_jieri_bomb>& getBombItems() const { return bomb_item_list_; }

    /// "本次登录不再提醒" of the full-screen reward tip: for as long as the client runs.
    bool isRewardTipSilenced() const { return rewardTipSilenced_; }
    void setRewardTipSilenced(bool silenced) { rewardTipSilenced_ = silenced; }

    /// The end of the stay on the current map, in server seconds.
    void setKillBossLeftTime(int64_t time) { lefttime_ = time; }
    int64_t getKillBossLeftTime() const { return lefttime_; }

    // --- News for the pages, each with what arrived

    Signal<> miscActivity;
    Signal<const moxproto::m_jieri_recharge_toc&> recharge_rebate;
    Signal<const google::protobuf::RepeatedField<int64_t>&> que_qiao_hui_info;
    Signal<const moxproto::m_jieri_dkwm_info_toc&> kill_big_boss_info;
    Signal<const moxproto::m_jieri_denglu_info_toc&> denglu_info;
    Signal<const moxproto::m_jieri_jidc_info_toc&> dacan_info;
    Signal<> chengjiu_fetch;
    Signal<> lianchong_info;
    Signal<const moxproto::m_jieri_xqyh_info_toc&> firework_info;
    Signal<const moxproto::m_jieri_jidc_pinchang_toc&> dacan_pinchang;
    Signal<const moxproto::m_jieri_tylx_info_toc&> rabbit_info;
    Signal<const moxproto::m_jieri_qxjf_info_toc&> pray_for_reward;
    Signal<const moxproto::m_jieri_bhxq_info_toc&> random_monster_info;
    Signal<const moxproto::m_jieri_duixueren_xuehua_toc&> collect_snow_info;
    Signal<> xunbao_data_update;
    Signal<const moxproto::m_jieri_duixueren_info_toc&> make_snowman_list;
    /// The snowman's configuration, for an open snowman panel.
    Signal<const moxproto::m_jieri_duixueren_client_toc&> snowman_config;

    // These only pass the reply on.
    void setFireWorkInfo(const moxproto::m_jieri_xqyh_info_toc& reply) { firework_info.emit(reply); }
    void setDacanPinchang(const moxproto::m_jieri_jidc_pinchang_toc& reply) { dacan_pinchang.emit(reply); }
    void setRabbitInfo(const moxproto::m_jieri_tylx_info_toc& reply) { rabbit_info.emit(reply); }
    void setPrayForReward(const moxproto::m_jieri_qxjf_info_toc& reply) { pray_for_reward.emit(reply); }
    void setRandMonsterInfo(const moxproto::m_jieri_bhxq_info_toc& reply) { random_monster_info.emit(reply); }
    void setCollectSnowInfo(const moxproto::m_jieri_duixueren_xuehua_toc& reply) { collect_snow_info.emit(reply); }

private:
    void announceList() const;
    static bool holdsExchangeItem();

    std::vector<Activity> act_list_;
    std::map<int64_t, bool> act_status_list_;
    std::map<int64_t, bool> red_point_tbl_;
    int64_t lefttime_ = 0;
    bool rewardTipSilenced_ = false;
    moxproto::m_jieri_qifu_info_toc queqiaohuiInfo_;
    std::vector<moxproto::p_jieri_chengjiu> chengjiuInfo_;
    std::vector<moxproto::p_jieri_bomb> bomb_item_list_;
    std::map<int64_t, std::map<int64_t, LianChong>> lian_chong_info_;
    std::vector<int64_t> tabBar_;
    moxproto::m_jieri_xunbao_info_toc xunBaoInfo_;
};
