/*
 * Drives the merge activities as a player would: fake server replies go in, and the requests,
 * texts, buttons and open panels that result are checked. The fixture enters the game on day 2 of
 * a merged server, and tests then change the day, the clock, the role or a config table before
 * opening a page by activity type or by its place after the activities. Reading `requests()`
 * empties the log, so a bare call to it discards what earlier steps sent. Tests that need an
 * activity outside today's list substitute a one-row activity table first.
 */
#include "base/Text.h"
#include "config/Table.h"
#include "config/derived/Recharge.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "features/serverEvents/merge/HeFuHuoDongPages.h"
#include "features/serverEvents/merge/HeFuHuoDongView.h"
#include "game/role/RoleModel.h"
#include "proto/dabao_fb.pb.h"
#include "proto/hefu.pb.h"
#include "proto/merge.pb.h"
#include "proto/merge_shop.pb.h"
#include "proto/pay_rebate.pb.h"
#include "proto/role.pb.h"
#include "proto/shop.pb.h"
#include "proto/siege.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/AtlasBytes.h"
#include "support/BagFixture.h"
#include "support/Links.h"
#include "tables/hefu_all.h"
#include "tables/mapServerVO.h"
#include "tables/mergeServerSale.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

namespace heFuHuoDongTest {

using namespace moxproto;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

/// The second day of a merged server, the player's mount at stage 3.
class HeFuHuoDong : public BagFixture {
protected:
    // The merge flag, the day and the mount stage are set before entering, because the entry
    // itself decides what to ask for from them. The last call drops the entry's requests, so each
    // test starts with an empty log.
    void SetUp() override {
        BagFixture::SetUp();
        gameGlobal().isMerge = true;
        setDay(2);
        setAdvancement(124, 3);
        enterGame();
        frame();
        frame();
        requests();
    }

    // Days count from 1: `setDay(1)` puts the opening at the current server time, `setDay(2)` one
    // full day before it.
    static void setDay(int64_t day) { gameGlobal().openedTime = gameGlobal().serverTime - (day - 1) * SECONDS_PER_DAY; }
    // Clears the list first, so the role has just this one kind afterwards; a second call replaces
    // the first instead of adding to it.
    static void setAdvancement(int64_t kind, int64_t order) {
        RoleModel::getInstance().setModel([&](p_role_detail& role) {
            role.clear_equip_upgrade_infos();
            auto& info = *role.add_equip_upgrade_infos();
            info.set_item_type(static_cast<int32_t>(kind));
            info.set_order(static_cast<int32_t>(order));
        });
    }
    static std::vector<std::string> tabsOfToday() {
        std::vector<std::string> names;
        for (const auto& row : model().getItemConfigs()) names.push_back(row.actId());
        return names;
    }
    static HeFuHuoDongModel& model() { return HeFuHuoDongModel::getInstance(); }
    // Gives null both when no such node exists and when the node is not a button, so tests assert
    // on it before using it where it may be absent. `which` counts from 1.
    static UIButton* button(std::string_view name, int which = 1) { return dynamic_cast<UIButton*>(find(name, which)); }
    void open(int64_t type) {
        openPanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW, {.type = type});
        frame();
    }
    /// Opens the panel on the tab of a page that no activity type names, after today's activities.
    void openExtra(std::string_view label) {
        const auto extras = mergeExtraPages();
        const auto found =
            std::ranges::find(extras, label, [](const MergeExtraPage& page) { return std::string_view(page.label); });
        // A failed assertion leaves only this helper; the calling test carries on with the panel
        // unopened.
        ASSERT_NE(found, extras.end()) << label;
        // Tab indexes start at 1 and the activities come first. With the eight activities of day
        // 2, the first extra page is 8 + 0 + 1 = tab 9.
        const auto index = model().getItemConfigs().size() + static_cast<size_t>(found - extras.begin()) + 1;
        openPanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW, {.index = static_cast<int>(index)});
        frame();
    }
};

TEST_F(HeFuHuoDong, TheWorldEntryOfAMergedServerAsksForTheLaddersExchangesAndGiftsThenTheShopState) {
    gameGlobal().isMerge = false;
    enterGame();
    frame();
    frame();
    // This read also empties the log, so what follows belongs to the second entry alone.
    EXPECT_THAT(requests(), Not(Contains(HasSubstr("hefu"))));
    gameGlobal().isMerge = true;
    enterGame();
    // Read without a frame in between: these requests leave during the entry itself, while the
    // shop state is sent later and needs the clock to advance.
    const Texts first = requests();
    EXPECT_THAT(first, Contains("m_hefu_info_tos type: 1"));
    EXPECT_THAT(first, Contains("m_hefu_info_tos type: 12"));
    EXPECT_THAT(first, Contains("m_hefu_exchange_info_tos"));
    EXPECT_THAT(first, Contains("m_hefu_shop_info_tos"));
    EXPECT_THAT(first, Not(Contains("m_merge_shop_status_tos")));
    advance(1.1);
    EXPECT_THAT(requests(), Contains("m_merge_shop_status_tos"));
}

