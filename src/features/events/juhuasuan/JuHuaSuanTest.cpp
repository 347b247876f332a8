/*
 * Checks the half-hour bundle sale from two sides. The JuHuaSuan tests drive the window alone: a
 * written record stands for the server's answer, and they look at the texts shown and the requests
 * sent. The JuHuaSuanOnServer tests play against the local server's sale, so a purchase travels
 * from the tap through the bag and back as a fresh record. Rows can be looked for only once the
 * window is open and its record has come, which open() sees to in the first group and SetUp() in
 * the second.
 */
#include <fmt/format.h>

#include "config/ActIconConstant.h"
#include "devserver/domains/Bag.h"
#include "engine/Sprite.h"
#include "features/events/juhuasuan/JuHuaSuanModel.h"
#include "features/events/juhuasuan/JuHuaSuanPanel.h"
#include "proto/main_ui.pb.h"
#include "proto/zhigou_juhuasuan.pb.h"
#include "proto/zhigou_juhuasuan.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/PicturesAhead.h"
#include "support/WorldTest.h"

namespace juHuaSuanTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::IsEmpty;

// The first bundle is unsold and the second counts as bought, its buy_time not being 0, so one
// record shows both looks of a row.
constexpr const char* BUNDLES =
    "desc: '限时礼包' buy_all_goods_id: 2099 "
    "item_list { goods_id: 2033 index: 15 item_list { key: 21000111 val: 1000 val2: 1 } } "
    "item_list { goods_id: 2034 index: 16 buy_time: 5 item_list { key: 22700102 val: 2 } } "
    "ex_list { item_list { key: 22700102 val: 1 } remain_num: 2 }";

class JuHuaSuan : public ClientTest {
protected:
    static JuHuaSuanModel& model() { return JuHuaSuanModel::getInstance(); }
    void switchIcon(bool on) {
        deliver<m_icon_switch_toc>(
            fmt::format("icon_id: {} op_type: {}", int64_t{ActIconConstant::ICON_JUHUASUANSELL}, on ? 1 : 2));
    }
    // The icon goes on first, because the window's gate refuses to open without it. The panel asks
    // for its record by itself, so the answer is delivered only after that request has been seen.
    // Reading requests() also empties it: a test then sees just what was sent after the opening.
    void open(const std::string& record) {
        switchIcon(true);
        openPanel(EventType::OPEN_CLOSE_JUHUASUAN_VIEW);
        frame();
        EXPECT_THAT(requests(), Contains("m_zhigou_juhuasuan_info_tos"));
        deliver<m_zhigou_juhuasuan_info_toc>(record);
    }
    static bool isOpen() { return ClientTest::isOpen("JuHuaSuanPanel"); }
    static std::string withRefresh(int64_t secondsAway) {
        return fmt::format("{} cd_end_time: {}", BUNDLES, gameGlobal().serverTime + secondsAway);
    }
};

TEST_F(JuHuaSuan, TheWindowOpensOnlyWhileTheIconIsOn) {
    switchIcon(false);
    openPanel(EventType::OPEN_CLOSE_JUHUASUAN_VIEW);
    frame();
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(toasts(), Contains("活动未开启"));
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(JuHuaSuan, TheBadgeIsOnUntilTheWindowIsFirstOpened) {
    EXPECT_TRUE(model().isNotice());
    open(BUNDLES);
    EXPECT_FALSE(model().isNotice());
    closePanel(EventType::OPEN_CLOSE_JUHUASUAN_VIEW);
    frame();
    EXPECT_FALSE(model().isNotice());
}

// The count of bundles left is drawn in a loose picture beside the atlas, which its first frame waited for.
TEST_F(JuHuaSuan, AnOpenerHasTheBundlesLeftDigitsDecodedAhead) {
    offerFromAnOpener(EventType::OPEN_CLOSE_JUHUASUAN_VIEW);
    EXPECT_TRUE(decodedAhead(JuHuaSuanPanel::REMAINING_DIGITS));
}

TEST_F(JuHuaSuan, BundlesAreBoughtOneByOneOrAllAtOnce) {
    open(withRefresh(2 * 3600 + 5 * 60 + 3));
    EXPECT_TRUE(shows("限时礼包"));
    EXPECT_EQ(textOf("cdTime"), "5分3秒");  // the hours are dropped
    EXPECT_EQ(textOf("remain"), "2");
    EXPECT_NE(find("buy", 2), nullptr);  // the bought bundle shows its waiting picture
    tap("buy");
    EXPECT_EQ(requests(), Texts{"m_zhigou_juhuasuan_buy_tos goods_id: 2033"});
    tap("buyAll");
    EXPECT_EQ(requests(), Texts{"m_zhigou_juhuasuan_buy_tos goods_id: 2099"});
    deliver<m_zhigou_juhuasuan_buy_toc>("err_code: 4");
    EXPECT_FALSE(toasts().empty());
}

class JuHuaSuanOnServer : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        openPanel(EventType::OPEN_CLOSE_JUHUASUAN_VIEW);
        settle();
    }
    // A bought row has a Sprite named `buy` in place of its button. Rows are numbered from 1 and
    // the loop ends at the first number without a node, so a window with no rows gives 0 as well.
    static int boughtMarks() {
        int bought = 0;
        for (int row = 1; Node* buy = find("buy", row); ++row) bought += dynamic_cast<Sprite*>(buy) != nullptr;
        return bought;
    }
    static int32_t bonusesLeft() { return JuHuaSuanModel::getInstance().getData().ex_list(0).remain_num(); }
    static constexpr int64_t PILL = 22700101, BONUS = 22700102;
};

