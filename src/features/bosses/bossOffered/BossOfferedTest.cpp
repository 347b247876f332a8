/*
 * Tests the boss bounties in two settings. BossOffered delivers the server's messages by hand and
 * looks at the model, the panel, the icon and the tracker; BossOfferedPlay runs against the local
 * server, where kills and claims change the records. Both read the panel's list through
 * BountyScreen, and both wait for the question that the client sends a second after entry where
 * they depend on it.
 */
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "engine/Stage.h"
#include "features/bosses/bossOffered/BossOfferedModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/quests/mission/tracker/TrackerRegistry.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/Figures.h"
#include "game/role/RoleModel.h"
#include "proto/gold_offer.pb.h"
#include "proto/gold_offer.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/BossFigures.h"
#include "support/RoleStates.h"
#include "support/StandingMonsters.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "tables/gold_offer.h"
#include "tables/monsterVO.h"
#include "ui/windows/PanelsAhead.h"

namespace bossOfferedTest {

using namespace moxproto;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

namespace {

constexpr auto PANEL = EventType::OPEN_CLOSE_BOSSOFFERED_VIEW;
/// The first of the first bounty's rewards.
constexpr int64_t BOUNTY_REWARD = 1061013;

BossOfferedModel& model() {
    return BossOfferedModel::getInstance();
}

/// Reads the panel's list.
template <class Base>
class BountyScreen : public Base {
protected:
    /// The list's lines, top first.
    Texts rows() {
        // Lines are looked up by number from 1 until one is not found, so a panel without a list
        // gives an empty result. Only the first text of each line is kept.
        Texts names;
        for (int row = 1; Base::find("desc", row); ++row)
            names.push_back(Base::texts(*Base::find("desc", row)).front());
        return names;
    }
};

/// The client alone, with the server played by the test.
class BossOffered : public BountyScreen<ClientTest> {
protected:
    // The ids come out of order and cover each status: 0 not completed, 1 to claim, 2 claimed.
    // Bounty 1 has all four kills but status 0, which shows whether the code goes by the status or
    // by the kills.
    void showBounties() {
        deliver<m_gold_offer_info_toc>(
            "gold_offer_info { id: 1 status: 0 boss1: 1 boss2: 1 boss3: 1 boss4: 1 }"
            "gold_offer_info { id: 3 status: 2 boss1: 1 boss2: 1 boss3: 1 boss4: 1 }"
            "gold_offer_info { id: 2 status: 1 boss1: 1 boss2: 1 boss3: 1 boss4: 1 }"
            "gold_offer_info { id: 4 status: 0 boss1: 1 }");
    }
};

TEST_F(BossOffered, TheFiguresOfTheBountyShownFirstAreReadAheadWhileAnOpenerIsOnScreen) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    showBounties();
    // The list puts the claimed bounty last: the first unclaimed one, 1, is shown first.
    std::vector<std::string> skins;
    // The expected skins come from the table, by the first id listed for each of the bounty's four
    // bosses.
    const auto bounty = gameconfig::gold_offer().at(1);
    for (int boss = 1; boss <= GoldOffer::BOSSES; ++boss)
        skins.push_back(std::to_string(ui::monsterSkin(bounty.boss_id(boss).front()).skinid));
    const auto read = [&skins] {
        return std::ranges::all_of(skins, [](const std::string& skin) {
            return AnimationManager::isDescriptorRead(AnimationManager::TYPE_MONSTER, skin);
        });
    };
    // The condition never holds, so this simply runs 40 frames. It shows that the arrival of the
    // bounties alone reads no figure.
    framesUntil([] { return false; }, 40);
    ASSERT_FALSE(read()) << "no opener on screen";