TEST_F(HeFuHuoDong, TodaysActivitiesFollowTheDaysAndTheAdvancement) {
    const std::vector<std::string> all{"涅槃BOSS", "涅槃抢购", "涅槃兑换", "充值重置",
                                       "合服累充", "五折进阶", "消费送礼", "皇城争霸"};
    EXPECT_EQ(tabsOfToday(), all) << "the fishing row never becomes a tab";
    // Each call replaces the one before, so the cases do not mix. Kind 124 has the offer at stage
    // 3 from the set-up but not at 0 or 17, so the stage matters as well as the kind.
    for (const auto& [kind, order] : {std::pair{124, 0}, {124, 17}, {123, 20}}) {
        setAdvancement(kind, order);
        EXPECT_THAT(tabsOfToday(), Not(Contains("五折进阶"))) << order;
    }
    setAdvancement(171, 16);
    EXPECT_THAT(tabsOfToday(), Contains("五折进阶"));
    // Day 5 lies past the last day of the listed activities, so no tab is left, not even the
    // half-price one just restored.
    setDay(5);
    EXPECT_THAT(tabsOfToday(), IsEmpty());
}

TEST_F(HeFuHuoDong, ProgressRepliesSetTheRedDotsAndTheFirstSetsTheEnd) {
    EXPECT_EQ(model().getLeftTime(), 0);
    int notices = 0;
    model().rewardNotice.connect(*this, [&notices] { ++notices; });
    // An end time of 0 neither sets the end nor uses up the "first reply", as the next delivery
    // shows.
    deliver<m_hefu_info_toc>("type: 1 end_time: 0");
    EXPECT_EQ(model().getLeftTime(), 0) << "an activity that is over dates no end";
    deliver<m_hefu_info_toc>("type: 1 end_time: 3600 reward_list { key: 1 val: 1 }");
    // Despite its name, `getLeftTime` gives a moment in server time, while `getMergeActLeftTime`
    // below gives the seconds of the latest reply.
    EXPECT_EQ(model().getLeftTime(), gameGlobal().serverTime + 3600);
    EXPECT_EQ(model().getNoticeData(1), 1);
    EXPECT_EQ(notices, 1);
    // Carries a reward list and so announces too, which makes the second notice counted below.
    deliver<m_hefu_info_toc>("type: 12 end_time: 100 reward_list { key: 1 val: 2 }");
    EXPECT_EQ(model().getLeftTime(), gameGlobal().serverTime + 3600) << "only the first reply sets the end";
    EXPECT_EQ(model().getMergeActLeftTime(), 100);
    deliver<m_hefu_info_toc>("type: 16 end_time: 100 reward_list { key: 1 val: 1 }");
    EXPECT_EQ(model().getNoticeData(16), 0) << "the nirvana types keep their flags";
    // A reply without a reward list clears the type's flag but stays silent.
    deliver<m_hefu_info_toc>("type: 1 end_time: 100");
    EXPECT_EQ(model().getNoticeData(1), 0);
    EXPECT_EQ(notices, 2) << "neither a nirvana reply nor one without a list announces";
    deliver<m_hefu_info_toc>("error_code: 5 type: 1 reward_list { key: 1 val: 1 }");
    EXPECT_EQ(model().getNoticeData(1), 0) << "a refusal is dropped";
    // Type 1 has no flag by now, so the 1 counted here comes from the gift that is still to be
    // bought.
    deliver<m_hefu_shop_info_toc>("list { gift_id: 1 buy_num: 0 buy_num_limit: 1 }");
    EXPECT_EQ(model().getNoticeData(), 1) << "the gifts left count as a red dot";
    // The flags themselves are untouched; a server that is not merged simply reports none.
    gameGlobal().isMerge = false;
    EXPECT_EQ(model().getNoticeData(), 0);
}

TEST_F(HeFuHuoDong, TheExchangeRedDotNeedsAnExchangeLeftAndItsFeeInTheBag) {
    // Exchange 1 has one turn left but the bag lacks its fee of five; exchange 2 has used its only
    // turn. Each is blocked by a different condition.
    deliver<m_hefu_exchange_info_toc>(
        "list { id: 1 fee_items { key: 20505014 val: 5 } exchange_num: 0 exchange_num_limit: 1 }"
        "list { id: 2 fee_items { key: 20505001 val: 1 } exchange_num: 1 exchange_num_limit: 1 }");
    EXPECT_EQ(model().getExchangeNotice(), 0);
    // Three of exchange 2's fee cover its price of one, which proves that the fee alone does not
    // light the dot.
    hold(1, 20505001, 3);
    EXPECT_EQ(model().getExchangeNotice(), 0) << "no exchange of that fee is left";
    hold(2, 20505014, 5);
    EXPECT_EQ(model().getExchangeNotice(), 1);
}