TEST_F(JuHuaSuanOnServer, ABundleBoughtShowsBoughtAndIsNotSoldTwice) {
    EXPECT_EQ(boughtMarks(), 0);
    const int64_t pills = devserver::Bag::count(player(), PILL);
    tap("buy");
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), PILL), pills + 5);
    EXPECT_EQ(boughtMarks(), 1) << "the first bundle shows bought now";
    // Sent past the window, since the bought row has no button left to tap: the server itself has
    // to refuse the second sale.
    send::m_zhigou_juhuasuan_buy_tos(2033);
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), PILL), pills + 5);
    EXPECT_THAT(toasts(), Contains("奖励已经领取过了"));
}

TEST_F(JuHuaSuanOnServer, EachBundleBringsABonusWhileTheBoxCountsSomeAndTheRefreshSellsThemAgain) {
    EXPECT_EQ(bonusesLeft(), 2);
    const int64_t refresh = JuHuaSuanModel::getInstance().getData().cd_end_time();
    EXPECT_GT(refresh, gameGlobal().serverTime);
    EXPECT_LE(refresh, gameGlobal().serverTime + 1800);

    // The first bundle holds no BONUS item of its own, so the one more is the bonus alone. The
    // second bundle holds two of them, which is why the bag is not compared again after the
    // combined offer.
    const int64_t bonuses = devserver::Bag::count(player(), BONUS);
    tap("buy");
    settle();
    EXPECT_EQ(bonusesLeft(), 1);
    EXPECT_EQ(devserver::Bag::count(player(), BONUS), bonuses + 1) << "the bonus of the first bundle";
    // The combined offer buys the two bundles left, with the one bonus left.
    tap("buyAll");
    settle();
    EXPECT_EQ(boughtMarks(), 3);
    EXPECT_EQ(bonusesLeft(), 0);
    EXPECT_EQ(JuHuaSuanModel::getInstance().getData().buy_all_goods_id(), 0) << "nothing is left to buy";

    // At the refresh the panel asks again, and every bundle and both bonuses are there again.
    setClock("09:31");  // the world starts at 09:00, in the round that ends at 09:30
    ASSERT_TRUE(advanceUntil([] { return boughtMarks() == 0; }, 5));
    EXPECT_EQ(bonusesLeft(), 2);
}

TEST_F(JuHuaSuan, WithoutACombinedOfferOneKeyBuysNothing) {
    open("buy_all_goods_id: 0 ex_list { remain_num: 0 }");
    EXPECT_TRUE(find("buyAll")->isGrey());
    EXPECT_TRUE(find("box")->isGrey());
    tap("buyAll");
    EXPECT_THAT(requests(), IsEmpty());
}

// A time 10 seconds gone is shown as zero, not as a negative count, and must not set off the
// asking that follows a count run down.
TEST_F(JuHuaSuan, APassedRefreshStartsNoCount) {
    open(withRefresh(-10));
    EXPECT_EQ(textOf("cdTime"), "0分0秒");
    advance(3);
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(JuHuaSuan, AtZeroTheRecordIsAskedForEachSecondUntilItComes) {
    open(withRefresh(2));
    // Just over the 2 seconds, so that zero is passed once; the next whole second brings the
    // second request.
    advance(2.1);
    EXPECT_EQ(requests(), Texts{"m_zhigou_juhuasuan_info_tos"});
    advance(1);
    EXPECT_EQ(requests(), Texts{"m_zhigou_juhuasuan_info_tos"});
    deliver<m_zhigou_juhuasuan_info_toc>(withRefresh(1800));
    advance(2);
    EXPECT_THAT(requests(), IsEmpty());
    // The new record ends the asking and starts the count anew: 1800 - 2 = 1798 seconds, which is
    // 29 minutes 58.
    EXPECT_EQ(textOf("cdTime"), "29分58秒");
}

}  // namespace

}  // namespace juHuaSuanTest
