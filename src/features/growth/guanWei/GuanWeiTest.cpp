/*
 * Tests the rank and seal feature in two settings. The GuanWei fixture delivers server messages
 * written as text and checks the requests, dots, labels and buttons that follow. GuanWeiInWorld
 * taps through the window against the local server and compares the role's attributes with the
 * table rows. Reading requests() or toasts() also empties them, so a bare requests() before a tap
 * drops what came earlier and lets the next check be exact.
 */
#include "base/Text.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/growth/guanWei/GuanWeiModel.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleModel.h"
#include "proto/guanwei.pb.h"
#include "proto/guanxi.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/BagFixture.h"
#include "support/WorldTest.h"
#include "tables/cfg_guanwei.h"
#include "ui/controls/UIButton.h"

namespace guanWeiTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::Not;

GuanWeiModel& model() {
    return GuanWeiModel::getInstance();
}

/// A client whose server the test plays.
class GuanWei : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        skip(10);
    }

    // Delivers the record and runs a frame, so that a check right after it sees the redrawn
    // window. The seal helper works the same way.
    void rank(int level, int64_t renown) {
        deliver<m_guanwei_info_toc>(fmt::format("level: {} mingwang: {}", level, renown));
        frame();
    }

    void seal(int level, int64_t merit) {
        deliver<m_guanxi_info_toc>(fmt::format("level: {} gongxun: {}", level, merit));
        frame();
    }

    void open(int index = 1) {
        openPanel(EventType::OPEN_CLOSE_GUAN_WEI_PANEL, {.index = index});
        frame();
    }
};

// The second entry is checked with IsSupersetOf because other features ask for their records then
// too; after the reply the two requests must be the whole list.
TEST_F(GuanWei, BothRecordsAreAskedForOnEnteringAndAfterAStepThatWentThrough) {
    enterGame();
    EXPECT_THAT(requests(), testing::IsSupersetOf({"m_guanwei_info_tos", "m_guanxi_info_tos"}));
    // An empty text leaves err_code at its default of 0, which counts as a step that went through.
    deliver<m_guanwei_upgrade_toc>("");
    EXPECT_EQ(requests(), (Texts{"m_guanwei_info_tos", "m_guanxi_info_tos"}));
    deliver<m_guanxi_upgrade_toc>("err_code: 20");
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(toasts(), Texts{"尚未达成领取条件"});
    skip(5);
    // A code without a text of its own must stay silent. The earlier toast has already been read,
    // so an empty list proves it.
    deliver<m_guanxi_upgrade_toc>("err_code: 99999");
    EXPECT_TRUE(toasts().empty());
}

TEST_F(GuanWei, TheDotsAndTheSealGateFollowTheRecords) {
    // Before any record is delivered the hook gives 0 and no dot is lit.
    EXPECT_EQ(callHook(npcHooks().getGuanXiLevel), 0);
    EXPECT_FALSE(model().isNotice());
    // The rows probe the limits. Renown of 4550 is exactly what rank 1 needs and lights the dot,
    // so equality suffices; merit of 95550 lights the seal's dot at rank 7, while 95549 does not.
    // The last row shows that no amount lights a dot once nothing is left to reach.
    const struct {
        const char* what;
        int rank;
        int64_t renown;
        int seal;
        int64_t merit;
        bool rankDot, sealDot;
    } cases[] = {
        {"no rank, renown enough for the first", 0, 4550, 0, 0, true, false},
        {"renown short of the next", 3, 18199, 0, 0, false, false},
        {"the seal needs rank 7", 6, 0, 0, 95550, false, false},
        {"which is reached", 7, 0, 0, 95550, false, true},
        {"merit short", 7, 0, 0, 95549, false, false},
        {"the last rank and seal", 100, 999'999'999, 10, 999'999'999, false, false},
    };
    for (const auto& c : cases) {
        // The model is shared and keeps its records between rows, so each row sets both of them
        // before it is checked.
        rank(c.rank, c.renown);
        seal(c.seal, c.merit);
        EXPECT_EQ(model().isGuanWeiNotice(), c.rankDot) << c.what;
        EXPECT_EQ(model().isGuanXiNotice(), c.sealDot) << c.what;
        // The main screen has one dot for the two steps, so either is enough to light it.
        EXPECT_EQ(FuncNotices::get("guanwei").shown, c.rankDot || c.sealDot) << c.what;
    }
    // Still the seal level of the last row.
    EXPECT_EQ(callHook(npcHooks().getGuanXiLevel), 10);
}