TEST_F(HeFuHuoDong, TheLimitedSaleOffersEachGroupsFirstTierWithStockLeft) {
    // Two groups sell on day 2 and one on day 7, three tiers each, so that both the choice of tier
    // and the choice of day can be told from the goods id.
    config::substitute(
        gameconfig::mergeServerSale,
        "id,group,order,goodsId,info,day\n1,1,1,501,甲,2\n2,1,2,502,甲,2\n3,1,3,503,甲,2\n"
        "4,2,1,504,乙,2\n5,2,2,505,乙,2\n6,2,3,506,乙,2\n7,1,1,507,丙,7\n8,1,2,508,丙,7\n9,1,3,509,丙,7\n");
    // Runs after the substitution, so that the model works from these nine rows.
    model().initConfig();
    const auto deliverSale = [&] {
        deliver<m_shop_items_toc>(
            "shop_id: 4002 sale_list: [501, 502, 503, 504, 505, 506, 507, 508, 509] "
            "amount_list: [0, 2, 1, 0, 0, 0, 1, 1, 1]");
    };
    deliverSale();
    const auto first = model().getCuyNumAndCurList(1);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->soldOut);
    // 501 has no stock, so the offer moves on to 502 with its 2 left, although 503 has stock too.
    EXPECT_EQ(first->row.goodsId(), 502);
    EXPECT_EQ(first->amount, 2);
    const auto second = model().getCuyNumAndCurList(2);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->soldOut);
    // When every tier is empty the last one, 506, is still returned, marked as sold out, so the
    // cell has something to show.
    EXPECT_EQ(second->row.goodsId(), 506);
    // Group 3 has no rows on any day, which gives no offer at all instead of a sold-out one.
    EXPECT_FALSE(model().getCuyNumAndCurList(3));
    setDay(9);
    deliverSale();
    EXPECT_EQ(model().getCuyNumAndCurList(1)->row.goodsId(), 507) << "past day 7 the rows of day 7 sell";
}

TEST_F(HeFuHuoDong, ThePanelOpensOnTheNamedActivityAndAsksForItsProgressOnce) {
    open(17);
    EXPECT_THAT(panels(), Contains("HeFuHuoDongView"));
    // Taking the log here empties it, so the two checks for no requests below see only what their
    // own step sent.
    Texts asked = requests();
    EXPECT_THAT(asked, Contains("m_merge_shop_status_tos"));
    EXPECT_THAT(asked, Contains("m_hefu_info_tos type: 17"));
    EXPECT_THAT(asked, Contains("m_hefu_exchange_info_tos"));
    tap("涅槃兑换");
    EXPECT_THAT(requests(), IsEmpty()) << "the shown tab stays";
    openPanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW, {.index = 1});
    EXPECT_THAT(requests(), IsEmpty()) << "a second request keeps the panel";
    closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
    // Type 6 is not among day 2's activities. The panel then falls back to its first tab, the
    // nirvana boss with type 15.
    open(6);
    EXPECT_THAT(requests(), Contains("m_hefu_info_tos type: 15")) << "no diamond boss today: the first tab";
}

TEST_F(HeFuHuoDong, ThePanelsAtlasesHoldNoPagesBackdropSoThatEachPageWaitsForLittle) {
    // Every page waits for the panel's atlases; a backdrop that only one page shows is a picture of its own.
    open(17);
    const PanelSlot* slot = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
    ASSERT_TRUE(slot);
    // Adds up the atlases that the panel's slot names and holds them to the limit for loading
    // ahead.
    EXPECT_LE(atlasBytesOf(*slot), ATLASES_AHEAD_MOST_BYTES);
    // A non-empty box shows that the backdrop is drawn from its own file, under the same name that
    // the page's look lists.
    EXPECT_FALSE(pictureBox(*slot->getNode(), "moduleImgs/heFuHuoDong/bg16.png").empty()) << "the exchange's own";
}

TEST_F(HeFuHuoDong, EachPageNamesThePicturesOfItsOwnThatItShowsAndWhetherItDrawsTheSecondAtlas) {
    // What the room ahead decodes for a page's first opening: a page that draws more waits for it at its tap, its
    // tab's page hidden, as the consumption pages did for their rewards' icons.
    const size_t tabs = model().getItemConfigs().size() + mergeExtraPages().size();
    // Guards the loop below: with too few tabs it would pass while checking little.
    ASSERT_GE(tabs, 5u);
    size_t iconsShown = 0;
    std::vector<std::string> labels;
    // Titles are gathered in tab order, activities first and then the extra pages, so
    // `labels[index - 1]` names the tab at `index`.
    for (const auto& row : model().getItemConfigs()) labels.push_back(row.actId());
    for (const auto& extra : mergeExtraPages()) labels.emplace_back(extra.label);
    for (int index = 1; index <= static_cast<int>(tabs); ++index) {
        // One request both opens the tab and asks for its pictures, so the two answers are about
        // the same page.
        const OpenCloseRequest request{.index = index};
        openPanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW, request);
        frame();
        const PanelSlot* slot = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
        ASSERT_TRUE(slot && slot->getNode());
        std::vector<std::string> own, icons;
        bool second = false;
        slot->getNode()->forEachNode([&](Node& node) {
            const auto* sprite = dynamic_cast<Sprite*>(&node);
            // Hidden sprites are passed over: only what the first showing really draws has to be
            // named.
            if (!sprite || !sprite->isShown()) return;
            const std::string& picture = sprite->getPicture();
            // The path tells where a sprite comes from: a loose module picture, a loose goods
            // icon, or, with a leading '#', a frame of an atlas.
            if (picture.starts_with("moduleImgs/")) own.push_back(picture);
            if (picture.starts_with("icon/goods/")) icons.push_back(picture);
            if (picture.starts_with('#'))
                second |= !SpriteFrameCache::regionsIn(ui::plistPath("heFuHuoDong2"), {picture.substr(1)}).empty();
        });
        const MergePagePictures named = mergePagePicturesAt(request);
        EXPECT_EQ(second, named.secondAtlas) << "tab " << index;
        // Exact in both directions: a picture shown but not named, or named but not shown, fails.
        EXPECT_THAT(own, testing::UnorderedElementsAreArray(named.own)) << "tab " << index;
        // One direction only: a page may name more icons than it shows. A page that names none
        // must show none.
        EXPECT_THAT(icons, testing::Each(testing::AnyOfArray(named.icons))) << "tab " << labels[index - 1];
        iconsShown += icons.size();
        // An open panel keeps its tab when a further request comes, so it has to close before the
        // next index can open.
        closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
    }
    // The matcher for icons also passes on an empty list, so this makes sure that the loop checked
    // some.
    EXPECT_GT(iconsShown, 0u) << "no page showed a reward's icon";
}

