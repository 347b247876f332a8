/*
 * Plays the client's half of a trade without a server: replies are delivered as protobuf text,
 * buttons are tapped by name or caption, and the outcome is read from the requests sent, the
 * toasts and the shown texts. Reading requests() also empties it, so each check sees just what was
 * sent since the last one. The tests go from asking and accepting, through choosing goods, amounts
 * and locks, to the ways a trade ends.
 */
#include "engine/Stage.h"
#include "features/inventory/deal/DealController.h"
#include "features/inventory/deal/DealModel.h"
#include "features/mainScreen/target/TargetMenu.h"
#include "gallery/Screen.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/deal.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "ui/controls/EditBox.h"

namespace dealTest {

namespace {

using namespace moxproto;
using testing::Contains;
using testing::Not;

constexpr int64_t PARTNER = 7001, OTHER = 7002;
constexpr int64_t TRADABLE = 22700102, DEVIL_GOODS = 3130001;

class Deal : public BagFixture {
protected:
    static DealModel& model() { return DealModel::getInstance(); }
    void askedBy(int64_t roleId, const std::string& name) {
        // Without return_self the message is another player's request; with it, the same message
        // is the answer to the player's own.
        deliver<m_exchange_request_toc>(fmt::format("succ: true src_role_id: {} src_role_name: '{}'", roleId, name));
    }
    /// The partner has agreed to the player's request: the window opens.
    void trade() {
        deliver<m_exchange_agree_toc>(fmt::format("succ: true target_role_id: {} target_role_name: '路人甲'", PARTNER));
        // Drops what opening the window may have sent, so that a test compares its own requests
        // alone.
        requests();
    }
    void holdGoods(int count) {
        // The ids run from 1 to count, which lets a test name each item by its number.
        for (int id = 1; id <= count; ++id) hold(id, TRADABLE, id);
    }
    // Goes through a whole edit, since the amount is checked when the editing ends and not while
    // it is typed.
    static void typeAmount(std::string_view box, std::string_view typed) {
        auto& edit = ownBox(box);
        edit.beginEditing();
        edit.setString(typed);
        edit.endEditing();
    }
    /// The player's side comes second.
    static EditBox& ownBox(std::string_view name) { return dynamic_cast<EditBox&>(*find(name, 2)); }
    static int boxes(std::string_view question) { return std::ranges::count(texts(), question); }
    /// Taps the goods of that id in the bag grid ("goods") or in a slot of the player's side ("item").
    static void tapGoods(int64_t id, std::string_view where = "goods") {
        // Nodes of one name are told apart by the id of the goods they show. Finding none records
        // a failure but lets the test run on.
        for (Node* node : screen::findAll(where))
            if (auto* item = dynamic_cast<GoodsItem*>(node); item && item->getModel()->p_goods().id == id)
                return tap(*item);
        ADD_FAILURE() << "no goods " << id << " in " << where;
    }
};

TEST_F(Deal, AnotherPlayersMenuAsksForATrade) {
    showTargetMenu({.role_id = PARTNER, .role_name = "甲"}, {300, 560});
    // The entry is the last: the menu is dragged up to it.
    Node* first = find("送花");
    // Stops here if the menu has no such entry, as the next line dereferences it.
    ASSERT_TRUE(first);
    const Vec2 at = first->getWorldBox().center();
    Stage::getInstance().touchDown(at);
    for (const float lift : {50, 400}) Stage::getInstance().touchMove(at + Vec2(0, lift));
    Stage::getInstance().touchUp(at + Vec2(0, 400));
    advance(1);
    tap("交易");
    EXPECT_EQ(requests(), Texts{"m_exchange_request_tos target_roleid: 7001"});
    deliver<m_exchange_request_toc>("succ: true return_self: true");
    EXPECT_THAT(toasts(), Contains("你的交易请求已发送"));
}

TEST_F(Deal, ARequestOpensOneBoxAPlayer) {
    askedBy(OTHER, "<b>乙</b>");
    // The same player asks twice, and the count below must still be one. The markup in the name
    // must reach the box as typed.
    askedBy(OTHER, "<b>乙</b>");
    EXPECT_EQ(boxes("<b>乙</b>向你发出交易请求"), 1);
    tap("cancel");
    EXPECT_EQ(requests(), Texts{"m_exchange_refuse_tos src_roleid: 7002"});
    EXPECT_TRUE(model().getDealInfoList().empty());
}

TEST_F(Deal, AcceptingRefusesEveryOtherPlayer) {
    askedBy(OTHER, "乙");
    askedBy(PARTNER, "甲");
    tap("confirm");
    // The accepted player is answered first, then the other one is refused without a tap of his
    // own.
    EXPECT_EQ(requests(), (Texts{"m_exchange_agree_tos src_roleid: 7001", "m_exchange_refuse_tos src_roleid: 7002"}));
    // The trade counts as begun from the tap on, before the server has answered.
    EXPECT_TRUE(model().isDealing());

    // This reply names nobody, so the name in the toast and in the window has to come from the
    // request received earlier.
    deliver<m_exchange_agree_toc>("succ: true return_self: true");
    EXPECT_THAT(toasts(), Contains("你同意了甲的交易请求"));
    EXPECT_TRUE(shows("对方交易物品栏"));
    EXPECT_TRUE(shows("甲"));

    // While trading, a new request is refused, whatever button is pressed.
    askedBy(OTHER, "乙");
    tap("confirm");
    EXPECT_EQ(requests(), Texts{"m_exchange_refuse_tos src_roleid: 7002"});
    EXPECT_EQ(model().getDealRoleId(), PARTNER);
}

TEST_F(Deal, AnotherAcceptanceDoesNotReplaceThePartner) {
    trade();
    const Texts& log = logLines();
    // The reply is well formed but comes while 7001 is the partner. It must leave a log line and
    // nothing else, which the cancel request below confirms by still naming 7001.
    deliver<m_exchange_agree_toc>(fmt::format("succ: true target_role_id: {} target_role_name: '乙'", OTHER));
    EXPECT_EQ(model().getDealRoleId(), PARTNER);
    EXPECT_THAT(log, Contains(testing::HasSubstr("during a trade")));
    tap("closeBtn");
    EXPECT_EQ(requests(), Texts{"m_exchange_cancel_tos src_roleid: 7001 cancel_type: 1"});
    EXPECT_FALSE(model().isDealing());
}

TEST_F(Deal, AReconnectionEndsTheTrade) {
    trade();
    // Entering the game again stands for the reconnection. The window has to go without a cancel
    // request, unlike when the player closes it.
    enterGame();
    EXPECT_FALSE(shows("对方交易物品栏"));
    EXPECT_FALSE(model().isDealing());
    EXPECT_THAT(requests(), Not(Contains(testing::HasSubstr("m_exchange_cancel_tos"))));
}

TEST_F(Deal, OnlyTheCloseButtonCancels) {
    const std::pair<const char*, const char*> endings[] = {
        {"m_exchange_cancel_toc", "对方取消了交易!"},
        {"m_exchange_confirm_toc", "对方背包已满，此次交易失败"},
    };
    for (const auto& [ending, toast] : endings) {
        // Opens a new trade each round, so the second round also shows that the first one really
        // ended.
        trade();
        if (std::string_view(ending) == "m_exchange_cancel_toc")
            deliver<m_exchange_cancel_toc>("succ: true");
        else
            deliver<m_exchange_confirm_toc>("succ: false");
        EXPECT_THAT(toasts(), Contains(toast));
        EXPECT_FALSE(shows("对方交易物品栏"));
        EXPECT_FALSE(model().isDealing());
        // The server ended the trade here, so closing the window must not send a cancel back.
        EXPECT_EQ(requests(), Texts{}) << ending;
    }
}

TEST_F(Deal, TwelveGoodsAtMost) {
    holdGoods(13);
    trade();
    for (int id = 1; id <= 12; ++id) {
        tapGoods(id);
        // The chosen item flies to its slot for 0.45 seconds, and taps during a flight are
        // dropped. Half a second lets it land before the next tap.
        advance(0.5);
    }
    tapGoods(13);
    EXPECT_THAT(toasts(), Contains("一次只能交易12个物品,你已经选中了12个物品用于交易"));

    // Taking one back makes room for another.
    tapGoods(1, "item");
    tap("取 消");
    tapGoods(13);
    advance(0.5);
    tap("锁 定");
    const auto lock = sent<m_exchange_lock_tos>().at(0);
    EXPECT_EQ(lock.goods_size(), 12);
    EXPECT_EQ(lock.goods(0), 13);
}

TEST_F(Deal, ThePendingLockFreezesTheOffer) {
    holdGoods(2);
    trade();
    tapGoods(1);
    advance(0.5);
    tap("锁 定");
    // The lock is now sent but not answered, and the offer must already be frozen in this state.
    requests();
    tapGoods(2);
    EXPECT_THAT(toasts(), Contains("我方交易已锁定,不能再进行选择！"));
    tapGoods(1, "item");
    // The tip still opens for an item on offer, but without the button that takes it back.
    EXPECT_FALSE(shows("取 消"));
    tap("closeBtn");
    EXPECT_FALSE(ownBox("gold").isTouchEnabled());

    deliver<m_exchange_lock_toc>("succ: false reason: '物品已变化'");
    EXPECT_THAT(toasts(), Contains("物品已变化"));
    EXPECT_TRUE(ownBox("gold").isTouchEnabled());
    tapGoods(2);
    advance(0.5);
    tap("锁 定");
    // Both goods are sent: number 1 was kept through the refused lock, and number 2 was added
    // after it.
    EXPECT_EQ(sent<m_exchange_lock_tos>().at(0).goods_size(), 2);
}

TEST_F(Deal, ConfirmingWaitsForBothLocks) {
    trade();
    // Neither side has locked yet, so the button is grey and the tap sends nothing.
    tap("确 定");
    EXPECT_EQ(requests(), Texts{});
    tap("锁 定");
    EXPECT_EQ(requests(), Texts{"m_exchange_lock_tos"});
    deliver<m_exchange_lock_toc>("succ: true return_self: true");
    EXPECT_THAT(toasts(), Contains("你的交易物品已被锁定!"));
    std::string partnerLock = "succ: true gold: 50 silver: 60 ";
    // One item more than a side has slots for, to see that the thirteenth is dropped with a log
    // line and does not break the window.
    for (int id = 1; id <= 13; ++id) partnerLock += goods(100 + id, TRADABLE, 1, id);
    const Texts& log = logLines();
    deliver<m_exchange_lock_toc>(partnerLock);
    EXPECT_THAT(log, Contains(testing::HasSubstr("left out")));
    EXPECT_TRUE(shows("50"));

    tap("确 定");
    EXPECT_EQ(requests(), Texts{"m_exchange_confirm_tos"});
    deliver<m_exchange_confirm_toc>("succ: true return_self: true");
    EXPECT_THAT(toasts(), Contains("你确定了交易。"));
    // The player's own confirmation has greyed the button, so a second tap must stay silent.
    tap("确 定");
    EXPECT_EQ(requests(), Texts{});
    deliver<m_exchange_confirm_toc>("succ: true");
    EXPECT_THAT(toasts(), Contains("此次交易完成"));
    EXPECT_FALSE(shows("对方交易物品栏"));
    EXPECT_EQ(requests(), Texts{});
}

TEST_F(Deal, AmountsAreCheckedWhenTyped) {
    RoleModel::getInstance().setModel([](auto& role) {
        // The gold owned equals the highest amount allowed, so 1000000 breaks both limits, and the
        // toast shows which one is checked first. The silver of 20 lets 21 fail on ownership
        // alone.
        role.mutable_attr()->set_gold(999999);
        role.mutable_attr()->set_silver(20);
    });
    trade();
    // Box, typed text, text left in the box, and toast; an empty toast means none is looked for.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"gold", "999999", "999999", ""},
        {"gold", "1000000", "", "交易数额不能超过999999流通钻石！"},
        {"silver", "21", "", "你当前只有20流通元宝！"},
        {"silver", "2x", "", "请输入数字"},
    };
    for (const auto& [box, typed, kept, toast] : cases) {
        typeAmount(box, typed);
        EXPECT_EQ(ownBox(box).getString(), kept) << typed;
        if (*toast) EXPECT_THAT(toasts(), Contains(toast)) << typed;
    }
    // The refused case before has emptied the gold box, so the amount is typed anew.
    typeAmount("gold", "999999");
    typeAmount("silver", "15");
    tap("锁 定");
    EXPECT_EQ(requests(), Texts{"m_exchange_lock_tos silver: 15 gold: 999999"});
}

TEST_F(Deal, TheDevilIslandTradesItsOwnGoodsAlone) {
    // Must be set before trade(), because the window reads the map while it is built.
    gameGlobal().map.mapId = 400021;
    hold(1, TRADABLE);
    trade();
    EXPECT_TRUE(shows("背包暂无可交易物品"));
    EXPECT_FALSE(shows("流通钻石:"));
    tap("锁 定");
    // There are no amount boxes here, so the request goes out with neither money nor goods.
    EXPECT_EQ(requests(), Texts{"m_exchange_lock_tos"});
    closePanel(EventType::OPEN_CLOSE_DEAL_VIEW);
    requests();

    // The first item is still in the bag, but this one alone makes the grid appear.
    hold(2, DEVIL_GOODS);
    trade();
    EXPECT_FALSE(shows("背包暂无可交易物品"));
}

TEST_F(Deal, BoundGoodsStayOut) {
    hold(1, TRADABLE, 1, "bind: true");
    trade();
    EXPECT_TRUE(shows("背包暂无非绑定物品"));
    // Without any goods to offer, the player can still trade money.
    EXPECT_TRUE(shows("流通钻石:"));
}

}  // namespace

}  // namespace dealTest
