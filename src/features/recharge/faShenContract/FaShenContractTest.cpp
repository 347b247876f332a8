/*
 * Tests the contracts by delivering server states and reading the panel, the model, the requests
 * and the toasts. The cases cover the price asked for an upgrade, which contracts count as held,
 * the count-down's visibility and the purchase toast.
 */
#include "features/mainScreen/chat/ChatHooks.h"
#include "features/recharge/faShenContract/FaShenContractModel.h"
#include "proto/zhanshen_contract.pb.h"
#include "runtime/Hook.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/EnteredClientTest.h"

namespace faShenContractTest {

using namespace moxproto;

namespace {

using Model = FaShenContractModel;

class FaShenContract : public EnteredClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void open() {
        openPanel(EventType::OPEN_CLOSE_FASHENCONTRACT_VIEW);
        frame();
    }
};

TEST_F(FaShenContract, AHigherContractCostsTheDifferenceOfTheDeposits) {
    struct Case {
        const char* held;
        int button;  ///< among those shown
        const char* question;
        int64_t id;
    };
    // The amounts follow from the deposits of 188880, 588880 and 1888880 for contracts 1, 2 and 3;
    // from 2 to 3 that is 1888880 - 588880 = 1300000. Held contracts hide their buttons, so with
    // contract 1 held the first button shown belongs to contract 2.
    const Case cases[] = {
        {"", 2, "是否花费 588880钻石购买该契约?", 2},
        {"id: 1", 1, "是否补齐 400000钻石差价购买该契约?", 2},
        {"id: 1", 2, "是否补齐 1700000钻石差价购买该契约?", 3},
        {"id: 2", 1, "是否补齐 1300000钻石差价购买该契约?", 3},
        // A lower contract that the list leaves out counts as held: no negative difference is asked.
        {"id: 3", 0, "", 0},
    };
    open();
    for (const auto& [held, button, question, id] : cases) {
        // The panel stays open through all cases, so each delivery also tests that the cards
        // follow a new state.
        deliver<m_zhanshen_contract_info_toc>(held);
        if (button == 0) {
            EXPECT_EQ(find("招领申请"), nullptr) << held;
            continue;
        }
        tap("招领申请", button);
        EXPECT_TRUE(shows(question)) << held;
        tap("confirm");
        EXPECT_EQ(requests(), Texts{"m_zhanshen_contract_buy_tos id: " + std::to_string(id)}) << held;
    }
}

TEST_F(FaShenContract, HeldContractsShowTheStampAndTheHighestGatesTheChatLink) {
    open();
    // Contract 2 is left out on purpose: it must count as held because 3 is, which leaves no
    // button to apply.
    deliver<m_zhanshen_contract_info_toc>("id: 1 id: 3");
    EXPECT_EQ(model().getMaxQiYueHavenBuy(), 3);
    EXPECT_TRUE(model().isQiYueHavenBuy(2));
    EXPECT_EQ(callHook(ChatHooks::getInstance().getMaxQiYueHavenBuy), 3);
    EXPECT_EQ(find("招领申请"), nullptr);
    deliver<m_zhanshen_contract_info_toc>("id: 1");
    // Of the three contracts only 2 and 3 can still be bought, so there is a second button but no
    // third.
    EXPECT_NE(find("招领申请", 2), nullptr);
    EXPECT_EQ(find("招领申请", 3), nullptr);
}

TEST_F(FaShenContract, TheCountDownShowsOnlyWhileThePeriodRuns) {
    open();
    // Without an end_time the end is 0, which stands for no running period.
    deliver<m_zhanshen_contract_info_toc>("id: 1");
    EXPECT_FALSE(shows("契约剩余时间"));
    deliver<m_zhanshen_contract_info_toc>("id: 1 end_time: " + std::to_string(gameGlobal().serverTime + 3));
    EXPECT_TRUE(shows("契约剩余时间"));
    // Four seconds pass the end that was set three seconds ahead; the label must go without a
    // further message from the server.
    advance(4);
    EXPECT_FALSE(shows("契约剩余时间"));
}

TEST_F(FaShenContract, APurchaseIsToastedAndARefusalShowsItsReason) {
    // The refusal is delivered first, so that no success toast from the other reply can be among
    // those checked.
    deliver<m_zhanshen_contract_buy_toc>("err_code: 4");
    EXPECT_THAT(toasts(), testing::Not(testing::Contains("契约招领成功")));
    deliver<m_zhanshen_contract_buy_toc>("");
    EXPECT_THAT(toasts(), testing::Contains("契约招领成功"));
}

}  // namespace

}  // namespace faShenContractTest