TEST_F(GuanWei, TheRankTabShowsBothCardsAndTheTopRank) {
    // Level 0 is the case with an empty current card, and 5000 renown exceeds the 4550 that the
    // next card asks for.
    rank(0, 5000);
    open();
    EXPECT_EQ(textOf("mingwang"), "拥有名望：5000");
    EXPECT_TRUE(shows("暂无称谓"));
    EXPECT_TRUE(shows("十品参军"));
    EXPECT_EQ(textOf("need"), "需求名望：4550");
    requests();
    tap("提升");
    EXPECT_EQ(requests(), Texts{"m_guanwei_upgrade_tos"});

    int buys = 0;
    // Counts the opening events, which shows that the offer's button asks for the purchase window
    // once.
    listen<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(this, [&buys](const OpenCloseRequest&) { ++buys; });
    tap("购买使用");
    EXPECT_EQ(buys, 1);
    closePanel(EventType::OPEN_CLOSE_GOODS_BUY_VIEW);
    frame();

    // Rank 100 has no row after it, so the need line and the button switch to their final state.
    rank(100, 0);
    EXPECT_TRUE(shows("一品亲王"));
    EXPECT_EQ(textOf("need"), "需求名望：已满级");
    EXPECT_EQ(textOf("top"), "已满级");
    EXPECT_FALSE(static_cast<UIButton*>(find("upBtn"))->isEnabled());
}

TEST_F(GuanWei, TheSealTabOpensOnTheNextSealAndNamesEachPagesButton) {
    // Rank 6 is one short of the rank 7 that the first seal needs, while 100000 merit covers its
    // 95550. The two marks therefore differ, and a mix-up of the lines would show.
    rank(6, 0);
    seal(0, 100000);
    open(2);
    EXPECT_EQ(textOf("rank"), "称谓需求：四品参军（未达成）");
    EXPECT_EQ(textOf("merit"), "消耗功勋：100000/95550（已达成）");
    EXPECT_EQ(textOf("sealHp"), "生命加成：30");
    requests();
    // The rank is short here, yet the request still goes out, because the page number alone greys
    // the button.
    tap("兑换官玺");
    EXPECT_EQ(requests(), Texts{"m_guanxi_upgrade_tos"});
    // From page 1 this goes to page 2, which lies beyond the next seal while the level is 0.
    tap("right");
    EXPECT_EQ(textOf("exchange"), "需兑换上级");

    // The new record rebuilds the pager. Level 10 would open page 11 and is held to 10, and one
    // step left leads to page 9, a seal already exchanged.
    seal(10, 0);
    EXPECT_EQ(textOf("exchange"), "已满级");
    tap("left");
    EXPECT_EQ(textOf("exchange"), "已兑换");
    EXPECT_FALSE(static_cast<UIButton*>(find("exchange"))->isEnabled());
}

TEST_F(GuanWei, ACloseRequestClosesTheWindow) {
    open(2);
    ASSERT_THAT(panels(), Contains("GuanWeiPanel"));
    // The same event opens and closes the window; the tag decides which.
    openPanel(EventType::OPEN_CLOSE_GUAN_WEI_PANEL, {.tag = OpenCloseRequest::Tag::Close});
    frame();
    EXPECT_THAT(panels(), Not(Contains("GuanWeiPanel")));
}

/// On the local server, the veteran from its rank to the next and to its first seal.
class GuanWeiInWorld : public WorldTest {};

