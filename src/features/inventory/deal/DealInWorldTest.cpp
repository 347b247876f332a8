/*
 * Plays whole trades between the client's player, driven by taps on the screen, and a second
 * player who speaks the protocol directly through peer_. advanceUntil lets the world run until a
 * text or state appears, and awaitPeer takes the message that the second player receives. Results
 * are checked on both the server and the client, so a trade that only looks right on screen fails.
 */
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/inventory/deal/DealModel.h"
#include "gallery/Screen.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/deal.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/SecondPlayerTest.h"
#include "ui/controls/EditBox.h"

namespace dealInWorldTest {

namespace {

using namespace moxproto;

constexpr int64_t GEM_BAG = 22700102;

/// The veteran in the world, and another player who joins the same server by a socket of his own.
class DealInWorld : public SecondPlayerTest {
protected:
    void SetUp() override {
        SecondPlayerTest::SetUp();
        // Goods and money are given before the second player joins. The amounts matter later: 500
        // is the limit of what he can offer.
        ASSERT_TRUE(domain<devserver::Bag>().add(createOther(), GEM_BAG, 3));
        domain<devserver::Roles>().addMoney(*other_, MONEY_TYPE_GOLD, 500);
        joinOther();
    }

    void askForTrade() {
        m_exchange_request_tos request;
        request.set_target_roleid(player().id);
        peer_->send(request);
        ASSERT_TRUE(advanceUntil([] { return shows("路人甲向你发出交易请求"); }, 5));
        // Takes the reply to his own request, so that it is not left waiting among his messages.
        awaitPeer<m_exchange_request_toc>();
    }
    static int64_t sideOfServer(devserver::Player& role, int64_t goodsId) {
        return devserver::Bag::container(role).find(goodsId) != nullptr;
    }
    /// The first goods of the trade window's bag grid.
    static GoodsPtr firstTradable() {
        // Also taps the item it finds, which puts it into the offer, so calling it changes the
        // trade. Empty cells have type 0 and are passed over; null means there was nothing to
        // offer.
        for (Node* node : screen::findAll("goods"))
            if (auto* item = dynamic_cast<GoodsItem*>(node); item && item->getModel()->typeId() != 0) {
                tap(*item);
                return item->getModel();
            }
        return nullptr;
    }
};

TEST_F(DealInWorld, GoodsAndMoneyChangeHands) {
    askForTrade();
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return shows("对方交易物品栏"); }, 5));
    EXPECT_EQ(awaitPeer<m_exchange_agree_toc>().target_role_id(), player().id);

    const GoodsPtr given = firstTradable();
    ASSERT_TRUE(given);
    // Noted before the trade, because the item and the money will have changed hands by the time
    // they are compared.
    const int64_t givenId = given->p_goods().id, gold = myRole().gold();
    advance(0.5);
    auto& diamonds = dynamic_cast<EditBox&>(*find("gold", 2));
    diamonds.beginEditing();
    diamonds.setString("100");
    diamonds.endEditing();
    tap("锁 定");
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "你的交易物品已被锁定!"; }, 5));
    const auto offer = awaitPeer<m_exchange_lock_toc>();
    ASSERT_EQ(offer.goods_size(), 1);
    EXPECT_EQ(offer.goods(0).id(), givenId);
    EXPECT_EQ(offer.gold(), 100);

    const auto& held = devserver::Bag::content(*other_).goods();
    // The lock message takes the id of a single item, while GEM_BAG is a type, so the item is
    // first looked up in his bag on the server.
    const auto gems = std::ranges::find(held, GEM_BAG, &p_goods::typeid_);
    ASSERT_NE(gems, held.end());
    const int64_t taken = gems->id();
    m_exchange_lock_tos lock;
    lock.add_goods(taken);
    lock.set_gold(50);
    peer_->send(lock);
    EXPECT_EQ(awaitPeer<m_exchange_lock_toc>().reason(), "");
    // Both locks must have reached the client before the confirm button is tapped.
    ASSERT_TRUE(advanceUntil([] { return DealModel::getInstance().getAllLockFlag(); }, 5));
    EXPECT_TRUE(shows("50"));
    tap("确 定");
    ASSERT_TRUE(awaitPeer<m_exchange_confirm_toc>().succ());
    // The second confirmation completes the trade, and the client closes its window by itself.
    peer_->send(m_exchange_confirm_tos());
    ASSERT_TRUE(advanceUntil([] { return !shows("对方交易物品栏"); }, 5));

    EXPECT_TRUE(sideOfServer(*other_, givenId));
    EXPECT_TRUE(sideOfServer(player(), taken));
    EXPECT_FALSE(BagModel::getInstance().getBagGoodsById(givenId));
    EXPECT_TRUE(BagModel::getInstance().getBagGoodsById(taken));
    // 100 given and 50 received leave the player 50 poorer and the other 50 richer, at 550.
    EXPECT_EQ(myRole().gold(), gold - 50);
    EXPECT_EQ(devserver::Roles::money(*other_, MONEY_TYPE_GOLD), 500 + 50);
}

TEST_F(DealInWorld, TheServerRefusesAnOfferItCannotCarry) {
    askForTrade();
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return shows("对方交易物品栏"); }, 5));
    m_exchange_lock_tos tooMany;
    // Thirteen is one more than the limit named in the expected reason.
    for (int64_t id = 1; id <= 13; ++id) tooMany.add_goods(id);
    const std::pair<std::string, std::string> offers[] = {
        {tooMany.ShortDebugString(), "一次只能交易12个物品"},
        {"goods: 404", "该物品不能交易"},
        {"gold: 600", "流通钻石不足"},
        {"silver: -1", "流通元宝不足"},
    };
    // All offers are made within one trade, so this also shows that a refused lock leaves it open
    // for another try.
    for (const auto& [offer, reason] : offers) {
        peer_->send(parse<m_exchange_lock_tos>(offer));
        EXPECT_EQ(awaitPeer<m_exchange_lock_toc>().reason(), reason) << offer;
    }
    // Exactly all he owns is accepted, where 600 was not: the limit is inclusive.
    peer_->send(parse<m_exchange_lock_tos>("gold: 500"));
    EXPECT_TRUE(awaitPeer<m_exchange_lock_toc>().succ());
}

TEST_F(DealInWorld, RefusingAndCancellingTellTheOther) {
    askForTrade();
    tap("cancel");
    EXPECT_FALSE(awaitPeer<m_exchange_refuse_toc>().return_self());

    // A refusal must not stand in the way of a new request by the same player.
    askForTrade();
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return shows("对方交易物品栏"); }, 5));
    tap("closeBtn");
    EXPECT_FALSE(awaitPeer<m_exchange_cancel_toc>().return_self());
    // Sent after the cancellation to show that the server has ended the trade for the other side
    // as well.
    peer_->send(m_exchange_lock_tos());
    EXPECT_EQ(awaitPeer<m_exchange_lock_toc>().reason(), "交易已结束");
}

}  // namespace

}  // namespace dealInWorldTest
