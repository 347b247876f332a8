/*
 * Plays the guild guardian through the real client panels against the running development server,
 * from activation by a won challenge to donations, daily upkeep and the loss of shelter. The
 * helpers build on each other: activate runs startChallenge, killTheGuardian and
 * leaveByTheMainScreen in that order, and donate needs a guardian that is already active. Tests
 * change and read the server through its domains and read the screen through the client, so they
 * settle or wait between an action and the check of what it shows. Role figures are taken before
 * activation and compared afterwards, which isolates what the guardian gives.
 */
#include <fmt/format.h>
#include <map>

#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/guardian/GuidePsEvents.h"
#include "proto/family.pb.h"
#include "proto/family.send.h"
#include "proto/family_defensor.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/RoleFigures.h"
#include "support/SecondPlayerTest.h"
#include "tables/family_defensor_attr.h"
#include "ui/windows/PanelOpener.h"

namespace guardianInWorldTest {

namespace {

/// The veteran leads a guild of the guardian's level, which the developer's command gives it; another player may
/// join it.
class GuardianInWorld : public SecondPlayerTest {
protected:
    // The guild must exist before it can be given a level. The commands act on the server, so the
    // last line waits until the client's own model shows level 6, by which the guardian's panel
    // decides whether to open. A failed ASSERT here keeps the test body from running at all.
    void SetUp() override {
        SecondPlayerTest::SetUp();
        ASSERT_EQ(command("guild"), "");
        ASSERT_EQ(command("guildlevel 6"), "");
        ASSERT_TRUE(advanceUntil([] { return FamilyModel::getInstance().getFamilyInfo().level() == 6; }, 5));
    }

    // Returns an empty text when the command is accepted and the refusal's wording otherwise;
    // "guildlevel 0" gives such a refusal.
    std::string command(const std::string& line) { return domain<devserver::GameMaster>().run(player(), line); }

    /// As a player finds it: in the guild's own panel.
    void openGuardianPanel() {
        openFamilyView("my");
        settle();
        tap("守护神");
        ASSERT_TRUE(advanceUntil([] { return isOpen("GuidePsView"); }, 5));
    }

    // Needs a guardian that is not active, since the activation button is gone once it is. It ends
    // inside the guild's instance with the side panel open. A failed ASSERT in a helper leaves
    // only that helper, and the calling test goes on with its next line.
    void startChallenge() {
        openGuardianPanel();
        tap("激 活");
        settle();
        tap("confirm");
        ASSERT_TRUE(advanceUntilOff(MAIN_CITY_MAP_ID));
        ASSERT_EQ(gameGlobal().map.mapId, GUILD_INSTANCE_MAP_ID);
        ASSERT_TRUE(isOpen("GuidePsViewInfoView"));
    }

    void killTheGuardian() {
        devserver::MapCopy& here = *domain<devserver::Maps>().copyOf(player());
        // The loop walks a copy of the map, so that it stays valid even if a kill takes the
        // monster's entry out of the original.
        for (const auto& [id, monster] : std::map(here.monsters)) {
            // The kill itself is given no player; he comes in only through provoke, which
            // therefore goes first.
            domain<devserver::Monsters>().provoke(id, player());
            domain<devserver::Monsters>().kill(here, id);
        }
        settle();
    }

    // Leaves the screen as it was before the challenge: the result box is confirmed, and the guild
    // panel opened on the way to the guardian is closed. The guardian is then active with a value
    // of 0.
    void activate() {
        startChallenge();
        killTheGuardian();
        leaveByTheMainScreen();
        tap("确 定");
        closePanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
    }

    /// In the guardian's own dialog, in units of ten thousand ingots.
    void donate(int64_t points) {
        // One point costs 10,000 ingots, so donate(3) first gives the role 30,000 and then types
        // "3" into the dialog.
        domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_SILVER, points * 10'000);
        openGuardianPanel();
        tap("捐 献");
        settle();
        // The typed text names no field, so the tap on the amount comes first to choose where it
        // goes.
        tap("amount");
        Stage::getInstance().typeText(std::to_string(points));
        tap("确 定");
        settle();
        closePanel(EventType::OPEN_CLOSE_GUIDE_PS_VIEW);
        closePanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
    }