// Relies on the veteran starting at rank 6 with renown for rank 7 and merit for the first seal.
TEST_F(GuanWeiInWorld, TheRankRisesAndOpensTheFirstSeal) {
    tap("menuArrow");
    settle();
    tap("guanwei");
    settle();
    ASSERT_THAT(panels(), Contains("GuanWeiPanel"));
    EXPECT_EQ(model().getGuanWeiLevel(), 6);
    EXPECT_FALSE(model().isGuanXiNotice());
    // The rank's attack, defences and life are the role's, and its power follows.
    const auto& role = devserver::Roles::of(player());
    // Copied by value, because role refers to the live role and its numbers change with the
    // upgrade.
    const auto fight = role.fight();
    const int64_t power = role.attr().combat_power();
    tap("提升");
    settle();
    EXPECT_EQ(model().getGuanWeiLevel(), 7);
    const auto six = gameconfig::cfg_guanwei().at(6), seven = gameconfig::cfg_guanwei().at(7);
    // Compared with the difference of the two rows, since rank 6 already counted towards the
    // earlier attack.
    EXPECT_EQ(role.fight().attack() - fight.attack(), seven.attack() - six.attack());
    EXPECT_EQ(role.fight().magic_defence() - fight.magic_defence(), seven.defense() - six.defense());
    EXPECT_EQ(role.fight().max_hp() - fight.max_hp(), seven.hp() - six.hp());
    EXPECT_GT(role.attr().combat_power(), power);
    EXPECT_EQ(myRole().combat_power(), role.attr().combat_power()) << "the client is told";
    // Rank 7 is what the first seal waits for, so the dot lights without any merit being added.
    EXPECT_TRUE(model().isGuanXiNotice());
    tap("tab2");
    settle();
    EXPECT_EQ(textOf("sealHp"), "生命加成：30");
    // Taken anew after the rank step, so that the next difference holds the seal's bonus alone.
    const int64_t life = role.fight().max_hp();
    tap("兑换官玺");
    settle();
    EXPECT_EQ(model().getGuanXiLevel(), 1);
    EXPECT_EQ(role.fight().max_hp() - life, 30) << "the life bonus that the seal's page shows";
    EXPECT_EQ(myRole().fight().max_hp(), role.fight().max_hp()) << "the client is told";
    EXPECT_EQ(callHook(npcHooks().getGuanXiLevel), 1);
}

// Renown is what a rank needs, not what it spends; a rank beyond the renown owned, and a seal beyond the merit or the
// rank, are refused in words that say what is missing.
TEST_F(GuanWeiInWorld, ARefusedStepSaysWhatIsMissing) {
    openPanel(EventType::OPEN_CLOSE_GUAN_WEI_PANEL);
    settle();
    const int64_t renown = model().getGuanWeiInfo()->mingwang();
    // Starting from -1 guarantees a first tap. The loop ends when a tap leaves the level where it
    // was, so the last tap is the refused one and the successful taps before it must not have
    // added a toast.
    for (int64_t level = -1; level != model().getGuanWeiLevel();) {
        level = model().getGuanWeiLevel();
        skip(5);
        tap("提升");
        settle();
    }
    EXPECT_EQ(toasts(), Texts{"名望不足"});
    EXPECT_EQ(model().getGuanWeiInfo()->mingwang(), renown);
    // Shows that the climb ended for lack of renown and not at the last rank.
    EXPECT_GT(gameconfig::cfg_guanwei().at(model().getGuanWeiLevel() + 1).mingwang(), renown);

    tap("tab2");
    settle();
    for (int64_t level = -1; level != model().getGuanXiLevel();) {
        level = model().getGuanXiLevel();
        skip(5);
        tap("兑换官玺");
        settle();
    }
    // Either text is accepted, because merit or rank may be the first to run out, depending on how
    // far the climb above came.
    EXPECT_THAT(toasts(), testing::AnyOf(Texts{"功勋不足"}, Texts{"官位不足"}));
}

TEST_F(GuanWeiInWorld, ARenownTokenFromTheQuickBuyAddsRenownWhenUsed) {
    constexpr int64_t SMALL_TOKEN = 20000721, LARGE_TOKEN = 20000722;
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), SMALL_TOKEN, 1));
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), LARGE_TOKEN, 1));
    settle();
    openPanel(EventType::OPEN_CLOSE_GUAN_WEI_PANEL);
    settle();
    const int64_t renown = model().getGuanWeiInfo()->mingwang();
    // The item is looked up in the client's bag, which is why the additions on the server are
    // settled first.
    dispatchEvent<EventType::REQUEST_USE_GOODS>(BagModel::getInstance().findFirst(SMALL_TOKEN));
    settle();
    dispatchEvent<EventType::REQUEST_USE_GOODS>(BagModel::getInstance().findFirst(LARGE_TOKEN));
    settle();
    // The two tokens are used one after the other and checked together: their sum is 6000.
    EXPECT_EQ(model().getGuanWeiInfo()->mingwang(), renown + 6'000);
    EXPECT_EQ(textOf("mingwang"), "拥有名望：" + text::number(renown + 6'000)) << "the rank tab follows";
    EXPECT_FALSE(BagModel::getInstance().findFirst(SMALL_TOKEN)) << "the token is used up";
}

}  // namespace

}  // namespace guanWeiTest
