/*
 * Exercises the artifact through delivered messages, opened panels and taps, and checks the
 * requests sent, the texts shown and the model's values. Most tests write the server's replies by
 * hand in text form; the last one buys from the local server instead. `requests()` and `toasts()`
 * hand over what has gathered since their previous call, so a bare call discards the earlier ones
 * and lets the next check compare the exact list. Show tests move time on with `advance`, and
 * their steps depend on the length of a show.
 */
#include "config/ConfigEventConstants.h"
#include "engine/Stage.h"
#include "features/growth/shenqi/ShenQiEvents.h"
#include "features/growth/shenqi/ShenQiModel.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/icons/LeaveRules.h"
#include "features/recharge/competition/CompetitionHooks.h"
#include "game/items/BagModel.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "proto/shenqi.pb.h"
#include "proto/shop.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/WorldTest.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/PanelOpener.h"

namespace shenQiTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

ShenQiModel& model() {
    return ShenQiModel::getInstance();
}

bool showing() {
    return PanelRegistry::find("ShenQiSystemOpenView")->isOpen();
}

/// Long enough for any show to fly to its end.
constexpr double SHOW_DONE = 2.5;

using ShenQi = BagFixture;

// Takes each row of the discount table through the same steps: open by type, ask for the listing,
// show it, buy one.
TEST_F(ShenQi, EachDiscountPopUpSellsItsOwnShop) {
    struct Case {
        int64_t type;
        std::string shop, goods, title, name;
    };
    const Case cases[] = {
        {14, "8014", "8014001", "魂珠折扣礼包", "魂珠碎片（大）"},
        {16, "8015", "8015001", "提品折扣礼包", "提品石"},
        {200, "8016", "8016001", "悟性丹特惠", "悟性丹"},
        {201, "8017", "8017001", "技能书特惠", "初阶猛击I"},
    };
    enterGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Drops the requests of entering the game or of the previous case.
        requests();
        openPanel(EventType::OPEN_CLOSE_SHENQI_ZHEKOUBUY_VIEW, {.type = c.type});
        frame();
        EXPECT_THAT(requests(), Contains("m_shop_items_tos shop_id: " + c.shop));
        // The shop has been asked for but not yet answered, so the pop-up has no entries to offer.
        EXPECT_TRUE(shows("暂无折扣商品"));
        // Goods of another shop, or unknown to the table, are left out.
        deliver<m_shop_items_toc>(
            fmt::format("shop_id: {} sale_list: [{}, 1002001, 99] amount_list: [2, 5, 5]", c.shop, c.goods));
        frame();
        EXPECT_TRUE(shows(c.title));
        EXPECT_TRUE(shows(c.name));
        EXPECT_TRUE(shows("剩余2次"));
        EXPECT_FALSE(shows("高级修为丹"));
        tap("购买");
        // An exact comparison: one tap sends one purchase of a single piece and nothing else.
        EXPECT_EQ(requests(),
                  Texts{fmt::format("m_shop_buy_tos shop_id: {} buy_itemid: {} buy_num: 1", c.shop, c.goods)});
        // Closed so that the next type starts from a newly opened pop-up.
        closePanel(EventType::OPEN_CLOSE_SHENQI_ZHEKOUBUY_VIEW);
        frame();
    }
}

TEST_F(ShenQi, APurchaseAsksForWhatIsLeftAndARefusalShowsItsReason) {
    enterGame();
    openPanel(EventType::OPEN_CLOSE_SHENQI_ZHEKOUBUY_VIEW, {.type = 201});
    // The two lists pair by position: 8017001 has one left, 8017002 none. A sold-out pack stays in
    // the list and shows 0.
    deliver<m_shop_items_toc>("shop_id: 8017 sale_list: [8017001, 8017002] amount_list: [1, 0]");
    frame();
    EXPECT_TRUE(shows("原价：5000"));
    // "5折" means half of the original price.
    EXPECT_TRUE(shows("5折"));
    EXPECT_TRUE(shows("剩余0次"));
    requests();
    tap("购买", 2);  // sold out: grey, sends nothing
    EXPECT_TRUE(requests().empty());
    // A refusal changes no stock, so only its reason is shown and the listing is not asked for
    // again.
    deliver<m_shop_buy_toc>("err_code: 1 reason: '钻石不足'");
    EXPECT_THAT(toasts(), Contains("钻石不足"));
    EXPECT_TRUE(requests().empty());
    // A purchase that went through makes the shown stock out of date, hence the new request for
    // shop 8017.
    deliver<m_shop_buy_toc>("shop_id: 8017 goods_id: 8017001 typeid: 2990101 num: 1");
    EXPECT_EQ(requests(), Texts{"m_shop_items_tos shop_id: 8017"});
}