TEST_F(HeFuHuoDong, WithoutActivitiesTodayThePanelStaysClosedAndSaysWhy) {
    setDay(6);
    open(1);
    EXPECT_THAT(panels(), Not(Contains("HeFuHuoDongView")));
    EXPECT_THAT(toasts(), Contains("活动已结束"));
    // Day 6 still holds, yet the message changes: a server that is not merged is reported ahead of
    // a day without activities.
    gameGlobal().isMerge = false;
    open(1);
    EXPECT_THAT(panels(), Not(Contains("HeFuHuoDongView")));
    EXPECT_THAT(toasts(), Contains("活动未开启"));
}

TEST_F(HeFuHuoDong, TheDaysLeftRoundUp) {
    // 90000 seconds are one day and an hour and count as 2; exactly 86400 stay 1; a single second
    // is still a day. Zero and below read as none.
    for (const auto& [seconds, text] : std::vector<std::pair<int64_t, std::string>>{
             {90000, "2天"}, {86400, "1天"}, {1, "1天"}, {0, "无"}, {-5, "无"}})
        EXPECT_EQ(mergeDaysLeftText(seconds), text) << seconds;
    open(15);
    // No reply has come yet, so the tab's initial text stands.
    EXPECT_EQ(textOf("days"), "无");
    deliver<m_hefu_info_toc>("type: 15 end_time: 90000");
    EXPECT_EQ(textOf("days"), "2天");
}

TEST_F(HeFuHuoDong, TheRechargeLadderPutsClaimableTiersFirstAndClaimsOne) {
    open(1);
    EXPECT_TRUE(shows("0元"));
    // Rung 1 (6元) is already claimed and rung 2 (30元) is claimable, so the display order must be
    // the reverse of the key order.
    deliver<m_hefu_info_toc>(
        "type: 1 end_time: 9000 progress: 150000 "
        "reward_list { key: 1 val: 2 } reward_list { key: 2 val: 1 }");
    EXPECT_TRUE(shows("30元"));
    const Texts shown = texts();
    // Gives the position of the first text that contains the piece, or the number of texts when
    // none does.
    const auto at = [&shown](std::string_view piece) {
        return std::ranges::find_if(shown, [piece](const std::string& text) { return text.find(piece) != text.npos; }) -
               shown.begin();
    };
    EXPECT_LT(at("累计充值30元"), at("累计充值6元")) << "claimable before claimed";
    // Both the order and the request prove the point: the claim names rung 2.
    tap("领取奖励");
    EXPECT_THAT(requests(), Contains("m_hefu_fetch_tos type: 1 id: 2"));
    std::vector<std::string> opened;
    // Records the request to open the recharge window, so the jump can be checked by event.
    listen<EventType::OPEN_CLOSE_RECHARGE_VIEW>(this, [&](const OpenCloseRequest&) { opened.push_back("recharge"); });
    tap("前往充值");
    EXPECT_THAT(opened, ElementsAre("recharge"));
    frame();
    EXPECT_THAT(panels(), Not(Contains("HeFuHuoDongView")));
}

TEST_F(HeFuHuoDong, TheConsumptionGiftsStayGreyUntilTheServerSaysClaimable) {
    open(12);
    ASSERT_TRUE(button("claim"));
    EXPECT_TRUE(shows("领取奖励"));
    // Before any reply the state is unknown and the button is shown but cannot be pressed.
    EXPECT_FALSE(button("claim")->isEnabled());
    // Only key 1 carries the claimable value 1, so the single enabled claim belongs to it.
    deliver<m_hefu_info_toc>("type: 12 progress: 2500000 reward_list { key: 1 val: 1 } reward_list { key: 2 val: 7 }");
    // The button is looked up afresh after the reply, not kept from before it.
    ASSERT_TRUE(button("claim"));
    EXPECT_TRUE(button("claim")->isEnabled());
    tap("可领取");
    EXPECT_THAT(requests(), Contains("m_hefu_fetch_tos type: 12 id: 1"));
    EXPECT_TRUE(shows("200万钻石"));
}

