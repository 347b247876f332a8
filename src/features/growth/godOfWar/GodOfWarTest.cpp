/*
 * Plays the server against the pet and spirit-dog feature: records and replies are delivered as
 * text, then the signals, toasts, requests and panels they cause are checked. GodOfWar enters the
 * game at level 100 and keeps the model's signals in the order they fire. GodOfWarPanel adds
 * opening the window on a given record, while GodOfWarExtras enters the game without recording
 * signals. requests() hands over what was sent since it was last called, so each exact match also
 * proves that nothing else was sent.
 */
#include "features/growth/godOfWar/GodOfWarController.h"
#include "features/growth/godOfWar/GodOfWarEvents.h"
#include "features/growth/godOfWar/GodOfWarModel.h"
#include "features/growth/godOfWar/GodPetView.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "features/mainScreen/FuncNotices.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/skillBar/SkillBarHooks.h"
#include "features/recharge/competition/CompetitionHooks.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "proto/jingling.pb.h"
#include "proto/role.pb.h"
#include "proto/zhanshen.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "support/RoleStates.h"
#include "tables/mapServerVO.h"
#include "ui/controls/CheckBox.h"

namespace godOfWarTest {

using namespace moxproto;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

GodOfWarModel& model() {
    return GodOfWarModel::getInstance();
}

constexpr int PET_ITEM = 28700001;

/// A client in the world whose server the test plays; it hears the model's news in order.
class GodOfWar : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        setLevel(100);
        skip(10);  // the greetings' toasts go, the delayed questions are asked
        // Takes the requests of the login away, so that the first check of a test sees only its
        // own.
        requests();
        // The signals are connected last, so heard starts without those fired while the game is
        // entered.
        model().godOfWarInfo.connect(*this, [this] { heard.push_back("godOfWarInfo"); });
        model().info_change.connect(*this, [this] { heard.push_back("info_change"); });
        model().godOfWarInfoChange.connect(*this, [this] { heard.push_back("godOfWarInfoChange"); });
        model().jingLingInfoChange.connect(*this, [this] { heard.push_back("jingLingInfoChange"); });
        model().jingLingPickChange.connect(*this, [this] { heard.push_back("jingLingPickChange"); });
    }

    // Delivers one pet record and runs a frame before the checks. A record replaces the stored one
    // whole, so a field left out of the text falls back to its default instead of keeping its
    // former value.
    void pet(const std::string& fields) {
        deliver<m_zhanshen_info_toc>(fields);
        frame();
    }

    static void hasMojing(int64_t mojing) {
        RoleModel::getInstance().setModel([mojing](p_role_detail& role) { role.mutable_attr()->set_mojing(mojing); });
    }

    std::vector<std::string> heard;
};

TEST_F(GodOfWar, RecordsTellWhatChangedAndTheMergeFlagFollowsTheForm) {
    pet("zhanshen_id: 3 state: 1 level: 3 star: 2");
    EXPECT_THAT(heard, ElementsAre("godOfWarInfo", "info_change"));
    EXPECT_TRUE(model().getIsOpenHeTi());
    EXPECT_EQ(callHook(skillBarHooks().getGodOfWarState), GodOfWarState::Summoned);
    EXPECT_EQ(callHook(competitionHooks().getGodOfWarLevel), 3);

    heard.clear();
    // Level and star repeat the previous record, so info_change stays silent although the form and
    // the state differ. Going from form 3 to form 1 also takes the merge flag back.
    pet("zhanshen_id: 1 state: 0 level: 3 star: 2");
    EXPECT_THAT(heard, ElementsAre("godOfWarInfo"));
    EXPECT_FALSE(model().getIsOpenHeTi());

    heard.clear();
    // An upgrade reply patches the record and fires its own signal alone, not the two of a pushed
    // record.
    deliver<m_zhanshen_upgrade_toc>("level: 3 star: 3");
    EXPECT_THAT(heard, ElementsAre("godOfWarInfoChange"));
    EXPECT_EQ(model().getGodOfWarInfo().star(), 3);
    EXPECT_THAT(toasts(), ElementsAre("升级成功"));

    heard.clear();
    // A reply with an error code must not touch the record: level 9 is ignored and level 3 stays.
    deliver<m_zhanshen_upgrade_toc>("err_code: 28 level: 9 star: 9");
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(model().getGodOfWarInfo().level(), 3);
}

