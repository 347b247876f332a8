/*
 * Covers several small services of the client: recharge totals, the price of diamonds, super VIP,
 * settings and what is fetched on entering. Replies come either from the local server after
 * settle() or as text through deliver(), and the tests read the models and count the events that
 * follow.
 */
#include "devserver/domains/Roles.h"
#include "game/hongbao/HongBaoModel.h"
#include "game/recharge/RechargeController.h"
#include "game/recharge/RechargeModel.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingController.h"
#include "game/settings/SettingModel.h"
#include "game/util/Numbers.h"
#include "game/vip/VipController.h"
#include "game/vip/VipModel.h"
#include "proto/recharge.pb.h"
#include "proto/setting.pb.h"
#include "support/WorldTest.h"

namespace {

using Services = WorldTest;

TEST_F(Services, TheRechargeTotalsAreAnnouncedOnlyWhenTheyChange) {
    EXPECT_EQ(RechargeModel::getInstance().getRechargeData().today_pay_gold(), 0);
    int changes = 0;
    listen<EventType::PAY_RECHARGE_INFO_CHANGE>(this, [&] { ++changes; });

    const char* recharged = "info { today_pay_gold: 5000 today_pay_money: 10 today_buy_money: 4 total_pay_money: 30 }";
    deliver<moxproto::m_recharge_info_toc>(recharged);
    // The same totals a second time are no change, so one event is expected for two messages.
    deliver<moxproto::m_recharge_info_toc>(recharged);
    EXPECT_EQ(changes, 1);
    const auto& data = RechargeModel::getInstance().getRechargeData();
    EXPECT_EQ(data.today_pay_money() - data.today_buy_money(), 6);
    EXPECT_EQ(data.total_pay_money(), 30);
}

TEST_F(Services, DiamondsArePricedInYuanByTheRatioOfTheChannel) {
    // Until the server sends a ratio, 5000 diamonds make one yuan, so 2500 read "0.5" and 0 reads
    // "0", without needless decimals.
    const std::pair<int64_t, std::string> cases[] = {{5000, "1"}, {2500, "0.5"}, {12500, "2.5"}, {0, "0"}};
    for (const auto& [gold, yuan] : cases) EXPECT_EQ(RechargeController::getRmbByGold(gold), yuan) << gold;

    // A ratio from the server replaces the default at once: 25 by 10 gives "2.5". A ratio of 0
    // cannot be divided by and yields "0".
    deliver<moxproto::m_agent_activity_disable_toc>("settings { key: 'pay_gold_ratio' val_int: 10 }");
    EXPECT_EQ(RechargeController::getRmbByGold(25), "2.5");
    deliver<moxproto::m_agent_activity_disable_toc>("settings { key: 'pay_gold_ratio' val_int: 0 }");
    EXPECT_EQ(RechargeController::getRmbByGold(25), "0");
}

TEST_F(Services, TheSuperVipInfoAnswersTheRequestAndFollowsTheLevel) {
    std::vector<int> levels;
    listen<EventType::GET_SUPER_VIP_INFO>(this,
                                          [&](const SuperVipInfo& info) { levels.push_back(info.super_vip_level); });
    VipController::onRequestSuperVipInfo();
    settle();
    // Nothing is requested here. The change of the role on the server reaches the client unasked
    // and must raise the same event, which gives 5 after the 3 of the request.
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_super_vip_level(5); });
    settle();
    EXPECT_EQ(levels, (std::vector{3, 5}));
    EXPECT_EQ(VipModel::getInstance().getSuperVipInfo().super_vip_level, 5);
    EXPECT_EQ(myRole().super_vip_level(), 5);
}

TEST_F(Services, WhatIsAskedOnEnteringIsThere) {
    ASSERT_TRUE(GameUtil::getPlatFormSdkInfo());
    EXPECT_EQ(GameUtil::getPlatFormSdkInfo()->qq, "");
    // This test sends no request for these; entering the game has already brought them.
    ASSERT_EQ(HongBaoModel::getInstance().getHongBaoOwnList().size(), 1);
    EXPECT_EQ(HongBaoModel::getInstance().getHongBaoOwnList()[0].gold(), 100);

    SettingController::m_lxgj_info_tos();
    settle();
    EXPECT_EQ(*SettingModel::getInstance().lxgj_left_time, 72000);
}

TEST_F(Services, AnOptionIsStoredFromItsFormattedList) {
    const auto list = SettingController::formatSystemConfigExt("luckwheel_skipAnimation", 0, "", true);
    ASSERT_EQ(list.size(), 1);
    dispatchEvent<EventType::REQUEST_SYSTEM_CONFIG_EXT_CHANGE>(list);
    settle();
    const auto stored = SettingModel::getInstance().getConfigExt("luckwheel_skipAnimation");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->val3);
    // The option must be in the server's saved data too, not just in the client's model, or it
    // would be lost with the session.
    EXPECT_EQ(player().saved<moxproto::m_system_config_ext_toc>().list(0).key(), "luckwheel_skipAnimation");
}

}  // namespace
