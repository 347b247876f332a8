/*
 * Tests the registry of hooks that features fill, the requests sent on entering the world, and the
 * start order of the features. The hook tests call hooks empty and filled, then compare the names
 * still unfilled after a full start with a table of deliberate gaps. The world tests compare the
 * order of registered names with the requests that really go out. Hubs and the feature list are
 * singletons, so the tests filter out or destroy what was put there before.
 */
#include <map>
#include <string_view>

#include "app/Client.h"
#include "app/Features.h"
#include "runtime/FeatureList.h"
#include "runtime/Hook.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"

// A hub that belongs to these tests alone, so hooks can be left empty or filled without touching a
// feature's. Its hooks are listed under the struct's name, as in "SampleHooks.answer".
struct SampleHooks : HooksOf<SampleHooks> {
    HOOK(answer, int(int question));
    HOOK(announce, void(const std::string& news));
};

namespace {

TEST(Hooks, AnUnfilledOneAnswersNothingAndIsNamed) {
    SampleHooks& hooks = SampleHooks::getInstance();
    // Through callHook an empty hook yields the zero of its result type. A void hook may be called
    // directly while empty and then does nothing.
    EXPECT_EQ(callHook(hooks.answer, 6), 0);
    hooks.announce("nobody hears this");
    EXPECT_THAT(hooks.unfilled(), testing::ElementsAre("SampleHooks.answer", "SampleHooks.announce"));

    // Filling a hook takes it off the hub's list at once, while its empty neighbour stays on it.
    hooks.answer = [](int question) { return question * 7; };
    EXPECT_EQ(hooks.answer(6), 42);
    EXPECT_THAT(HookHub::allUnfilled(), testing::AllOf(testing::Contains("SampleHooks.announce"),
                                                       testing::Not(testing::Contains("SampleHooks.answer"))));
}

// The empty SetUp replaces the fixture's own, so the test itself chooses when to boot and can
// raise the debug flag before the features start.
class HooksAtStartUp : public ClientTest {
    void SetUp() override {}
};

/// The hooks that no feature of this client fills, each with the reason. A hook that a new hub declares and nothing
/// fills fails the test below until it is written here: leaving one empty is a choice, not an oversight.
const std::map<std::string, std::string_view, std::less<>> LEFT_UNFILLED = {
    {"ActivityHallHooks.isHaveSevenDayActivity", "the seven-day event is outside this client: its entry stays hidden"},
    {"ActivityHallHooks.isHaveShareVersion",
     "no edition of this client offers sharing, and the share panel is not built"},
    {"ActivityHallHooks.isHowDayIndex", "the seven-day event is outside this client"},
    {"InstanceHooks.getIsTreasureHunterMap", "the treasure hunter, which knows its maps, is outside this client"},
    {"InstanceHooks.sendwardrobeInfo", "the wardrobe's own request belongs to a feature that the design leaves out"},
    {"ItemHooks.isFortuneDishSpinning", "the fortune dish is outside this client, so it never spins"},
    {"JumpHooks.rechargeOffers", "the first and second recharge packs are outside this client"},
    {"MainUIHooks.dueRechargePack", "the first and second recharge packs are outside this client"},
    {"MainUIHooks.getOpenLvAndTip", "the role panel's level drugs are outside this client"},
    {"MainUIHooks.queryUpgradeDrug", "the role panel's level drugs are outside this client"},
    {"MissionHooks.getLeftWorshipByType", "no message brings the worships left at the statue, which is not open"},
    {"MissionHooks.hasRecharged", "the recharge packs, which keep whether the first recharges were made, are outside"},
};

TEST_F(HooksAtStartUp, TheHooksThatNoFeatureFillsAreThoseLeftEmptyOnPurposeAndADebugBuildLogsThem) {
    // Bound before the boot: the same list is read again below, once the start has written to it.
    const Texts& log = logLines();
    boot();
    gameGlobal().isDebug = true;
    Client::getInstance().startFeatures();
    Texts unfilled = HookHub::allUnfilled();
    // This file's own sample.
    std::erase_if(unfilled, [](const std::string& name) { return name.starts_with("SampleHooks."); });
    Texts allowed;
    for (const auto& [name, reason] : LEFT_UNFILLED) allowed.push_back(name);
    // The comparison is exact and ordered. The map yields its keys sorted, so allUnfilled must be
    // sorted too, and a hook that gets filled while still in the table fails as much as a new
    // empty one.
    EXPECT_THAT(unfilled, testing::ElementsAreArray(allowed));

    // This must be an ASSERT, because the next statement dereferences what find_if returns, and
    // without a matching line that would be the end iterator.
    ASSERT_THAT(log, Contains(testing::HasSubstr("尚无功能填写的钩子")));
    const std::string& line =
        *std::ranges::find_if(log, [](const auto& each) { return each.find("钩子") != std::string::npos; });
    for (const std::string& name : unfilled) EXPECT_THAT(line, testing::HasSubstr(name));
}

using EnteringTheWorld = ClientTest;

TEST_F(EnteringTheWorld, FeaturesAskInTheOrderOfTheListEachTimeAndTheLateOnesLater) {
    const auto names = WorldEntry::names();
    // The index of a name in the list; an absent name counts as standing past the last one.
    const auto place = [&names](std::string_view name) { return std::ranges::find(names, name) - names.begin(); };
    EXPECT_LT(place("m_goods_inbag_list_tos"), place("m_mission_list_tos"));
    EXPECT_LT(place("m_school_infos_tos"), place("sendwardrobeInfo"));

    // Two rounds show that the requests go out again on each entry, not only on the first.
    for (int entry = 1; entry <= 2; ++entry) {
        enterGame();
        const Texts asked = requests();
        EXPECT_THAT(asked, testing::IsSupersetOf(
                               {"m_goods_inbag_list_tos bagid: 1", "m_equip_list_tos", "m_mission_list_tos"}));
        // The rune request is a late one: absent right after entering, then sent exactly once
        // within the next 1.1 seconds.
        EXPECT_THAT(asked, testing::Not(testing::Contains("m_rune_info_tos")));
        advance(1.1);
        EXPECT_THAT(requests(), testing::Contains("m_rune_info_tos").Times(1));
    }
}

TEST(FeatureList, EveryNameOfTheStartOrderIsAFeatureOrExpectedLater) {
    listFeatures();
    EXPECT_THAT(FeatureList::getInstance().mismatches(), testing::IsEmpty());
    // Discards the list just filled, so the made-up one below starts from a fresh instance.
    Singletons::destroyAll();

    // "role" is registered and "system" is expected later, so both pass. "typo" is neither, "bag"
    // is expected later although it is already registered, and "stale" is expected but missing
    // from the order.
    FeatureList::getInstance().assign({{"role", [] {}}, {"bag", [] {}}}, {"system", "role", "typo", "bag"},
                                      {"system", "bag", "stale"});
    EXPECT_THAT(FeatureList::getInstance().mismatches(), testing::ElementsAre("typo", "bag", "stale"));
}

}  // namespace
