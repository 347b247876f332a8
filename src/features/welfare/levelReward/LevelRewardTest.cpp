/*
 * Runs the level gifts through the development server, the controller and the panels together. The
 * first tests raise the role's level on the server and follow the gift from offer to claim,
 * refusal and return. The last two deliver messages by hand and put small tables in place of the
 * real ones, to reach rows and classes that the sample table does not offer. Time is advanced by
 * the tests themselves, so an offer or a delay takes effect only when they ask for it.
 */
#include <fmt/format.h>

#include "config/Table.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/gift_level.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/DataGlobal.h"
#include "support/RoleStates.h"
#include "support/WorldTest.h"
#include "tables/levelGifBag.h"
#include "tables/levelNotice.h"
#include "ui/windows/PanelOpener.h"

namespace levelRewardTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// A new role of level 40, below the sample world's first level gift (50).
class LevelReward : public WorldTest {
protected:
    // The first is counted in the bag to see which gifts have arrived; the second fills the bag.
    static constexpr int64_t FIRST_GIFT_ITEM = 22700101, UNSTACKED_ITEM = 510101;

    void SetUp() override {
        enterWorld({.veteran = false, .level = 40});
        settle();
    }

    // Gives the types of the claims sent since the last look, so one look does not see the claims
    // of the one before.
    std::vector<int> claimsSent() {
        std::vector<int> types;
        for (const auto& request : sent<m_gift_level_tos>()) types.push_back(request.type());
        return types;
    }
    static bool isOpen(std::string_view panel) { return PanelRegistry::find(panel)->isOpen(); }
    // The level is the first text on the panel; without any text the result is empty.
    static std::string levelShown() {
        const auto shown = texts(*PanelRegistry::find("LevelRewardView")->getNode());
        return shown.empty() ? "" : shown.front();
    }
    static size_t itemsShown() { return dynamic_cast<RewardPreview&>(*find("items")).strip().icons().size(); }
    // Fits only a level that makes a new gift due, since it waits for the panel to open.
    void levelUpTo(int level) {
        domain<devserver::Roles>().setLevel(player(), level);
        ASSERT_TRUE(advanceUntil([] { return isOpen("LevelRewardView"); }, 3));
    }
    /// A type-1 reply and its delay.
    void nameNotice(int level) {
        deliver<m_gift_level_toc>(fmt::format("type: 1 level: {}", level));
        // Just over the notice's delay of 2 seconds.
        advance(2.1);
    }
};

TEST_F(LevelReward, ALevelPassedInTheGameHasItsGiftWaitOverThePanelsUntilItIsClaimedIntoTheBag) {
    EXPECT_FALSE(isOpen("LevelRewardView")) << "the level was given before the role came into the game";
    // Passes the gifts of 50 and 100 in one step; both come due, and the lower is offered.
    levelUpTo(120);
    EXPECT_EQ(levelShown(), "50") << "the lowest of the two gifts passed";
    EXPECT_EQ(itemsShown(), 2u);
    PanelManager::clearView();
    EXPECT_TRUE(isOpen("LevelRewardView")) << "it is not on the panel stack";

    requests();
    tap("claim");
    EXPECT_THAT(claimsSent(), ElementsAre(2));
    ASSERT_TRUE(advanceUntil([] { return isOpen("LevelRewardView") && levelShown() == "100"; }, 3))
        << "the next gift waits";
    // The gift of 50 brings two of the item, and the gift of 100 five more, which makes the 7
    // below.
    EXPECT_EQ(devserver::Bag::count(player(), FIRST_GIFT_ITEM), 2);

    tap("claim");
    advance(1);
    EXPECT_FALSE(isOpen("LevelRewardView")) << "no gift waits below 200";
    EXPECT_EQ(devserver::Bag::count(player(), FIRST_GIFT_ITEM), 7);
}

// The gift has no close button, only its claim; the back key puts it away unclaimed, and it comes again when the server
// says that it still waits (as the next gift comes due, at the next entry), not at every level on the way: a new role
// levels every few minutes.
TEST_F(LevelReward, TheBackKeyPutsTheGiftAwayUnclaimedUntilTheServerOffersItAgain) {
    // Only the gift of 50 lies between 40 and 60.
    levelUpTo(60);
    requests();
    Stage::getInstance().pressKey(Key::Back);
    frame();
    EXPECT_FALSE(isOpen("LevelRewardView"));
    EXPECT_THAT(claimsSent(), IsEmpty());
    advance(5);
    EXPECT_FALSE(isOpen("LevelRewardView")) << "nothing brings it back by itself";
    EXPECT_EQ(devserver::Bag::count(player(), FIRST_GIFT_ITEM), 0);

    // Counting goes on from 60, and no gift lies between 60 and 61, so the server says nothing.
    domain<devserver::Roles>().setLevel(player(), 61);
    advance(3);
    EXPECT_FALSE(isOpen("LevelRewardView")) << "a level on the way brings no gift due";

    // The gift of 100 comes due and causes the message, but the message names the lowest gift
    // still open.
    levelUpTo(100);
    EXPECT_EQ(levelShown(), "50") << "the lowest gift still waits";
    tap("claim");
    EXPECT_THAT(claimsSent(), ElementsAre(2));
}

using LevelRewardOfTheVeteran = WorldTest;