    /// The other player applies and the leader approves him in the guild's list of applicants, as players do.
    void acceptTheOther() {
        // The leader's faction and level 60 are set before the other player joins, so he has both
        // by the time he applies.
        domain<devserver::Roles>().change(
            createOther(), [](auto& role) { role.mutable_base()->set_faction_id(myRole().faction_id()); });
        domain<devserver::Roles>().setLevel(*other_, 60);
        joinOther();
        settle();
        moxproto::m_family_request_tos apply;
        apply.set_family_id(myRole().family_id());
        peer_->send(apply);
        const auto replied = awaitPeer<moxproto::m_family_request_toc>();
        ASSERT_TRUE(replied.succ()) << replied.reason();
        // The reply above reached the applicant only. The leader's client must have the
        // application as well before its list is opened, or there would be no row to approve.
        ASSERT_TRUE(advanceUntil([] { return FamilyModel::getInstance().getFamilyApplyList().size() == 1; }, 5));
        openFamilyView("my");
        settle();
        tap("申请列表");
        settle();
        tap("批准");
        ASSERT_TRUE(awaitPeer<moxproto::m_family_agree_toc>().succ());
        ASSERT_EQ(devserver::Roles::of(*other_).base().family_id(), myRole().family_id());
        // Closed as its close button closes it: a request without "my" closes neither the panel nor the list.
        closeFamilyView("my");
        settle();
        ASSERT_FALSE(isOpen("FamilyView"));
    }