TEST_F(HeFuHuoDong, GiftsStandThreeToARowWithTheirPurchasesLeft) {
    open(16);
    EXPECT_THAT(requests(), Contains("m_hefu_shop_info_tos"));
    std::string list;
    // The sort value is 8 - id, so gift 7 has sort 1 and comes first; it is also the one already
    // bought to its limit. Gift 2 alone costs 650, which makes its caption unique.
    for (int id = 1; id <= 7; ++id)
        list += "list { gift_id: " + std::to_string(id) + " gift_name: '礼" + std::to_string(id) +
                "' reward_items { key: 20505014 val: 1 } buy_num: " + (id == 7 ? "1" : "0") +
                " buy_num_limit: 1 fee: " + (id == 2 ? "650" : "600") + " sort: " + std::to_string(8 - id) + " }";
    deliver<m_hefu_shop_info_toc>(list);
    // The fee is in hundredths: 650 reads as 6.5元.
    EXPECT_TRUE(shows("6.5元抢购"));
    EXPECT_TRUE(shows("0/1"));
    ASSERT_TRUE(button("buy"));
    EXPECT_FALSE(button("buy")->isEnabled()) << "the first gift, in display order, is sold out";
    tap("6.5元抢购");
    EXPECT_THAT(requests(), Contains("m_hefu_shop_buy_tos gift_id: 2"));
    // A refusal by the server must reach the player as a toast.
    deliver<m_hefu_shop_buy_toc>("error_code: 17");
    EXPECT_THAT(toasts(), Not(IsEmpty())) << "a refused purchase says why";
}

TEST_F(HeFuHuoDong, AnExchangeNeedsItsFeeAndAnExchangeLeft) {
    open(17);
    // Exchange 1 leaves out its count, which reads as 0, so 2 of 2 turns remain. The bag holds
    // none of the fee yet.
    deliver<m_hefu_exchange_info_toc>(
        "list { id: 1 fee_items { key: 20505014 val: 5 } reward_items { key: 23500603 val: 1 } exchange_num_limit: 2 }"
        "list { id: 2 fee_items { key: 20505014 val: 1 } reward_items { key: 23500603 val: 1 } exchange_num: 1 "
        "exchange_num_limit: 1 }");
    EXPECT_TRUE(shows("兑换2/2"));
    EXPECT_TRUE(shows("数量不足"));
    hold(1, 20505014, 5);
    // Lists exchange 1 alone this time, so a missing shortage caption can only be its doing now
    // that the bag holds the five.
    deliver<m_hefu_exchange_info_toc>(
        "list { id: 1 fee_items { key: 20505014 val: 5 } reward_items { key: 23500603 val: 1 } exchange_num_limit: 2 "
        "}");
    EXPECT_FALSE(shows("数量不足"));
    tap("兑换");
    EXPECT_THAT(requests(), Contains("m_hefu_exchange_do_tos exchange_id: 1"));
}

TEST_F(HeFuHuoDong, TheNextStageIdsAndTheMeridianFigure) {
    // The two kinds build their keys differently: 140 * 10000 + 4 * 100 + 1 = 1400401, but 124 *
    // 10000 + 6 = 1240006.
    EXPECT_EQ(nextStageId(140, 3), 1400401);
    EXPECT_EQ(nextStageId(124, 5), 1240006);
    // Eight stages fill one picture, so stage 9 is the first of the second picture and lights just
    // its first point.
    const auto figure = meridianFigureOf(9, 0);
    EXPECT_EQ(figure.group, 2);
    EXPECT_THAT(figure.lit, ElementsAre(true, false, false, false, false, false, false, false));
    // Stage 0 comes before the first point but still needs a picture, so it falls into group 1.
    EXPECT_EQ(meridianFigureOf(0, 0).group, 1);
}

TEST_F(HeFuHuoDong, TheHalfPriceAdvancementShowsTheServersSaleState) {
    open(9);
    EXPECT_THAT(requests(), Contains("m_merge_jinjie_info_tos"));
    EXPECT_TRUE(shows("立即购买"));
    EXPECT_NE(find("1240003_1"), nullptr) << "the fourth mount stage, in the look that its row's kind gives";
    tap("立即购买");
    // Kind 124 and level 3 are what the set-up gave the role.
    EXPECT_THAT(requests(), Contains("m_merge_jinjie_buy_tos jinjie_id: 124 jinjie_level: 3"));
    // The reply names another kind and level than the role has; the page follows the server and
    // turns to the bought state.
    deliver<m_merge_jinjie_info_toc>("jinjie_id: 123 jinjie_level: 5");
    EXPECT_TRUE(shows("已购买"));
    ASSERT_TRUE(button("buy"));
    EXPECT_FALSE(button("buy")->isEnabled());
}

