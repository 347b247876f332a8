/*
 * Tests the envoy's panel and its count without a server: replies are delivered by hand, and the
 * requests, texts and toasts are compared. Each test substitutes a small table of its own, so that
 * allowance, price unit and rates are round numbers. The cases cover prices and claims, the
 * countdown with its growing store, the choice of the VIP column and practised times out of range.
 */
#include <limits>
#include <utility>
#include <vector>

#include "config/IdlePractice.h"
#include "proto/guaji.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/ClientTest.h"
#include "support/RoleStates.h"
#include "tables/guaji.h"
#include "tables/levelVO.h"

namespace idleExpTest {

using namespace moxproto;
using testing::Contains;

namespace {

using IdleExp = ClientTest;

TEST_F(IdleExp, PricesRoundUpAndAClaimEmptiesTheStore) {
    config::substitute(gameconfig::guaji, "onlineId,perExp,fee_rate2,fee_rate3,v0Time\n1,120000,1,2,7200\n");
    openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW);
    openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW);
    // Opening the panel twice leaves a single request.
    EXPECT_EQ(requests(), Texts{"m_guaji_info_tos"});
    deliver<m_guaji_info_toc>("time: 3475 exp: 120001");
    // 7200 - 3475 = 3725 seconds are left, or 1:02:05. One point over 120000 starts a second price
    // unit, so the rates 1 and 2 give 2 and 4.
    EXPECT_EQ((Texts{textOf("time"), textOf("exp"), textOf("doublePrice"), textOf("triplePrice")}),
              (Texts{"1小时2分钟5秒", "120001经验", "2", "4"}));

    tap("triple");
    EXPECT_EQ(requests(), Texts{"m_guaji_fetch_tos type: 2"});
    // A positive code is a refusal and must leave the store as shown; the empty reply after it has
    // code 0 and grants the claim.
    deliver<m_guaji_fetch_toc>("reason_code: 1");
    EXPECT_EQ(textOf("exp"), "120001经验");
    deliver<m_guaji_fetch_toc>();
    EXPECT_THAT(toasts(), Contains("领取经验成功"));
    // No report follows the claim here, so the bare "0" set by the success event stays.
    EXPECT_EQ(textOf("exp"), "0");
}

TEST_F(IdleExp, TheTimeLeftOfTheDaysAllowanceIsCountedDownWhileExperienceGrows) {
    // The reply's time is what the role has practised today, of the hour that VIP 0 allows.
    config::substitute(gameconfig::guaji,
                       "onlineId,max_exp,perExp,fee_rate2,fee_rate3,v0Time\n1,1000000,100,1,2,3600\n");
    setRole(100);
    openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW);
    // 3600 - 2100 = 1500 seconds, or 25 minutes.
    deliver<m_guaji_info_toc>("time: 2100 exp: 10");
    EXPECT_EQ(textOf("time"), "0小时25分钟0秒");
    advance(1);
    EXPECT_EQ(textOf("time"), "0小时24分钟59秒");

    deliver<m_guaji_info_toc>("time: 3592 exp: 10");
    EXPECT_EQ(textOf("time"), "0小时0分钟8秒");
    // More time passes than the 8 seconds left, so the count must end at zero and not run below
    // it.
    advance(20);
    EXPECT_EQ(textOf("time"), "0小时0分钟0秒");
    // Counting from 8 down to 0 passes the multiple of six once, at 6, and so adds one step.
    const int64_t exp = 10 + gameconfig::levelVO().at(100).onlinePracticeExp();
    EXPECT_EQ(textOf("exp"), std::to_string(exp) + "经验");
    EXPECT_EQ(textOf("doublePrice"), std::to_string((exp + 99) / 100)) << "the price follows the count";

    deliver<m_guaji_info_toc>("time: 4000 exp: 10");
    EXPECT_EQ(textOf("time"), "0小时0分钟0秒") << "beyond the allowance";
}

TEST_F(IdleExp, TheAllowanceOfAVipLevelIsItsColumnsOrTheNearestBelowWhateverLevelTheServerSays) {
    config::substitute(gameconfig::guaji, "onlineId,v0Time,v2Time\n1,3600,7200\n");
    // VIP 1 has no column and falls back to that of VIP 0; 3 and the largest int fall back to VIP
    // 2. Below zero there is no column to fall back to, and the allowance is 0.
    for (const auto& [vip, seconds] : std::vector<std::pair<int, int64_t>>{
             {-1, 0}, {0, 3600}, {1, 3600}, {2, 7200}, {3, 7200}, {std::numeric_limits<int>::max(), 7200}})
        EXPECT_EQ(idlePractice::allowance(vip), seconds) << "VIP " << vip;
}

TEST_F(IdleExp, ATimePractisedBelowZeroLeavesTheWholeAllowanceToCountDown) {
    // The huge storage limit keeps the store from filling, which would stop the countdown under
    // test.
    config::substitute(gameconfig::guaji,
                       "onlineId,max_exp,perExp,fee_rate2,fee_rate3,v0Time\n1,9000000000000000000,100,1,2,3600\n");
    setRole(100);
    openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW);
    deliver<m_guaji_info_toc>("time: -9000000000000000000 exp: 10");
    EXPECT_EQ(textOf("time"), "1小时0分钟0秒");
    advance(1);
    EXPECT_EQ(textOf("time"), "0小时59分钟59秒");
}

}  // namespace

}  // namespace idleExpTest