TEST_F(ShenQi, TheSnowmansShopIsKeptForItsPopUp) {
    enterGame();
    std::vector<int64_t> updates;
    model().quickShopDataUpdate.connect(*this, [&updates](int64_t shopId) { updates.push_back(shopId); });
    deliver<m_shop_items_toc>("shop_id: 8018 sale_list: [8018002, 8018001] amount_list: [0, 5]");
    // Shop 9001 is not among the kept shops, so its listing is neither stored nor signalled.
    deliver<m_shop_items_toc>("shop_id: 9001 sale_list: [9001001] amount_list: [1]");
    EXPECT_EQ(updates, std::vector<int64_t>{8018});
    const auto& entries = model().getQuickShopData(ShenQiModel::SNOWMAN_QUICK_SHOP);
    // Stops the test here if the size is wrong, since the lines below index the entries.
    ASSERT_EQ(entries.size(), 2U);
    // The server's order is kept: 8018002 stays first although it is sold out and has the higher
    // id.
    EXPECT_EQ(entries[0].goodsId, 8018002);
    EXPECT_EQ(entries[0].count, 0);
    EXPECT_EQ(entries[1].count, 5);
    EXPECT_TRUE(model().getQuickShopData(9001).empty());
}

TEST_F(ShenQi, AnUnknownTypeOpensNothing) {
    enterGame();
    // 15 lies between the known types 14 and 16, so this also shows that types are matched
    // exactly.
    openPanel(EventType::OPEN_CLOSE_SHENQI_ZHEKOUBUY_VIEW, {.type = 15});
    frame();
    EXPECT_THAT(panels(), Not(Contains("ShenQiZheKouBuyView")));
}

TEST_F(ShenQi, AnUnlockTellsItsCallerOnceWhenItHasFlown) {
    enterGame();
    int ended = 0;
    // Opens a show whose callback counts in `ended`, so the count tells both that callers were
    // answered and how often.
    const auto unlock = [&ended](int64_t type) {
        openPanel(
            EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW,
            {.type = type, .options = ShenQiShowOptions{.endPoint = {100, 100}, .endCallback = [&ended] { ++ended; }}});
    };
    unlock(SHOW_SKILL_UNLOCK);
    frame();
    EXPECT_TRUE(showing());
    // After one second the piece is still held in place, as its flight begins at 1.3 seconds.
    advance(1);
    EXPECT_EQ(ended, 0);
    advance(SHOW_DONE);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(showing());

    // Two in a row play one after the other.
    unlock(SHOW_SKILL_UNLOCK);
    // The first request opens the view; this one joins its queue.
    unlock(SHOW_SKILL_UNLOCK);
    // 2.5 seconds cover the first show's 1.9 but not both shows' 3.8, so exactly one more callback
    // has run. The next 2.5 bring the total to 5 and finish the second.
    advance(SHOW_DONE);
    EXPECT_EQ(ended, 2);
    advance(SHOW_DONE);
    EXPECT_EQ(ended, 3);

    // Cut short, it still answers, and so does one it cannot play.
    unlock(SHOW_SKILL_UNLOCK);
    unlock(SHOW_SKILL_UNLOCK);
    frame();
    // One show is playing and one waiting. Closing the panel answers both, which takes the count
    // from 3 to 5.
    closePanel(EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW);
    frame();
    EXPECT_EQ(ended, 5);
    // Type 22 is no show, so the gate answers during the call itself and no frame is needed before
    // the check.
    unlock(22);
    EXPECT_EQ(ended, 6);
    // Lets a whole show's time pass to prove that no callback comes a second time.
    advance(SHOW_DONE);
    EXPECT_EQ(ended, 6);
}

TEST_F(ShenQi, AHighGradeIsCelebratedByItsName) {
    enterGame();
    const auto celebrate = [](int64_t grade) {
        openPanel(EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW,
                  {.type = SHOW_HIGH_GRADE, .options = ShenQiShowOptions{.endPoint = {300, 200}, .zizhi = grade}});
        frame();
    };
    // The label joins the name in the grade's row with "资质".
    celebrate(4);
    EXPECT_TRUE(shows("卓越资质"));
    advance(SHOW_DONE);
    EXPECT_FALSE(showing());
    // A grade without its row cannot be named.
    for (const int64_t grade : {0, 7, -1}) {
        // The gate finds no row for these grades, so the view is never created.
        celebrate(grade);
        EXPECT_FALSE(showing()) << grade;
    }
}