TEST_F(LevelRewardOfTheVeteran, LevelsGivenWhileAwayBringNoGiftAtTheNextLevelUp) {
    // The veteran came into the game at level 500, past every gift of the sample table.
    domain<devserver::Roles>().setLevel(player(), 501);
    // Long enough for an offer to arrive, had there been one.
    advance(2);
    EXPECT_FALSE(PanelRegistry::find("LevelRewardView")->isOpen());
}

TEST_F(LevelReward, AGiftThatTheBagCannotHoldIsRefusedAndWaitsForTheNextGiftDue) {
    // Each one takes a slot of its own, so the loop ends when the bag is full.
    while (domain<devserver::Bag>().add(player(), UNSTACKED_ITEM)) {
    }
    settle();
    levelUpTo(60);
    tap("claim");
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }, 3));
    EXPECT_THAT(toasts(), Contains("背包空间不足，请整理背包或新开背包格子"));
    // The tap closed the panel before the refusal came, and the refusal does not open it again.
    EXPECT_FALSE(isOpen("LevelRewardView"));
    EXPECT_EQ(devserver::Bag::count(player(), FIRST_GIFT_ITEM), 0);

    // The refused gift was not marked as taken, so it is still the lowest one due.
    levelUpTo(100);
    EXPECT_EQ(levelShown(), "50");
}

TEST_F(LevelReward, AGiftOfAnotherClassOrWithoutARowShowsNoItems) {
    // Delivered by hand, because the server offers only levels that have a row.
    deliver<m_gift_level_toc>("type: 2 sub_type: 1 level: 999");
    ASSERT_TRUE(isOpen("LevelRewardView"));
    EXPECT_EQ(levelShown(), "40") << "a level without a row shows the role's own";
    EXPECT_EQ(itemsShown(), 0u);
    const Node* shown = PanelRegistry::find("LevelRewardView")->getNode();

    // The one row has two items for the first class, one for the second and none for the third.
    config::substitute(gameconfig::levelGifBag,
                       "level,zs_reward,fs_reward,ds_reward\n"
                       "30,\"{21000101,2,true}|{32700001,1,false}\",\"{32700001,1,false}\",\n");
    dataGlobal().myCategory = 1;
    deliver<m_gift_level_toc>("type: 2 sub_type: 1 level: 30");
    EXPECT_EQ(PanelRegistry::find("LevelRewardView")->getNode(), shown) << "the same panel is updated";
    EXPECT_EQ(levelShown(), "30");
    EXPECT_EQ(itemsShown(), 2u);
    dataGlobal().myCategory = 4;
    // The same level again: only the class has changed, and the panel must still follow it.
    deliver<m_gift_level_toc>("type: 2 sub_type: 1 level: 30");
    EXPECT_EQ(itemsShown(), 0u) << "another class has no reward";
    deliver<m_gift_level_toc>("type: 2 sub_type: 2");
    EXPECT_FALSE(isOpen("LevelRewardView"));
}

TEST_F(LevelReward, TheNoticeClaimsAtOnceShowsOrWaitsAsTheRoleLevelAsks) {
    // Both gifts are shown from level 400 and due at 600; the first is claimed without asking, the
    // second opens the notice.
    config::substitute(gameconfig::levelNotice,
                       "id,level,show_level,check_type,autoPop,desc2,name,s5action,s5actionx,s5actiony\n"
                       "1,600,400,1,false,,,0,0,0\n"
                       "2,600,400,0,true,坐骑礼包,1240001.png,,0,0\n");
    // Between the two levels, where the notice neither closes nor claims.
    setRole(500);
    requests();
    nameNotice(1);
    EXPECT_THAT(claimsSent(), IsEmpty()) << "below the gift's level";
    setRole(600);
    EXPECT_THAT(claimsSent(), ElementsAre(1));
    setRole(601);
    EXPECT_THAT(claimsSent(), ElementsAre(1)) << "every level-up claims again until the server names another";
    EXPECT_FALSE(isOpen("LevelNoticePanel"));

    // The role is at 601 here, so the notice opens as soon as the delay is over.
    nameNotice(2);
    EXPECT_TRUE(isOpen("LevelNoticePanel"));
    EXPECT_TRUE(shows("坐骑礼包"));
    setRole(300);
    EXPECT_FALSE(isOpen("LevelNoticePanel")) << "below the level from which it is presented";

    // No new message is needed: the gift named last is still in the model.
    setRole(600);
    EXPECT_TRUE(isOpen("LevelNoticePanel"));
    setRole(550);
    EXPECT_TRUE(isOpen("LevelNoticePanel")) << "an open notice stays below the gift's level";
    requests();
    // The role is at 550, below the gift's 600, so the button closes the notice and sends nothing.
    tap("领   取");
    EXPECT_THAT(claimsSent(), IsEmpty());
    EXPECT_FALSE(isOpen("LevelNoticePanel"));

    // Opened by hand, so that there is a notice for the unknown gift to close.
    openPanel(EventType::OPEN_CLOSE_LEVEL_NOTICE_PANEL);
    nameNotice(99);
    EXPECT_FALSE(isOpen("LevelNoticePanel")) << "a gift without a row closes the notice";
}

}  // namespace

}  // namespace levelRewardTest