TEST_F(HeFuHuoDong, TheMainScreenIconHasARedDotFromTheFlags) {
    // A single claimable reward is enough for the total that the icon's rule reads.
    deliver<m_hefu_info_toc>("type: 12 reward_list { key: 1 val: 1 }");
    EXPECT_GT(model().getNoticeData(), 0);
    const IconRule& rule = ActivityIcons::ruleOf("hefuhuodong");
    EXPECT_TRUE(rule.redDot());
    EXPECT_TRUE(rule.gate());
}

TEST_F(HeFuHuoDong, TheDiamondBossLivesOnlyInsideItsWindow) {
    // Day 2 has no diamond boss in the real table, so a row running from day 1 to day 4 brings its
    // tab up.
    config::substitute(gameconfig::hefu_all, "numberid,start_end_date,type,actId,rule\n1,1|4,6,钻石BOSS,\n");
    open(6);
    EXPECT_THAT(requests(), Contains("m_dabao_fb_info_tos"));
    EXPECT_TRUE(shows("BOSS已被击杀")) << "until the boss hall tells";
    // State 2 is the living boss, but the clock comes first: outside the window the page still
    // says that the activity is closed.
    deliver<m_dabao_fb_info_toc>("boss_info { typeid: 88000901 state: 2 }");
    EXPECT_TRUE(shows("活动未开启")) << "at noon, before 19:00";
    EXPECT_FALSE(button("enter")->isEnabled());
    // Seven hours and 900 seconds move noon to 19:15, inside the window.
    gameGlobal().serverTime += 7 * 3600 + 900;
    // The same state is delivered again after the clock has moved, so any change on the page comes
    // from the time alone.
    deliver<m_dabao_fb_info_toc>("boss_info { typeid: 88000901 state: 2 }");
    EXPECT_TRUE(shows("BOSS存活中"));
    tap("立即进入");
    EXPECT_THAT(requests(), Contains("m_copy_open_activity_enter_tos map_id: 880009"));
    open(6);
    deliver<m_dabao_fb_info_toc>("boss_info { typeid: 88000901 state: 3 }");
    // This caption lacks the 已 of the one shown before any reply, so the check cannot pass on the
    // initial text.
    EXPECT_TRUE(shows("BOSS被击杀"));
}

TEST_F(HeFuHuoDong, TheSaleCellsShowTheOfferedTierAndBuyIt) {
    config::substitute(gameconfig::hefu_all, "numberid,start_end_date,type,actId,rule\n1,1|4,7,限时抢购,\n");
    const auto& sale = gameconfig::mergeServerSale();
    ASSERT_GT(sale.size(), 0U);
    open(7);
    EXPECT_THAT(requests(), Contains("m_shop_items_tos shop_id: 4002"));
    EXPECT_TRUE(shows("道具名")) << "placeholders until the list comes";
    std::string goods, amounts;
    // Builds the reply from the table's own rows for day 2: group 1 without stock and one piece of
    // every other tier, so both cell states appear.
    for (const auto& row : sale) {
        if (row.day() != 2) continue;
        goods += text::number(row.goodsId()) + ",";
        amounts += std::string(row.group() == 1 ? "0," : "1,");
    }
    // Each row leaves a trailing comma, which goes here. This relies on the table having at least
    // one row for day 2.
    goods.pop_back();
    amounts.pop_back();
    deliver<m_shop_items_toc>("shop_id: 4002 sale_list: [" + goods + "] amount_list: [" + amounts + "]");
    EXPECT_TRUE(shows("已购完")) << "group 1 has nothing left";
    EXPECT_FALSE(shows("道具名"));
    tap("购买");
    // The goods id depends on the table, so only the kind of request is checked.
    EXPECT_THAT(requests(), Contains(HasSubstr("m_shop_buy_tos")));
}

}  // namespace