TEST_F(GodOfWar, ThePetsRedDotNeedsANextStepAndTheMojingForIt) {
    // The step at level 20, star 9 costs 20,000, so 19,999 falls one short. Star 10 of level 1
    // still has a next step, the first star of level 2, while star 10 of level 20 has none. The
    // last three records name no row of the table, so even a million mojing lights no dot.
    const struct {
        const char* record;
        int64_t mojing;
        bool dot;
    } cases[] = {
        {"zhanshen_id: 20 level: 20 star: 10", 1'000'000, false},  // the top
        {"zhanshen_id: 20 level: 20 star: 9", 20'000, true},
        {"zhanshen_id: 20 level: 20 star: 9", 19'999, false},
        {"zhanshen_id: 1 level: 1 star: 10", 1'000, true},  // on to the next level
        {"zhanshen_id: 1 level: 0 star: 0", 1'000'000, false},
        {"zhanshen_id: 1 level: 99 star: 3", 1'000'000, false},
        {"zhanshen_id: 1 level: 1 star: -2", 1'000'000, false},
    };
    for (const auto& step : cases) {
        hasMojing(step.mojing);
        pet(step.record);
        EXPECT_EQ(model().isNotice(), step.dot) << step.record << " " << step.mojing;
        // The main screen's notice is checked beside the model, since it has to follow the same
        // result.
        EXPECT_EQ(FuncNotices::get("godofwar").shown, step.dot) << step.record;
    }
}

TEST_F(GodOfWar, TheSpiritDogsRecordReachesThePickUpAndItsDotNeedsItOpen) {
    // Mojing is plentiful throughout, so a dot that goes out does so for the level or the closed
    // dog, not for the price.
    hasMojing(1'000'000);
    deliver<m_jingling_info_toc>("is_open: true is_buy: true end_time: 5000 is_auto: true level: 99");
    // info_change comes too because the dog went from closed to open; the later record that closes
    // it fires the pair again.
    EXPECT_THAT(heard, ElementsAre("jingLingInfoChange", "info_change"));
    EXPECT_TRUE(dataGlobal().isJinglingPickOpen);
    EXPECT_EQ(dataGlobal().jinglingSkiltime, 5000);
    EXPECT_TRUE(dataGlobal().isNotRolePick);
    EXPECT_TRUE(model().isNotice2());

    // Level 99 had one step left; at level 100 none follows, and the dot goes out.
    deliver<m_jingling_upgrade_toc>("level: 100");
    EXPECT_FALSE(model().isNotice2());
    deliver<m_jingling_pick_toc>("is_auto: false");
    EXPECT_FALSE(dataGlobal().isNotRolePick);
    EXPECT_TRUE(model().getJinglingData().is_auto());  // the record keeps what it was pushed with

    heard.clear();
    // Level 5 is below the top and the mojing is still there, so only the closed dog puts the dot
    // out.
    deliver<m_jingling_info_toc>("is_open: false level: 5");
    EXPECT_THAT(heard, ElementsAre("jingLingInfoChange", "info_change"));
    EXPECT_FALSE(model().isNotice2());
}

TEST_F(GodOfWar, ActivationToastsEachFormAndAPetItemOpensThePanelEvenWhenRefused) {
    int opened = 0;
    listen<EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW>(this, [&opened](const OpenCloseRequest&) { ++opened; });
    // Form 77 has no toast, and a reply without op_type 2 does not open the panel.
    deliver<m_zhanshen_active_toc>("zhanshen_id: 3 zhanshen_id: 4 zhanshen_id: 77");
    EXPECT_THAT(toasts(), ElementsAre("激活太极熊猫成功", "激活霸天虎成功"));
    EXPECT_EQ(opened, 0);
    // Lets the two success toasts go, so that the next check sees the refusal's toast alone.
    skip(10);
    // With op_type 2 the panel opens in spite of the error code, and the one toast shown does not
    // speak of an activation.
    deliver<m_zhanshen_active_toc>("err_code: 20 op_type: 2 zhanshen_id: 3");
    EXPECT_THAT(toasts(), ElementsAre(testing::Not(testing::HasSubstr("激活"))));
    EXPECT_EQ(opened, 1);
    frame();
    EXPECT_THAT(panels(), testing::Contains("GodPetView"));
}

TEST_F(GodOfWar, UsingAPetItemActivatesTheFormItNames) {
    const GoodsPtr item = hold(1, PET_ITEM);
    ASSERT_TRUE(item);
    ItemUseController::getInstance().useGoods(item);
    // The expected form is read from the item's own reserveField, so the test holds whichever form
    // the table gives this item.
    EXPECT_THAT(requests(), ElementsAre("m_zhanshen_active_tos op_type: 2 zhanshen_id: " +
                                        std::to_string(item->itemConfig().reserveField())));
}

TEST_F(GodOfWar, TheMainScreensActionFollowsTheStateAndTheMergeFlag) {
    // Form 1 cannot merge: state 0 summons, 1 recalls and 2 sends nothing. Form 3 can: state 0
    // sends nothing, 1 starts the merge and 2 ends it. A null request stands for no request.
    const struct {
        const char* record;
        const char* request;
    } cases[] = {
        {"zhanshen_id: 1 state: 0 level: 1", "m_zhanshen_summon_tos"},
        {"zhanshen_id: 1 state: 1 level: 1", "m_zhanshen_reset_tos"},
        {"zhanshen_id: 1 state: 2 level: 1", nullptr},
        {"zhanshen_id: 3 state: 0 level: 3", nullptr},
        {"zhanshen_id: 3 state: 1 level: 3", "m_zhanshen_merge_start_tos"},
        {"zhanshen_id: 3 state: 2 level: 3", "m_zhanshen_merge_end_tos"},
    };
    for (const auto& step : cases) {
        pet(step.record);
        GodOfWarController::applyStateAction(0);
        if (step.request) {
            EXPECT_THAT(requests(), ElementsAre(step.request)) << step.record;
        } else {
            EXPECT_THAT(requests(), IsEmpty()) << step.record;
        }
    }
    // Form 0 above left the id out of the request; a form given by the caller is named in it.
    pet("zhanshen_id: 1 state: 0 level: 1");
    GodOfWarController::applyStateAction(1);
    EXPECT_THAT(requests(), ElementsAre("m_zhanshen_summon_tos zhanshen_id: 1"));
}

TEST_F(GodOfWar, OnlyAMapThatSummonsByItselfSummonsThePet) {
    pet("zhanshen_id: 1 state: 0 level: 1");
    // The current map does not summon by itself yet, so a pet ready to be summoned still sends
    // nothing.
    dispatchEvent<EventType::DO_SUMMON_ZHANSHEN>();
    EXPECT_THAT(requests(), IsEmpty());

    // Replaces the map table with one row that turns auto_summon on for the map the client stands
    // in.
    config::substitute(gameconfig::mapServerVO,
                       "map_id,auto_summon\n" + std::to_string(gameGlobal().map.mapId) + ",1\n");
    dispatchEvent<EventType::DO_SUMMON_ZHANSHEN>();
    EXPECT_THAT(requests(), ElementsAre("m_zhanshen_summon_tos"));
    // On such a map a merged pet is first released from the merge, while one already summoned, as
    // in the last record, is left alone.
    pet("zhanshen_id: 3 state: 2 level: 3");
    dispatchEvent<EventType::DO_SUMMON_ZHANSHEN>();
    EXPECT_THAT(requests(), ElementsAre("m_zhanshen_merge_end_tos"));
    pet("zhanshen_id: 3 state: 1 level: 3");
    dispatchEvent<EventType::DO_SUMMON_ZHANSHEN>();
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(GodOfWar, BelowTheOpeningLevelThePanelStaysShut) {
    // One level below the 88 that the toast names, the nearest level that must still be refused.
    setLevel(87);
    openPanel(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW);
    frame();
    EXPECT_THAT(toasts(), ElementsAre("人物等级达到88级才开启"));
    EXPECT_THAT(panels(), testing::Not(testing::Contains("GodPetView")));
}

/// The pet panel open on a pet record.
class GodOfWarPanel : public GodOfWar {
protected:
    // The record goes in before the panel opens, because the tab builds its pager and steps from
    // the model at that moment.
    void open(const std::string& record, const OpenCloseRequest& request = {}) {
        pet(record);
        openPanel(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW, request);
        frame();
    }
};

TEST_F(GodOfWarPanel, ThePagerShowsTheReachedFormsAndTheNextAndOpensOnTheFormInUse) {
    // Level 3 gives four pages, the three reached forms and the next, and form 2 in use is the
    // page opened. Two taps to the right reach page 4, where the right arrow is hidden, and find()
    // passes over hidden controls.
    open("zhanshen_id: 2 state: 0 level: 3 star: 4");
    EXPECT_EQ(textOf("name"), "麒麟圣兽(2阶)");
    tap("right");
    EXPECT_TRUE(shows("太极熊猫"));
    tap("right");
    EXPECT_TRUE(shows("霸天虎"));
    EXPECT_FALSE(find("right"));
    EXPECT_TRUE(find("mergeBtn"));
    // Three taps lead from page 4 back to page 1, whose form cannot merge.
    for (int back = 0; back < 3; ++back) tap("left");
    EXPECT_TRUE(shows("绿毒白虎"));
    EXPECT_FALSE(find("mergeBtn"));
    EXPECT_FALSE(find("left"));
}

TEST_F(GodOfWarPanel, TheCallButtonFollowsTheStateAndSummonsTheShownForm) {
    open("zhanshen_id: 1 state: 0 level: 2 star: 1");
    EXPECT_EQ(textOf("callBtn"), "召唤");
    // Page 2 is shown while form 1 is in use, so the requests prove that the shown page is sent
    // and not the current form.
    tap("right");
    tap("callBtn");
    EXPECT_THAT(requests(), ElementsAre("m_zhanshen_summon_tos zhanshen_id: 2"));
    tap("幻化");
    EXPECT_THAT(requests(), ElementsAre("m_zhanshen_morph_tos zhanshen_id: 2"));
    tap("left");
    // Page 1 is the form in use: morphing into it gives a tip and no request.
    tap("幻化");
    EXPECT_THAT(toasts(), testing::Contains("请选择新的幻形"));
    EXPECT_THAT(requests(), IsEmpty());
    // Form 3 can merge, and in state 0 the caption changes to "出战" and the button sends nothing.
    pet("zhanshen_id: 3 state: 0 level: 3 star: 1");
    EXPECT_EQ(textOf("callBtn"), "出战");
    tap("callBtn");
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(GodOfWarPanel, AnUpgradeToANewLevelAddsAPageAndTheTopHasNoNextStep) {
    // Without mojing the upgrade button still sends its request; the tab leaves the refusal to the
    // server.
    hasMojing(0);
    open("zhanshen_id: 1 state: 0 level: 1 star: 10");
    EXPECT_TRUE(shows("消耗魔晶"));
    tap("升 级");
    EXPECT_THAT(requests(), ElementsAre("m_zhanshen_upgrade_tos"));
    // Star 1 marks a new level, so the pager is rebuilt and moves on from page 1 to page 2.
    deliver<m_zhanshen_upgrade_toc>("level: 2 star: 1");
    frame();
    EXPECT_EQ(textOf("name"), "麒麟圣兽(2阶)");
    pet("zhanshen_id: 20 state: 0 level: 20 star: 10");
    // The window is closed and opened again, so that its steps are built afresh on the top record.
    closePanel(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW);
    frame();
    open("zhanshen_id: 20 state: 0 level: 20 star: 10");
    EXPECT_TRUE(shows("已达最高等级"));
}

TEST_F(GodOfWarPanel, TheDogTabShowsItsStepsAndSwitchesThePickUp) {
    deliver<m_jingling_info_toc>("is_open: true level: 100");
    const Texts& log = logLines();
    open("zhanshen_id: 1 level: 1 star: 1", {.index = GodPetView::DOG});
    EXPECT_THAT(log, testing::Not(testing::Contains(testing::HasSubstr("没有配置形象"))))
        << "a dog without skins of its own is drawn as the spirit dog, not as a monster without a figure";
    EXPECT_TRUE(shows("已达最高等级"));
    EXPECT_TRUE(shows("50%"));
    tap("人物不拾取");
    EXPECT_THAT(requests(), ElementsAre("m_jingling_pick_tos"));
    // The box ends as the reply says: is_auto false leaves it unticked after the tap.
    deliver<m_jingling_pick_toc>("is_auto: false");
    EXPECT_FALSE(dynamic_cast<CheckBox&>(*find("pick")).isSelected());
    tap("skinBtn");
    EXPECT_TRUE(shows("外观幻化"));
    // Buying leads to the sale window and closes the pet's window with it.
    tap("购买");
    frame();
    EXPECT_THAT(panels(), testing::Not(testing::Contains("GodPetView")));
}

}  // namespace

namespace {

/// The pet's own skill box, the first-summon strip and the upgrade guide.
class GodOfWarExtras : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_level(100); });
        skip(10);
        requests();
    }
};

TEST_F(GodOfWarExtras, TheSkillBoxSaysWhetherTheSkillIsHeld) {
    // A request without id and data shows the default skill as not held, learning hint included.
    openPanel(EventType::OPEN_CLOSE_GOD_OF_WAR_SKILL_TIP_VIEW);
    frame();
    EXPECT_TRUE(shows("野性冲撞"));
    EXPECT_EQ(textOf("skillLevel"), "当前等级：未激活");
    EXPECT_EQ(textOf("distance"), "使用距离：3步");
    EXPECT_TRUE(shows("尚未学会此技能"));
    openPanel(EventType::OPEN_CLOSE_GOD_OF_WAR_SKILL_TIP_VIEW, {.id = 705, .data = 1});
    frame();
    EXPECT_EQ(textOf("skillLevel"), "当前等级：已激活");
    EXPECT_FALSE(shows("尚未学会此技能"));
    // An id without a row opens a box without texts, so not even the distance line may appear.
    openPanel(EventType::OPEN_CLOSE_GOD_OF_WAR_SKILL_TIP_VIEW, {.id = 987654321});
    frame();
    EXPECT_FALSE(shows("使用距离"));
}

TEST_F(GodOfWarExtras, TheFirstPetIsCalledOutAfterTheStrip) {
    deliver<m_zhanshen_active_toc>("op_type: 2 zhanshen_id: 1");
    EXPECT_NE(find("summonZhanshen"), nullptr);
    int opened = 0;
    MainUIModel::getInstance().godOfWarIconOpened.connect(*this, [&opened] { ++opened; });
    // The strip is gone after 2.2; the icon and the summons are checked after 2 more, so the pet
    // is called out once the strip has ended.
    advance(2.2);
    EXPECT_EQ(find("summonZhanshen"), nullptr);
    advance(2);
    EXPECT_EQ(opened, 1);
    EXPECT_THAT(requests(), testing::Contains("m_zhanshen_summon_tos zhanshen_id: 1"));
}

}  // namespace

}  // namespace godOfWarTest