    /// By the main screen's leave button, as a player leaves any instance.
    void leaveByTheMainScreen() {
        tap("leaveBtn");
        settle();
        tap("confirm");
        ASSERT_TRUE(advanceUntil([] { return gameGlobal().map.mapId == MAIN_CITY_MAP_ID; }, 10));
        settle();
    }
};

TEST_F(GuardianInWorld, AGuildGivenTheGuardiansLevelByTheCommandActivatesItByAWonChallengeLeftByTheLeaveButton) {
    // The refused command must leave the guild at level 6, since the challenge that follows
    // depends on it.
    EXPECT_EQ(command("guildlevel 0"), "帮派等级从1级起");
    startChallenge();
    EXPECT_TRUE(shows("击败帮派守护神"));
    EXPECT_FALSE(shows("副本剩余时间")) << "the challenge has no time limit, and no dead clock says otherwise";
    killTheGuardian();
    leaveByTheMainScreen();
    EXPECT_FALSE(isOpen("GuidePsViewInfoView")) << "the challenge's side panel leaves with the challenge";
    EXPECT_TRUE(shows("挑战成功，激活帮派守护神！"));
    tap("确 定");

    closePanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
    // Opening the panel asks the server for the guardian's state again, so the button's absence
    // reflects the state after the win.
    openGuardianPanel();
    EXPECT_FALSE(find("激 活")) << "the guardian is active";
}

TEST_F(GuardianInWorld, AChallengeLeftBeforeTheGuardianFallsSaysSoAndActivatesNothing) {
    startChallenge();
    // With no time limit on the challenge, walking out while the guardian still stands is what
    // loses it here.
    leaveByTheMainScreen();
    EXPECT_FALSE(isOpen("GuidePsViewInfoView"));
    EXPECT_TRUE(shows("挑战失败，请提高战力再战！"));
    tap("确 定");

    closePanel(EventType::OPEN_CLOSE_FAMILY_VIEW);
    openGuardianPanel();
    EXPECT_TRUE(find("激 活"));
}

TEST_F(GuardianInWorld, TheGuardianGivesTheMembersItsLevelsAttackAndPowerWhileItShelters) {
    // Taken while there is no guardian. The later differences in this test are all measured from
    // these figures, not from the last step.
    const RoleFigures before = RoleFigures::ofServer(player());
    activate();
    EXPECT_EQ(RoleFigures::ofServer(player()), before) << "level 0 gives nothing";

    // Level 12, the first with a damage bonus and reduction.
    const auto twelve = gameconfig::family_defensor_attr().at(12);
    // Gives exactly the level's threshold to a guardian at 0, so this also checks that reaching
    // the value is enough and it need not be exceeded.
    donate(twelve.need_value());
    const RoleFigures gained = RoleFigures::ofServer(player()) - before;
    // The class picks its own kind of attack: category 1 reads index 0, attack; 2 reads magic; 3
    // reads daoshi. The array has no entry for another category.
    const int64_t attacks[] = {twelve.attack(), twelve.magic(), twelve.daoshi()};
    EXPECT_EQ(gained.attack, attacks[myRole().category() - 1]);
    EXPECT_EQ(gained.power, twelve.power()) << "the power that the panel gives the level";
    EXPECT_EQ(devserver::Roles::further(player(), "amplify"), twelve.amplify());
    EXPECT_EQ(devserver::Roles::further(player(), "immune"), twelve.immune());
    expectToldAndShown(player());

    // A guild that falls below the guardian's level loses its shelter, and has it again when it rises.
    ASSERT_EQ(command("guildlevel 5"), "");
    settle();
    EXPECT_EQ(RoleFigures::ofServer(player()), before);
    expectToldAndShown(player());
    ASSERT_EQ(command("guildlevel 6"), "");
    settle();
    EXPECT_EQ((RoleFigures::ofServer(player()) - before).power, twelve.power());
    openGuardianPanel();
    EXPECT_FALSE(find("激 活")) << "the value stays, and the guardian is active again";
    closePanel(EventType::OPEN_CLOSE_GUIDE_PS_VIEW);
    closePanel(EventType::OPEN_CLOSE_FAMILY_VIEW);

    // A day takes the upkeep of the level that the value reaches, level 12's, which leaves level 11.
    ASSERT_EQ(command(fmt::format("day {}", server().calendar().serverDay() + 1)), "");
    settle();
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);  // the new day's offer
    EXPECT_EQ((RoleFigures::ofServer(player()) - before).power, gameconfig::family_defensor_attr().at(11).power());
    expectToldAndShown(player());
    openGuardianPanel();
    settle();
    // The upkeep is taken once from a value that stood exactly at level 12's threshold, which is
    // why the remainder falls below it and the power checked above is level 11's.
    EXPECT_EQ(textOf("value"), "当前庇护值:" + text::number(twelve.need_value() - twelve.day_consumes_value()));
}

TEST_F(GuardianInWorld, AGuildThatItsLeaderDismissesAndFoundsAgainHasAGuardianAnew) {
    activate();
    donate(gameconfig::family_defensor_attr().at(1).need_value());
    const RoleFigures sheltered = RoleFigures::ofServer(player());

    // The new guild has the id of the old, since the same role founds it.
    send::m_family_dismiss_tos();
    // The dismissal has to reach the client before the next guild is founded, so that the new
    // founding starts from a role without one.
    ASSERT_TRUE(advanceUntil([] { return myRole().family_id() == 0; }, 5));
    ASSERT_EQ(command("guild"), "");
    ASSERT_EQ(command("guildlevel 6"), "");
    ASSERT_TRUE(advanceUntil([] { return FamilyModel::getInstance().getFamilyInfo().level() == 6; }, 5));
    settle();
    // The subtraction is turned round here because the figures fall: the sheltered role is
    // stronger by level 1's power than the same role in the new guild.
    EXPECT_EQ((sheltered - RoleFigures::ofServer(player())).power, gameconfig::family_defensor_attr().at(1).power())
        << "the old guild's guardian shelters nobody";
    openGuardianPanel();
    settle();
    EXPECT_TRUE(find("激 活")) << "the new guild's guardian waits for its challenge";
    EXPECT_EQ(textOf("cur1"), "等级:0");
}

TEST_F(GuardianInWorld, AnAcceptedMemberMayNotChallengeButGivesToTheLeadersGuardianAndIsShelteredByIt) {
    acceptTheOther();
    // The peer sends bare messages without any panel, so the refusal comes from the server's own
    // check and not from the client's.
    peer_->send(moxproto::m_family_defensor_active_tos());
    EXPECT_NE(awaitPeer<moxproto::m_family_defensor_active_toc>().err_code(), 0) << "a plain member challenges not";
    // Exactly the price of the one point offered below, so the refusal cannot be for want of
    // money, and the unchanged balance shows that nothing was taken.
    domain<devserver::Roles>().addMoney(*other_, MONEY_TYPE_SILVER, 10'000);
    moxproto::m_family_defensor_donate_tos gift;
    gift.set_value(1);
    peer_->send(gift);
    EXPECT_NE(awaitPeer<moxproto::m_family_defensor_donate_toc>().err_code(), 0) << "a resting guardian takes nothing";
    EXPECT_EQ(devserver::Roles::money(*other_, MONEY_TYPE_SILVER), 10'000);

    const RoleFigures leaderBefore = RoleFigures::ofServer(player());
    const RoleFigures memberBefore = RoleFigures::ofServer(*other_);
    activate();
    const auto one = gameconfig::family_defensor_attr().at(1);
    // Comes on top of the 10,000 left from the refused gift. If the level needs 200 points,
    // 2,000,000 are added and spent, and the old 10,000 must remain.
    domain<devserver::Roles>().addMoney(*other_, MONEY_TYPE_SILVER, one.need_value() * 10'000);
    gift.set_value(one.need_value());
    peer_->send(gift);
    const auto given = awaitPeer<moxproto::m_family_defensor_donate_toc>();
    EXPECT_EQ(given.err_code(), 0);
    EXPECT_EQ(given.value(), one.need_value());
    EXPECT_EQ(devserver::Roles::money(*other_, MONEY_TYPE_SILVER), 10'000) << "the gift is paid by its giver";
    settle();
    EXPECT_EQ((RoleFigures::ofServer(*other_) - memberBefore).power, one.power());
    // The leader gave nothing, yet gains the same power as the giver: the value belongs to the
    // guild.
    EXPECT_EQ((RoleFigures::ofServer(player()) - leaderBefore).power, one.power());
    expectToldAndShown(player());

    // The leader's panel reads the member's gift.
    openGuardianPanel();
    settle();
    EXPECT_EQ(textOf("cur1"), "等级:1");
    EXPECT_EQ(textOf("value"), "当前庇护值:" + text::number(one.need_value()));
}

}  // namespace

}  // namespace guardianInWorldTest