namespace {

TEST_F(HeFuHuoDong, TheRoyalCityLetsOnlyTheCastellanClaimAndOthersSeeTheSiege) {
    config::substitute(gameconfig::hefu_all, "numberid,start_end_date,type,actId,rule\n1,1|4,8,皇城争霸,\n");
    std::vector<int> dominate;
    // A request without an index is recorded as 0, which keeps it apart from the tab 1 expected
    // below.
    listen<EventType::OPEN_CLOSE_DOMINATE_VIEW>(
        this, [&](const OpenCloseRequest& request) { dominate.push_back(request.index.value_or(0)); });
    // Makes the player role 777, the id that the replies below name as the castellan.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_base()->set_role_id(777); });
    const std::string me = "777";
    for (const auto& [info, caption] :
         std::vector<std::pair<std::string, std::string>>{{"can_fetch_role: 12345 siege_fetch: 1", "查看详情"},
                                                          {"can_fetch_role: " + me, "查看详情"},
                                                          {"can_fetch_role: " + me + " siege_fetch: 2", "已领取"},
                                                          {"can_fetch_role: " + me + " siege_fetch: 1", "领取奖励"}}) {
        // Delivered before the panel opens, so the page has to read the state that the model has
        // kept.
        deliver<m_merge_activity_toc>(info);
        open(8);
        EXPECT_TRUE(shows(caption)) << info;
        EXPECT_EQ(button("go")->isEnabled(), caption != "已领取") << info;
        closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
        frame();
        // An empty message resets the stored state, so no case inherits from the one before.
        deliver<m_merge_activity_toc>("");
    }
    open(8);
    EXPECT_TRUE(shows("合服第3天可报名首次攻城战，攻城结束后21:00-23:59城主可领取奖励"));
    tap("查看详情");
    EXPECT_THAT(dominate, ElementsAre(1));
    closePanel(EventType::OPEN_CLOSE_DOMINATE_VIEW);
    frame();
    EXPECT_THAT(requests(), Not(Contains(HasSubstr("m_siege_operate_tos"))));
    // The panel is still open from the step above, so this also checks that a new state redraws
    // the page.
    deliver<m_merge_activity_toc>("can_fetch_role: " + me + " siege_fetch: 1");
    // The answer to another siege operation must not count as a claim; the button still offers the
    // reward afterwards.
    deliver<m_siege_operate_toc>("op_type: 1");
    tap("领取奖励");
    EXPECT_THAT(requests(), Contains("m_siege_operate_tos op_type: 10"));
    // The success reply marks the reward as claimed in the model itself, without a new activity
    // message.
    deliver<m_siege_operate_toc>("op_type: 10");
    EXPECT_TRUE(shows("已领取"));
    EXPECT_EQ(model().getMergeActivityInfo().siege_fetch(), CLAIM_CLAIMED);
    deliver<m_siege_operate_toc>("op_type: 10 err_code: 3");
    EXPECT_EQ(model().getMergeActivityInfo().siege_fetch(), CLAIM_CLAIMED) << "a refusal changes nothing";
}

TEST_F(HeFuHuoDong, TheDailyRechargeGiftLeadsToRechargeUntilTodaysTierIsReached) {
    std::vector<std::string> recharge;
    listen<EventType::OPEN_CLOSE_RECHARGE_VIEW>(this, [&](const OpenCloseRequest&) { recharge.push_back("open"); });
    openExtra("每日充值");
    EXPECT_THAT(requests(), Not(Contains(HasSubstr("m_hefu_info_tos")))) << "the page has no progress to ask for";
    // The gift list joins the day's items with one that depends on the class: 4 + 1 = 5.
    EXPECT_EQ(model().getRechargeGiftRewards().size(), 5U) << "day 2's four items and the class's one";
    tap("领取奖励");
    EXPECT_THAT(recharge, ElementsAre("open")) << "no state received yet";
    // One short of the tier, to pin the limit: 59999 still leads to the recharge window and 60000
    // claims.
    deliver<m_pay_rebate_info_toc>("pay_type: 7 pay_money: 59999");
    tap("领取奖励");
    EXPECT_EQ(recharge.size(), 2U) << "below the 60000 of day 2";
    // Day 1 is in the fetched list while today's tier 2 is not, so an earlier claim does not block
    // today's.
    deliver<m_pay_rebate_info_toc>("pay_type: 7 pay_money: 60000 fetch_lst: [1]");
    tap("领取奖励");
    EXPECT_THAT(requests(), Contains("m_pay_rebate_fetch_tos pay_type: 7 pay_id: 2"));
    // Still two: the third tap claimed and did not open the recharge window again.
    EXPECT_EQ(recharge.size(), 2U);
    deliver<m_pay_rebate_fetch_toc>("pay_type: 7 pay_id: 2");
    EXPECT_TRUE(shows("已领取"));
    EXPECT_FALSE(button("claim")->isEnabled());
}

TEST_F(HeFuHuoDong, PastTheSeventhDayTheGiftShowsDaySevenButClaimsByTodaysTier) {
    setDay(9);
    const auto* tiers = gameconfig::payRebate2().find(HeFuHuoDongModel::RECHARGE_GIFT_PAY_TYPE);
    ASSERT_TRUE(tiers && tiers->find(7));
    // What is shown stops at day 7, so on day 9 the first reward equals that of tier 7.
    EXPECT_EQ(model().getRechargeGiftRewards().front().typeid_, tiers->find(7)->reward().front().typeid_);
    EXPECT_FALSE(tiers->find(9)) << "the design has no tier for day 9";
    // A high sum rules out the amount as a cause: only the missing tier for day 9 can lead to the
    // recharge window.
    deliver<m_pay_rebate_info_toc>("pay_type: 7 pay_money: 999999");
    std::vector<std::string> recharge;
    listen<EventType::OPEN_CLOSE_RECHARGE_VIEW>(this, [&](const OpenCloseRequest&) { recharge.push_back("open"); });
    // The panel stays closed on a day without activities, so one row running to day 10 keeps it
    // available on day 9. It must be in place before `openExtra` counts the activities.
    config::substitute(gameconfig::hefu_all, "numberid,start_end_date,type,actId,rule\n1,1|10,1,合服累充,\n");
    openExtra("每日充值");
    tap("领取奖励");
    EXPECT_THAT(requests(), Not(Contains(HasSubstr("m_pay_rebate_fetch_tos"))));
    EXPECT_THAT(recharge, ElementsAre("open"));
}

TEST_F(HeFuHuoDong, TheRandomBossPageClaimsItsGiftOnceAndOffersTheWayToTheBosses) {
    openExtra("随机BOSS");
    EXPECT_THAT(requests(), Contains("m_merge_shop_info_tos"));
    EXPECT_TRUE(shows("活动期间，BOSS将随机出现在各野外地图，击杀即可获得丰厚奖励！"));
    // Tapped by the node's name here, not by a caption.
    tap("claim");
    EXPECT_THAT(requests(), Contains("m_merge_shop_buy_tos gift_id: 71 num: 1"));
    // The purchase log decides whether the gift is still to be had: once gift 71 is in it, the
    // button is disabled.
    deliver<m_merge_shop_info_toc>("buy_log { gift_id: 71 }");
    EXPECT_FALSE(button("claim")->isEnabled());
    deliver<m_merge_shop_buy_toc>("gift_id: 71");
    EXPECT_THAT(requests(), Contains("m_merge_shop_info_tos")) << "a purchase asks for the log again";
    // The boss's place is a link inside the text; following it asks for confirmation before the
    // walk starts.
    tapLink("转生神殿一层");
    frame();
    EXPECT_TRUE(shows("是否前往？"));
    EXPECT_FALSE(pictureBox(*find("confirm"), "#common/btn_green1_1.png").empty()) << "the alert's own faces here";
    tap("自动寻路");
    frame();
    EXPECT_THAT(panels(), Not(Contains("HeFuHuoDongView")));
}

TEST_F(HeFuHuoDong, TheGuidesToTheBossesAndTheHangUpTeleportAndClose) {
    for (const auto& [tab, caption] : {std::pair{"合服BOSS", "立即前往"}, {"全服挂机", "我要挂机"}}) {
        openExtra(tab);
        // Drops what the opening sent, so the check after the tap sees only the requests for
        // setting out.
        requests();
        tap(caption);
        EXPECT_THAT(requests(), Not(IsEmpty())) << tab << " sets out";
        // Plays the arrival on the new map by running the callback, if one was left. It is copied
        // first, so it stays valid should the call replace the stored one.
        if (auto arrived = dataGlobal().change_map_callback) arrived();
        frame();
        EXPECT_THAT(panels(), Not(Contains("HeFuHuoDongView"))) << tab;
    }
}

TEST_F(HeFuHuoDong, APageWithoutRulesStandsInTheMiddleOfItsTab) {
    openExtra("合服BOSS");
    // The page is the tab's child that holds the page's button.
    const Node* page = find("立即前往");
    // Climbs from the button until the parent is the tab; the node reached is then the page
    // itself. Without a tab above it the climb ends at the root and the assertion fails.
    while (page && page->getParent() && !dynamic_cast<const HeFuHuoDongTab*>(page->getParent()))
        page = page->getParent();
    ASSERT_TRUE(page && page->getParent());
    const Rect inner = page->getWorldBox(), outer = page->getParent()->getWorldBox();
    // The y axis points up, so the left side is the room below the page and the right side the
    // room above it, equal to within one unit.
    EXPECT_NEAR(inner.y - outer.y, outer.top() - inner.top(), 1) << "as much room below the page as above it";
}

/// The rules stand under their caption across the page, so that a rule of a line, such as the nirvana boss's, ends on
/// it rather than leaving its last words on a line of their own; the caption and the days left share the line above.
TEST_F(HeFuHuoDong, EachTabsRuleStandsUnderItsCaptionOnOneLine) {
    for (const auto& row : model().getItemConfigs()) {
        // A tab without rules creates neither the caption nor the rule, so there is nothing to
        // measure.
        if (row.rule().empty()) continue;
        open(row.type());
        const Node* caption = find("ruleCaption");
        const Node* rule = find("rule");
        const Node* days = find("daysCaption");
        ASSERT_TRUE(caption && rule && days) << row.actId();
        // A box's `y` is its lower edge, so the rule's top must not rise above the bottom of the
        // caption.
        EXPECT_LE(rule->getWorldBox().top(), caption->getWorldBox().y) << row.actId() << " below its caption";
        // One line is about as tall as the caption and two would be about double, so 1.5 separates
        // them.
        EXPECT_LT(rule->getWorldBox().height, caption->getWorldBox().height * 1.5) << row.actId() << " on one line";
        EXPECT_LE(rule->getWorldBox().top(), days->getWorldBox().y) << row.actId() << " clear of the days left";
        closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
    }
}

TEST_F(HeFuHuoDong, TheNirvanaMapNamesItsEntryCostAndAFreeOneNone) {
    open(15);
    EXPECT_THAT(texts(), Not(Contains(HasSubstr("进入地图消耗"))));
    closePanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW);
    // Gives the map an entry cost; the number after the bar is the amount shown.
    config::substitute(gameconfig::mapServerVO, "map_id,enter_gold\n915001,4|100\n");
    // The panel was closed before the substitution, so the page is built anew and reads the
    // changed row.
    open(15);
    EXPECT_TRUE(shows("进入地图消耗：100钻石"));
}

}  // namespace

}  // namespace heFuHuoDongTest