    // An empty node on the UI layer is enough of an opener: it is only declared as one that may
    // open the panel.
    PanelsAhead::mayOpen(LayerManager::uiLayer().addChild(Node::create()), PANEL);
    EXPECT_TRUE(framesUntil(read));
}

// Each look at the requests counts those since the look before, which is why level 101 expects 0
// and not 1. The entry question is independent of the one on a level change, so the second entry
// asks again.
TEST_F(BossOffered, OnlyRolesOfLevel100AskOnEachEntryAndALevelChangeAsksOncePerRun) {
    const auto asks = [this] { return std::ranges::count(requests(), "m_gold_offer_info_tos"); };
    setLevel(99);
    enterGame();
    // Just past the one-second delay of the entry question; checked earlier, the 0 would prove
    // nothing.
    advance(1.1);
    EXPECT_EQ(asks(), 0);
    setLevel(100);
    EXPECT_EQ(asks(), 1) << "the level change that reaches 100";
    setLevel(101);
    EXPECT_EQ(asks(), 0) << "once a run";
    enterGame();
    EXPECT_EQ(asks(), 0) << "a second later";
    advance(1.1);
    EXPECT_EQ(asks(), 1);
}

TEST_F(BossOffered, ThePanelListsUnclaimedFirstAndClaimsOnlyACompletedBounty) {
    openPanel(PANEL);
    EXPECT_THAT(panels(), Contains("BossOfferedView"));
    EXPECT_FALSE(find("desc")) << "no list before the first message";
    showBounties();
    // Bounties 1, 2, 4 and 3: the unclaimed ones by id, then the claimed one, although the server
    // sent 1, 3, 2, 4.
    EXPECT_EQ(rows(), (Texts{"50-80级BOSS(4/4)", "90-2转BOSS(4/4)", "7-10转BOSS(1/4)", "3-6转BOSS(4/4)"}));
    EXPECT_EQ(textOf("bountyClaim"), "未达成") << "all four killed, but the status says not completed";
    tap("bountyClaim");
    EXPECT_THAT(requests(), IsEmpty());

    // A tap on a line selects its bounty, and the gift, the bosses and the button below then
    // belong to bounty 2.
    tap("90-2转BOSS(4/4)");
    EXPECT_EQ(textOf("giftname"), "90-2转BOSS礼包");
    EXPECT_EQ(textOf("boss1"), "刑天");
    EXPECT_TRUE(find("killed", 4));
    tap("bountyClaim");
    EXPECT_EQ(requests(), Texts{"m_gold_offer_fetch_tos id: 2"});

    // A reply with an error code does not reach the claim handler, so the status is still the one
    // to claim.
    deliver<m_gold_offer_fetch_toc>("err_code: 19 id: 2");
    EXPECT_TRUE(model().isNotice()) << "a refused claim keeps the bounty to claim";
    deliver<m_gold_offer_fetch_toc>("id: 2");
    EXPECT_FALSE(model().isNotice());
    // The order is now 1, 4, 2, 3: two claimed bounties at the end, by id between themselves,
    // which puts bounty 2 at index 2.
    EXPECT_EQ(rows()[2], "90-2转BOSS(4/4)") << "claimed ones go behind";
    EXPECT_FALSE(find("bountyClaim"));
    EXPECT_TRUE(find("claimed"));

    closePanel(PANEL);
    EXPECT_THAT(panels(), Not(Contains("BossOfferedView")));
}

TEST_F(BossOffered, EachFigureStandsWholeWithinItsCardAndAboveItsNameAsFarAsItsOffsetAllows) {
    openPanel(PANEL);
    showBounties();
    advance(0.5);
    // The strip is measured apart from the cards, because a figure can lie within its card and
    // still be cut at the strip's right end.
    const Rect strip = find("bosses")->getWorldBox();
    for (int boss = 1; boss <= GoldOffer::BOSSES; ++boss) {
        SCOPED_TRACE(boss);
        const Node* cell = find(fmt::format("boss{}", boss));
        ASSERT_TRUE(cell);
        const auto box = bossFigureBox(*cell);
        ASSERT_TRUE(box);
        const Rect figure = *box;
        const Rect card = cell->getChildByName("bg")->getWorldBox();
        EXPECT_GE(figure.x, card.x);
        EXPECT_LE(figure.right(), card.right());
        EXPECT_LE(figure.right(), strip.right()) << "not cut where the strip ends";
        // Heights grow upwards, so y is the figure's lowest edge; one pixel of overlap with the
        // band is allowed.
        EXPECT_GE(figure.y, cell->getChildByName("nameBg")->getWorldBox().top() - 1)
            << "the feet stand on the name band, whatever the offset below it";
        const Node* feet = cell->getChildByName("figure");
        // The figure node's origin is the point where the feet stand; a positive distance lies to
        // the right of the card's middle.
        const float fromMiddle = feet->convertToWorldSpace({}).x - (card.x + card.width / 2);
        // The first bounty's offsets are none, none, 7 and 42 pixels to the right; the first figure fits its card as
        // it stands, the second's axe would pass its left side.
        if (boss == 1) EXPECT_NEAR(fromMiddle, 0, 1);
        if (boss == 4) EXPECT_GT(fromMiddle, 7) << "still to the right, as far as the card has room";
    }
}

// The full list that ends the test holds bounty 999, which is skipped, and bounty 1 with status 0.
// One record is therefore left, and the claimable bounties 2 and 4 from before are gone along with
// the red dot.
TEST_F(BossOffered, UpdatesReplaceTheirRecordAndUnknownBountiesAreSkipped) {
    const Texts& log = logLines();
    showBounties();
    deliver<m_gold_offer_update_toc>("gold_offer_info { id: 4 status: 1 boss1: 1 boss2: 1 boss3: 1 boss4: 1 }");
    EXPECT_EQ(model().find(4)->status, CLAIM_CLAIMABLE);
    deliver<m_gold_offer_update_toc>("gold_offer_info { id: 999 status: 1 }");
    deliver<m_gold_offer_info_toc>("gold_offer_info { id: 999 status: 1 } gold_offer_info { id: 1 status: 0 }");
    EXPECT_EQ(model().getData().size(), 1u);
    EXPECT_FALSE(model().isNotice());
    EXPECT_THAT(log, Contains(testing::HasSubstr("bounty 999 has no gold_offer row")));
}

TEST_F(BossOffered, TheTrackerFollowsTheFirstBountyToClaimAndTheIconItsDot) {
    struct Case {
        const char* records;
        std::optional<int64_t> tracked;
    };
    // In the first case the unmet bounty 2 is met first and the claimable 3 has a larger id, so 2
    // stays. In the third the claimable 2 displaces the unmet 3. With all claimed, nothing is
    // tracked.
    const Case cases[] = {
        {"gold_offer_info { id: 2 status: 0 } gold_offer_info { id: 3 status: 1 }", 2},
        {"gold_offer_info { id: 3 status: 1 } gold_offer_info { id: 2 status: 0 }", 3},
        {"gold_offer_info { id: 3 status: 0 } gold_offer_info { id: 2 status: 1 }", 2},
        {"gold_offer_info { id: 3 status: 2 } gold_offer_info { id: 2 status: 2 }", std::nullopt},
    };
    // No reset is needed between the cases, since each delivery replaces the whole list.
    for (const auto& test : cases) {
        deliver<m_gold_offer_info_toc>(test.records);
        const auto tracked = model().getMissionData();
        EXPECT_EQ(tracked ? std::optional(tracked->id) : std::nullopt, test.tracked) << test.records;
        // Each case that tracks a bounty also holds a claimable one, so here the dot is expected
        // exactly when something is tracked.
        EXPECT_EQ(ActivityIcons::ruleOf("bossoffer").redDot(), test.tracked == 2 || test.tracked == 3);
    }
    setLevel(120);
    // Bosses 1 and 3 are down and the fields left out count as 0, hence 2 of 4 in the tracker's
    // title.
    deliver<m_gold_offer_info_toc>("gold_offer_info { id: 1 status: 0 boss1: 1 boss3: 1 }");
    const auto line = trackerRegistry().offers.at(MissionConstant::ENTRY_TYPE_GOLD_OFFER)();
    ASSERT_TRUE(line);
    EXPECT_EQ(HtmlUtil::plainText(line->followTitle), "钻石悬赏 2/4");
}

/// The veteran on the local server.
class BossOfferedPlay : public BountyScreen<WorldTest> {
protected:
    // Puts the boss on the player's own cell and provokes it first, since the kill itself names no
    // player. Settling afterwards lets the server's update reach the client before the caller
    // looks at the panel.
    void kill(int64_t typeId) {
        auto& copy = *domain<devserver::Maps>().copyOf(player());
        auto& monsters = domain<devserver::Monsters>();
        const int64_t id = monsters.spawn(copy, typeId, domain<devserver::Maps>().cellOf(player())).monsterid();
        monsters.provoke(id, player());
        monsters.kill(copy, id);
        settle();
    }
};

TEST_F(BossOfferedPlay, KillsCountTowardsTheBountyWhoseRewardIsClaimedOnce) {
    // The entry question goes out after a second, so the list needs this wait before the panel is
    // opened.
    ASSERT_TRUE(advanceUntil([] { return !model().getData().empty(); }, 3));
    openPanel(PANEL);
    settle();
    // Three of the four bosses leave the status at not completed; the fourth kill below turns it
    // into one to claim.
    for (const int64_t boss : {80000050, 80000060, 80000070}) kill(boss);
    EXPECT_EQ(rows().front(), "50-80级BOSS(3/4)");
    EXPECT_EQ(textOf("bountyClaim"), "未达成");
    kill(80000080);
    EXPECT_TRUE(model().isNotice());
    EXPECT_EQ(textOf("bountyClaim"), "领取奖励");
    // Counted before the claim, so the check holds whatever the veteran's bag contains at the
    // start.
    const int64_t held = devserver::Bag::count(player(), BOUNTY_REWARD);
    tap("bountyClaim");
    settle();
    EXPECT_EQ(model().find(1)->status, CLAIM_CLAIMED);
    EXPECT_EQ(devserver::Bag::count(player(), BOUNTY_REWARD), held + 1);
    // Sent directly, because a claimed bounty no longer shows the button. The server refuses with
    // a toast and the status stays claimed.
    send::m_gold_offer_fetch_tos(1);
    settle();
    EXPECT_THAT(toasts(), Contains("奖励已经领取过了"));
    EXPECT_EQ(model().find(1)->status, CLAIM_CLAIMED);
}

// The first floor is reached through the panel and the envoy as a player would; the other floors
// are reached by moving the player on the server. Both bounties' bosses must be found standing,
// but only those of bounty 1 are killed.
TEST_F(BossOfferedPlay, TheBossesOfTheFirstBountiesStandOnTheFloorsTheirRowsNameAndTheirKillsCompleteOne) {
    ASSERT_TRUE(advanceUntil([] { return !model().getData().empty(); }, 3));
    // The boss levels' tab leads to the tower's envoy, whose list enters its first floor.
    constexpr int BOSS_LEVELS_TAB = 7;
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = BOSS_LEVELS_TAB});
    settle();
    tap("50级BOSS");
    EXPECT_EQ(textOf("maps"), "镇魔塔一层剩余数量1只传 送");
    tap("传 送");
    ASSERT_TRUE(advanceUntil([] { return shows("镇魔塔一层"); }, 60)) << "the envoy lists the floors";
    tap("进入地图");
    // The floor entered must be the very map on which the table places the first boss of bounty 1.
    ASSERT_TRUE(
        advanceUntilOn(gameconfig::monsterVO().at(gameconfig::gold_offer().at(1).boss_id(1).front()).findMapName()));
    auto& maps = domain<devserver::Maps>();
    for (const int64_t id : {1, 2}) {
        const auto bounty = gameconfig::gold_offer().at(id);
        for (int boss = 1; boss <= GoldOffer::BOSSES; ++boss) {
            const int64_t typeId = bounty.boss_id(boss).front();
            SCOPED_TRACE(bounty.boss_name(boss));
            const int64_t mapId = gameconfig::monsterVO().at(typeId).findMapName();
            // Bosses that share a floor need no move. After a move the client has to arrive first,
            // since the standing monsters are looked up on its side.
            if (gameGlobal().map.mapId != mapId) {
                maps.moveTo(player(), maps.shared(mapId));
                ASSERT_TRUE(advanceUntilOn(mapId));
            }
            // Monsters may show up a little after the arrival, so each gets up to three seconds.
            ASSERT_TRUE(advanceUntil([typeId] { return standing(typeId) != nullptr; }, 3)) << "it stands on its floor";
            if (id == 1) killOnServer(*maps.copyOf(player()), typeId);
        }
    }
    openPanel(PANEL);
    settle();
    EXPECT_EQ(rows().front(), "50-80级BOSS(4/4)");
    EXPECT_EQ(textOf("bountyClaim"), "领取奖励");
}

}  // namespace

}  // namespace bossOfferedTest
