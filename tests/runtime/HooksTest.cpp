#include "app/Client.h"
#include "app/Features.h"
#include "runtime/FeatureList.h"
#include "runtime/Hook.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"

struct SampleHooks : HooksOf<SampleHooks> {
    HOOK(answer, int(int question));
    HOOK(announce, void(const std::string& news));
};

namespace {

TEST(Hooks, AnUnfilledOneAnswersNothingAndIsNamed) {
    SampleHooks& hooks = SampleHooks::getInstance();
    EXPECT_EQ(callHook(hooks.answer, 6), 0);
    hooks.announce("nobody hears this");
    EXPECT_THAT(hooks.unfilled(), testing::ElementsAre("SampleHooks.answer", "SampleHooks.announce"));

    hooks.answer = [](int question) { return question * 7; };
    EXPECT_EQ(hooks.answer(6), 42);
    EXPECT_THAT(HookHub::allUnfilled(), testing::AllOf(testing::Contains("SampleHooks.announce"),
                                                       testing::Not(testing::Contains("SampleHooks.answer"))));
}

class HooksAtStartUp : public ClientTest {
    void SetUp() override {}
};

TEST_F(HooksAtStartUp, ADebugBuildLogsThoseThatNoFeatureFills) {
    const Texts& log = logLines();
    boot();
    gameGlobal().isDebug = true;
    Client::getInstance().startFeatures();
    // The recharge packs have no feature of their own; the recharge tabs tell the month card's end, and the dungeons
    // tell the NPCs how an instance is entered.
    ASSERT_THAT(log, Contains(testing::HasSubstr("尚无功能填写的钩子")));
    const std::string& line =
        *std::ranges::find_if(log, [](const auto& each) { return each.find("钩子") != std::string::npos; });
    EXPECT_THAT(line, testing::HasSubstr("MainUIHooks.dueRechargePack"));
    EXPECT_THAT(line, Not(testing::HasSubstr("IconHooks.getYueKaTime")));
    EXPECT_THAT(line, Not(testing::HasSubstr("InstanceHooks.m_school_infos_tos")));
    EXPECT_THAT(line, Not(testing::HasSubstr("NpcHooks.requestEnterFB")));
}

using EnteringTheWorld = ClientTest;

TEST_F(EnteringTheWorld, FeaturesAskInTheOrderOfTheListEachTimeAndTheLateOnesLater) {
    const auto names = WorldEntry::names();
    const auto place = [&names](std::string_view name) { return std::ranges::find(names, name) - names.begin(); };
    EXPECT_LT(place("m_goods_inbag_list_tos"), place("m_mission_list_tos"));
    EXPECT_LT(place("m_school_infos_tos"), place("sendwardrobeInfo"));

    for (int entry = 1; entry <= 2; ++entry) {
        enterGame();
        const Texts asked = requests();
        EXPECT_THAT(asked, testing::IsSupersetOf(
                               {"m_goods_inbag_list_tos bagid: 1", "m_equip_list_tos", "m_mission_list_tos"}));
        EXPECT_THAT(asked, testing::Not(testing::Contains("m_rune_info_tos")));
        advance(1.1);
        EXPECT_THAT(requests(), testing::Contains("m_rune_info_tos").Times(1));
    }
}

TEST(FeatureList, EveryNameOfTheStartOrderIsAFeatureOrExpectedLater) {
    listFeatures();
    EXPECT_THAT(FeatureList::getInstance().mismatches(), testing::IsEmpty());
    Singletons::destroyAll();

    FeatureList::getInstance().assign({{"role", [] {}}, {"bag", [] {}}}, {"system", "role", "typo", "bag"},
                                      {"system", "bag", "stale"});
    EXPECT_THAT(FeatureList::getInstance().mismatches(), testing::ElementsAre("typo", "bag", "stale"));
}

}  // namespace