// The show stands on the top layer, which is drawn at the panels' scale on a narrow screen; its veil covers the whole
// screen at every width all the same.
TEST_F(ShenQi, TheShowsVeilCoversTheWholeScreenAtEveryWidth) {
    enterGame();
    // The height stays at 720, so 960 gives the narrower screen shape.
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        frame();
        openPanel(EventType::OPEN_CLOSE_SHENQISYSTEMOPEN_VIEW,
                  {.type = SHOW_HIGH_GRADE, .options = ShenQiShowOptions{.endPoint = {300, 200}, .zizhi = 4}});
        frame();
        const PanelSlot* show = PanelRegistry::find("ShenQiSystemOpenView");
        ASSERT_TRUE(show && show->getNode()) << width;
        const Node* veil = show->getNode()->getChildByName(ui::BACKDROP);
        ASSERT_TRUE(veil) << width;
        // Compared in world coordinates, so the scale of the layer above the veil counts too.
        EXPECT_TRUE(veil->getWorldBox().contains(Stage::getInstance().getVisibleRect())) << width;
        // Plays the show out, so that the next width opens a new view instead of queueing in this
        // one.
        advance(SHOW_DONE);
        EXPECT_FALSE(showing()) << width;
    }
}

TEST_F(ShenQi, TheTierFeedsTheCompetitionAndTheRedDot) {
    enterGame();
    EXPECT_THAT(requests(), Contains("m_shenqi_info_tos"));
    int changes = 0;
    competitionHooks().tiersChanged.connect(*this, [&changes] { ++changes; });
    deliver<m_shenqi_info_toc>("level: 2 reinforce_lv: 5");
    EXPECT_EQ(callHook(competitionHooks().getJieWeiLevel), 2);
    // Both values changed in one message, yet the signal goes out once.
    EXPECT_EQ(changes, 1);
    // Out of range on both sides: 99 is held to 5 and -4 to 0.
    deliver<m_shenqi_info_toc>("level: 99 reinforce_lv: -4");
    EXPECT_EQ(model().getJieWeiLevel(), ShenQiModel::MAX_STAGE);
    EXPECT_EQ(model().getReinforceLevel(), 0);

    // Stage 2 at level 8 reinforces to 9 only from stage 3; the stage needs 298 of its material.
    deliver<m_shenqi_info_toc>("level: 2 reinforce_lv: 8");
    // Level and silver are set high so that the material alone decides. Reinforcement is barred by
    // the stage, so only the next stage can turn the notice on.
    RoleModel::getInstance().setModel([](p_role_detail& role) {
        role.mutable_attr()->set_level(100);
        role.mutable_attr()->set_silver(100'000'000);
    });
    EXPECT_FALSE(model().getNotice());
    // One short of the 298 needed; the exact amount below is enough.
    hold(1, 2000054, 297);
    EXPECT_FALSE(model().getNotice());
    hold(1, 2000054, 298);
    EXPECT_TRUE(model().getNotice());
    EXPECT_TRUE(FuncNotices::get("shenqi").shown);
    EXPECT_TRUE(FuncNotices::get("stronger").shown);
}

TEST_F(ShenQi, ItsInstancesAreLeftByTheInstanceQuit) {
    enterGame();
    // The first and last instance maps are in, and the ids just outside them are out.
    for (const int64_t map : {640007, 640009}) EXPECT_TRUE(ShenQiModel::isInMap(map));
    for (const int64_t map : {640006, 640010}) EXPECT_FALSE(ShenQiModel::isInMap(map));
    // The current map is set directly, without entering the instance, as the leave rule is chosen
    // by this id.
    gameGlobal().map.mapId = 640008;
    requests();
    LeaveRules::leaveCurrentMap();
    EXPECT_THAT(requests(), Contains("m_copy_quit_tos"));
}

TEST_F(ShenQi, TheArtifactPanelSaysItIsNotOpen) {
    enterGame();
    // Lets the time after entering pass and then discards the toasts so far, so that the final
    // check sees only the one the tap brings.
    advance(5);
    toasts();
    auto& button =
        ui::addCentered(LayerManager::topLayer(), ui::newBlueButton("前往", [] {
                            dispatchEvent<EventType::DO_CONFIG_EVENT>({ConfigEventConstants::OPEN_SHENQI_SYS_VIEW});
                        }));
    tap(button);
    EXPECT_EQ(toasts(), Texts{"该功能暂未开放"});
}

/// On the local server.
class ShenQiInWorld : public WorldTest {};

TEST_F(ShenQiInWorld, ADiscountPurchaseChargesAndGivesTheGoods) {
    // Gold and pills are read beforehand, as the test checks the differences and not fixed totals.
    const int64_t gold = myRole().gold();
    const int64_t pills = BagModel::getInstance().getAllGoodsBy410(20000803);
    openPanel(EventType::OPEN_CLOSE_SHENQI_ZHEKOUBUY_VIEW, {.type = 200});
    settle();
    // The stock must start at 20 for the wait below to recognise the purchase by 19.
    ASSERT_TRUE(shows("剩余20次"));
    tap("购买");
    // Waits for the renewed listing, which shows that the server has handled the purchase, before
    // gold and bag are compared.
    ASSERT_TRUE(advanceUntil([] { return shows("剩余19次"); }));
    EXPECT_EQ(myRole().gold(), gold - 400);
    EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(20000803), pills + 1);
}

}  // namespace

}  // namespace shenQiTest
