/*
 * Drives the forge from the outside: the tests deliver server messages, fill the bag, open panels
 * and tap buttons, then compare the requests sent, the toasts and the texts shown. The Forge
 * fixture enters the world with a rich role of level 200 and ten slots at level 3, and discards
 * the traffic of entering before a test begins. ForgeQuality and ForgeLuck add helpers that
 * deliver their own state and open their tab. Several tests replace config tables or move the
 * clock, so the order of delivering, advancing and reading matters.
 */
#include "config/derived/Forge.h"
#include "engine/Label.h"
#include "engine/Stage.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingModel.h"
#include "proto/equip.pb.h"
#include "proto/equip_lucky_upgrade.pb.h"
#include "proto/equip_slot_deify.pb.h"
#include "proto/equip_slot_foster.pb.h"
#include "proto/item_compose.pb.h"
#include "proto/role.pb.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/DataGlobal.h"
#include "support/BagFixture.h"
#include "tables/compose.h"
#include "tables/errorCode.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/ScrollView.h"

namespace forgeTest {

using namespace moxproto;

namespace {

using testing::ElementsAre;

bool hasComposePush() {
    return std::ranges::any_of(MainUIModel::getInstance().getPushList(),
                               [](const MainUIPush& push) { return push.type == PUSH_TYPE_COMPOSE; });
}

enum class Edge { Top, Bottom };

/// The names of the pieces of kind `Piece` shown below `root` that an edge of `frame` cuts in two.
template <class Piece>
Texts cutBy(Edge edge, const Node& frame, Node& root) {
    // Half a unit of tolerance, so that a piece merely touching the edge or off by rounding isn't
    // reported.
    constexpr float SLACK = 0.5f;
    const Rect box = frame.getWorldBox();
    // World boxes grow upwards from `y`, so the bottom edge is `y` and the top edge is top().
    const float line = edge == Edge::Top ? box.top() : box.y;
    Texts cut;
    root.forEachNode([&](Node& node) {
        auto* piece = dynamic_cast<Piece*>(&node);
        if (!piece || !node.isShown()) return;
        const Rect pieceBox = node.getWorldBox();
        // A piece is cut when it reaches beyond the line on both sides: with the line at 100, one
        // from 90 to 110 is cut and one from 99.6 to 120 is not.
        if (pieceBox.y < line - SLACK && pieceBox.top() > line + SLACK) cut.push_back(piece->getString());
    });
    return cut;
}

/// Ten slots at level 3, all below their caps, with money to spare.
class Forge : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        enterGame();
        RoleModel::getInstance().setModel([](p_role_detail& role) {
            role.mutable_attr()->set_level(200);
            role.mutable_attr()->set_silver(1'000'000);
            role.mutable_attr()->set_strong(1000);
            role.mutable_attr()->set_gold(1000);
        });
        // An empty map leaves all ten slots at the default level 3.
        deliverSlots({});
        // Some entry requests go out with a delay. Waiting and then reading requests() removes
        // them, as each read hands over just what was sent since the one before.
        advance(1.1);
        requests();
        toasts();
    }

    /// What was sent but the requests of entering the world, some of which go out seconds after it.
    Texts requests() {
        Texts sent = BagFixture::requests();
        const auto onEntry = WorldEntry::names();
        // Compares message names alone, up to the first blank; a request without fields has no
        // blank and is compared whole. A test can't observe a request whose name is also sent on
        // entry, because it is dropped here too.
        std::erase_if(sent, [&](const std::string& request) {
            return std::ranges::find(onEntry, std::string_view(request).substr(0, request.find(' '))) != onEntry.end();
        });
        return sent;
    }

    /// Every slot at level 3 but those given.
    void deliverSlots(std::map<int64_t, int> levels) {
        // The message is built from POSITIONS, so a key outside the ten has no effect. The
        // sublimation level is never set and stays 0, which the tests of that tab build on.
        m_equip_slot_foster_info_toc info;
        for (const int64_t position : ForgeSlotOrder::POSITIONS) {
            auto& slot = *info.add_datas();
            slot.set_slot(position);
            // The map is taken by value because operator[] needs a mutable one; contains() keeps a
            // missing key from being read as level 0.
            slot.set_reinforce_lv(levels.contains(position) ? levels[position] : 3);
            slot.set_reinforce_power(100);
        }
        deliver(info);
    }

    static ForgeModel& model() { return ForgeModel::getInstance(); }
};

TEST_F(Forge, SlotsAreHeldByDisplayIndexAndTheLowestRaisableOneIsChosen) {
    EXPECT_EQ(model().getSlotInfoByKind(106), model().getSlotInfoByIndex(1));
    EXPECT_EQ(model().getSlotByIndex(9), 101);
    // Ten slots with 100 each.
    EXPECT_EQ(model().getPower(SLOT_REINFORCE), 1000);
    // All levels are equal, so the first slot of the scan order is kept.
    EXPECT_EQ(model().getCanUpgradeMinLvSlotIndex(SLOT_REINFORCE), 1);
    // Index 3 (109) comes before index 2 (103) in the scan order.
    deliverSlots({{103, 2}, {109, 2}});
    EXPECT_EQ(model().getCanUpgradeMinLvSlotIndex(SLOT_REINFORCE), 3);
    // 3 is neither of the two slot lines.
    EXPECT_EQ(model().getCanUpgradeMinLvSlotIndex(3), std::nullopt);
}

TEST_F(Forge, AListReplyReplacesTheSlotsAndAnnouncesItsLastRecordOnce) {
    int replaced = 0;
    std::vector<EquipSlotRecord> single;
    model().slotsChanged.connect(*this, [&] { ++replaced; });
    listen<EventType::EQUIP_SLOT_UPDATE_SINGLE>(this, [&](const EquipSlotRecord& record) { single.push_back(record); });
    m_equip_slot_foster_all_toc reply;
    for (const int64_t position : ForgeSlotOrder::POSITIONS) {
        auto& slot = *reply.add_list();
        slot.set_slot(position);
        slot.set_reinforce_lv(5);
    }
    deliver(reply);
    EXPECT_EQ(replaced, 1);
    // Asserted, not expected, because the next line reads the first element.
    ASSERT_EQ(single.size(), 1u);
    // 105 is the last entry of POSITIONS and therefore the last record of the reply.
    EXPECT_EQ(single[0].slot, 105);
    // Ten slots at level 5, where the fixture had them at 3.
    EXPECT_EQ(model().getLevelSumByType(SLOT_REINFORCE), 50);

    // A record of a position outside the ten is left out, and an update of one changes nothing.
    deliver<m_equip_slot_foster_toc>("is_succ: true type: 1 data { slot: 188 reinforce_lv: 9 }");
    EXPECT_EQ(single.size(), 1u);
}

TEST_F(Forge, AFailedStrengtheningSaysSoAndKeepsTheSlot) {
    // Without `is_succ` the field reads false. The reply carries level 9 all the same, which shows
    // that a failed reply's data is not applied.
    deliver<m_equip_slot_foster_toc>("type: 1 data { slot: 101 reinforce_lv: 9 }");
    EXPECT_EQ(toasts().back(), "强化失败");
    EXPECT_EQ(model().getSlotInfoByKind(101)->reinforce_lv, 3);
    // The type alone picks the wording, even with no slot data in the reply.
    deliver<m_equip_slot_foster_toc>("type: 2");
    EXPECT_EQ(toasts().back(), "升华失败");
}

TEST_F(Forge, TheComposeReplyNamesTheProductAndTellsAnExchangeApart) {
    int composed = 0;
    listen<EventType::ITEM_COMPOSE_SUCC>(this, [&] { ++composed; });
    // The third argument goes out as `type`. The success reply doesn't carry it, so the wording of
    // the toast has to come from the request sent before.
    ForgeController::sendCastingRequest(28610102, 3, 2);
    EXPECT_THAT(requests(), ElementsAre("m_item_compose_tos compose_id: 28610102 type: 2 number: 3"));
    deliver<m_item_compose_toc>("succ: true");
    EXPECT_EQ(toasts().back(), "恭喜，兑换成功！");
    ForgeController::sendCastingRequest(28610102, 1);
    deliver<m_item_compose_toc>("succ: true");
    EXPECT_EQ(toasts().back(), "恭喜，合成成功！");
    // Neither success nor an error code: the general failure text is shown.
    deliver<m_item_compose_toc>("");
    EXPECT_EQ(toasts().back(), "合成失败啦~~");
    // Two of the three replies were successes, and the exchange counts like a compose.
    EXPECT_EQ(composed, 2);

    const std::string product = gameconfig::itemVO().at(28610102).name();
    struct Case {
        std::string codeReason, shown;
    };
    // The text between the first two bars gives way to the product's name and those two bars
    // vanish. With a single bar the text stays as it is; in the last case the part before the
    // first bar is empty, `a` is replaced, and later bars are kept.
    for (const Case& test : {Case{"缺少|材料|无法合成", "缺少" + product + "无法合成"}, Case{"一条|竖线", "一条|竖线"},
                             Case{"|a|b|c|", product + "b|c|"}}) {
        // The table is replaced by a single row for each case, so the same code 777 can stand for
        // a different text every time.
        config::substitute(gameconfig::errorCode, "codeId,codeReason\n777," + test.codeReason + "\n");
        deliver<m_item_compose_toc>("err_code: 777 compos_item { typeid: 28610102 }");
        EXPECT_EQ(toasts().back(), test.shown) << test.codeReason;
    }
    // Code 777 still has a row from the last case, yet the reason in the reply is what is shown.
    deliver<m_item_compose_toc>("err_code: 777 reason: '背包已满'");
    EXPECT_EQ(toasts().back(), "背包已满");
    EXPECT_EQ(composed, 2);
}

TEST_F(Forge, TheLuckReplyTellsTheChange) {
    struct Case {
        const char* reply;
        const char* shown;
    };
    // The number shown is the new level minus the old one: 4 - 3 gives +1 and 1 - 3 gives -2.
    for (const Case& test : {Case{"result: true old_level: 3 new_level: 4", "升级成功,幸运+1"},
                             Case{"old_level: 3 new_level: 3", "升级失败，幸运不变"},
                             Case{"old_level: 3 new_level: 1", "升级失败，幸运-2"}}) {
        deliver<m_equip_lucky_upgrade_toc>(test.reply);
        EXPECT_EQ(toasts().back(), test.shown);
    }
}

TEST_F(Forge, OpensFromItsLevelAndKeepsItsTab) {
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_level(1); });
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW);
    frame();
    // At level 1 the request to open is turned down, so the panel's title is nowhere.
    EXPECT_FALSE(shows("锻 造"));
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_level(200); });
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_SUBLIMATE});
    frame();
    EXPECT_TRUE(shows("部位升华属性"));
    // Opening an already open panel with another tab leaves the shown tab alone. Tests that want
    // another tab therefore close the panel first.
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_STRENGTHEN});
    EXPECT_TRUE(shows("部位升华属性"));

    tap("升 华");
    // All sublimation levels are 0, so the automatic choice falls on the first slot of the scan
    // order, position 106.
    EXPECT_THAT(requests(), ElementsAre("m_equip_slot_foster_tos type: 2 slot: 106 is_use_gold: 1 level: 1"));
}

TEST_F(Forge, TheStrengtheningTabSendsForTheChosenSlotAndFollowsTheUpdate) {
    // Position 101 is now the lowest and is chosen by itself, although its display index 9 comes
    // fifth in the scan.
    deliverSlots({{101, 1}});
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW);
    frame();
    EXPECT_TRUE(shows("强化等级：1/"));
    tap("强化");
    EXPECT_THAT(requests(), ElementsAre("m_equip_slot_foster_tos type: 1 slot: 101 level: 1"));
    deliver<m_equip_slot_foster_toc>("is_succ: true type: 1 data { slot: 101 reinforce_lv: 3 }");
    // Every slot is at 3 now: the helmet comes first.
    EXPECT_TRUE(shows("当前强化:3"));
    tap("一键强化");
    // This request names no slot.
    EXPECT_THAT(requests(), ElementsAre("m_equip_slot_foster_all_tos"));
}

TEST_F(Forge, TheAutomaticComposeQueuesWhatTheBagAllowsAndPacesIt) {
    // The first recipe takes 2 and 3 of the two materials, the second a single one of the first
    // material.
    config::substitute(gameconfig::compose,
                       "id,titleType,composeId,material1,num1,material2,num2\n"
                       "1,38,900001,22700101,2,22700102,3\n"
                       "2,38,900002,22700101,1,0,0\n");
    hold(1, 22700101, 7);
    hold(2, 22700102, 8);
    // Lets whatever the bag changes set off go out and drops it, so that the final check sees the
    // automatic composes alone.
    advance(1);
    requests();
    dispatchEvent<EventType::AUTO_COMPOSE_DO>({});
    dispatchEvent<EventType::AUTO_COMPOSE_DO>({21});
    // The requests are spaced out in time, so the clock has to move before they can be read.
    advance(1);
    // From 7 and 8 pieces the first recipe can be made min(7 / 2, 8 / 3) = 2 times and the second
    // 7 times. Both counts rest on the full bag, since no bag change is delivered in between.
    EXPECT_THAT(requests(), ElementsAre("m_item_compose_tos compose_id: 900001 number: 2",
                                        "m_item_compose_tos compose_id: 900002 number: 7"));
}

TEST_F(Forge, BagChangesCheckTheComposePushOnceInFiveSeconds) {
    // The check that entering the world asked for is over.
    advance(6);
    // Two of the first attack gem make the second.
    for (int change = 0; change < 40; ++change) hold(1, 28610101, 2);
    // 4.5 seconds after the changes is still too early; one more second passes the five.
    advance(4.5);
    EXPECT_FALSE(hasComposePush());
    advance(1);
    EXPECT_TRUE(hasComposePush());
}

}  // namespace

namespace {

class ForgeQuality : public Forge {
protected:
    void openQuality(int64_t levelOfWeapon) {
        // Delivered before the panel opens, so the first drawing already has the level.
        deliver<moxproto::m_equip_slot_deify_info_toc>(
            "deify_list { type: 2 list { slot: 101 level: " + std::to_string(levelOfWeapon) + " } }");
        openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_TIPIN});
        frame();
    }
};

TEST_F(ForgeQuality, TheChosenPositionShowsItsNextLevelAndSendsTheRaise) {
    // The role's category decides which attack attribute is listed: for this one the text 仙力
    // appears and 攻击 does not.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_category(2); });
    openQuality(0);
    EXPECT_TRUE(shows("提品套装属性"));
    EXPECT_TRUE(shows("未激活"));
    EXPECT_TRUE(shows("血量: +0"));
    EXPECT_TRUE(shows("仙力:"));
    EXPECT_FALSE(shows("攻击:"));
    // The big figure is the level to be reached, one above the present: 1 for a position at 0, and
    // 2 after the raise below.
    EXPECT_EQ(textOf("bigLevel"), "1");
    tap("提品");
    EXPECT_THAT(requests(), ElementsAre("m_equip_slot_deify_tos slot: 101 type: 2"));

    deliver<moxproto::m_equip_slot_deify_toc>("type: 2 data { slot: 101 level: 1 }");
    EXPECT_EQ(textOf("bigLevel"), "2");
}

TEST_F(ForgeQuality, APositionsStarsStayWithinItsRow) {
    openQuality(3);
    const Node* stars = find("stars");
    // find() gives null for a missing node, and both pointers are followed next.
    ASSERT_TRUE(stars && stars->getParent());
    EXPECT_LE(stars->getWorldBox().right(), stars->getParent()->getWorldBox().right());
}

TEST_F(ForgeQuality, APositionAtItsTopLevelShowsNoMaterial) {
    openQuality(9);
    EXPECT_TRUE(shows("该装备已提品到最高级"));
    // The figure still runs one ahead at the top, 9 + 1, while the material line is gone.
    EXPECT_EQ(textOf("bigLevel"), "10");
    EXPECT_EQ(find("materialCount"), nullptr);
    // The button stays active at the top level and sends the same request.
    tap("提品");
    EXPECT_THAT(requests(), ElementsAre("m_equip_slot_deify_tos slot: 101 type: 2"));
}

}  // namespace

namespace {

constexpr int64_t GEM1 = 28610101, GEM2 = 28610102;
/// Its line in the compose tab, after the level drugs that a role of level 200 is offered.
constexpr int GEM_LINE = 2;
/// The first category of equipment made by rebirth tiers.
constexpr int TIERED_LINE = 7;

// Names are read from the item table, so the expectations follow it when a text changes.
std::string nameOf(int64_t typeId) {
    return gameconfig::itemVO().at(typeId).name();
}

TEST_F(Forge, TheComposeTabOpensNoCategoryUnlessAskedAndComposesTheCountChosen) {
    hold(1, GEM1, 5);
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_COMPOSE});
    frame();
    // Without `data` no category unfolds, hence neither a product nor the compose button.
    EXPECT_FALSE(shows(nameOf(GEM2)));
    EXPECT_FALSE(shows("合 成"));

    // The panel keeps its state while open, so it is closed before being asked for a category.
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.tag = OpenCloseRequest::Tag::Close});
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_COMPOSE, .data = GEM_LINE});
    frame();
    // Five gems at two apiece make two; the number in brackets is how many the bag allows.
    EXPECT_TRUE(shows(nameOf(GEM2) + "(2)"));
    tap("最大");
    tap("合 成");
    // A plain compose carries no `type`, unlike the exchange.
    EXPECT_THAT(requests(), ElementsAre("m_item_compose_tos compose_id: 28610102 number: 2"));
    // One gem is less than the two needed, so the count in brackets has to disappear once the
    // reply redraws the tab.
    hold(1, GEM1, 1);
    deliver<m_item_compose_toc>("succ: true");
    EXPECT_TRUE(shows(nameOf(GEM2)));
    EXPECT_FALSE(shows(nameOf(GEM2) + "(2)"));
    // With nothing makeable the tap is not held back and goes out with the number 1.
    tap("合 成");
    EXPECT_THAT(requests(), ElementsAre("m_item_compose_tos compose_id: 28610102 number: 1"));
}

TEST_F(Forge, TheComposeTabShowsItsRightSideOnlyWhileACategoryIsOpen) {
    hold(1, GEM1, 4);
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_COMPOSE});
    frame();
    EXPECT_FALSE(shows("需要材料"));

    tap("攻击宝石");
    frame();
    EXPECT_TRUE(shows("需要材料"));
    EXPECT_TRUE(shows(nameOf(GEM2) + "(2)"));
    // Two could be made, but the number starts at 1 until it is changed.
    tap("合 成");
    EXPECT_THAT(requests(), ElementsAre("m_item_compose_tos compose_id: 28610102 number: 1"));

    // A second tap on the open category folds it, and the right side goes with it.
    tap("攻击宝石");
    frame();
    EXPECT_FALSE(shows("需要材料"));
    EXPECT_FALSE(shows("合 成"));
}

TEST_F(Forge, AGradeGroupListsItsRecipesUnderItsHeaderClearOfTheProduct) {
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_COMPOSE, .data = TIERED_LINE});
    frame();
    const Node* header = find("装备选择");
    const Node* cells = find("cells");
    ASSERT_TRUE(header && cells && cells->isVisible());
    const Rect row = cells->getWorldBox(), title = header->getWorldBox();
    // Heights grow upwards, so lying under the header means the row's top is no higher than the
    // header's lower edge.
    EXPECT_LE(row.top(), title.y) << "under its header";
    EXPECT_LE(row.x, title.x) << "from under its header's start";
    EXPECT_GE(row.x, find("product")->getWorldBox().right()) << "beside the product";
    for (const char* name : {"product", "zhanli", "costCaption"}) {
        // Asserted first because the next line follows the pointer.
        ASSERT_TRUE(find(name)) << name;
        EXPECT_FALSE(row.intersects(find(name)->getWorldBox())) << name;
    }
}

TEST_F(Forge, TheComposePushOpensTheFirstCategoryWithSomethingToMake) {
    hold(1, GEM1, 2);
    // No category is named here; `isdefault` makes the tab look for one itself, and two gems are
    // just enough for one compose.
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW,
              {.index = FORGE_TAB_COMPOSE, .options = ForgeOpenOptions{.isdefault = true}});
    frame();
    EXPECT_TRUE(shows(nameOf(GEM2) + "(1)"));
}

// The defence gems' category is shorter than the menu: unfolded by the compose push, it had the menu scrolled only
// until its last entry came into view, so that the header above it stood cut in half at the menu's top.
TEST_F(Forge, TheComposeCategoryThatOpensStandsWholeAtTheTopOfTheMenuAtEitherWidth) {
    constexpr int64_t DEFENCE_GEM = 28610401;
    hold(1, DEFENCE_GEM, 5);
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        frame();
        openPanel(EventType::OPEN_CLOSE_FORGE_VIEW,
                  {.index = FORGE_TAB_COMPOSE, .options = ForgeOpenOptions{.isdefault = true}});
        frame();
        Node* menu = find("menu");
        ASSERT_TRUE(menu) << width;
        const Node* header = nullptr;
        // The header is found by its text, since its place in the menu depends on which categories
        // are listed.
        menu->forEachNode([&](Node& node) {
            if (auto* button = dynamic_cast<UIButton*>(&node); button && button->getString() == "防御宝石")
                header = button;
        });
        ASSERT_TRUE(header) << width;
        // One unit of tolerance for rounding; the header has to sit at the menu's top edge, not
        // merely somewhere in view.
        EXPECT_NEAR(header->getWorldBox().top(), menu->getWorldBox().top(), 1) << width;
        EXPECT_EQ(cutBy<UIButton>(Edge::Top, *menu, *menu), Texts{}) << width;
        // Closed so that the next width lays the panel out anew.
        openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.tag = OpenCloseRequest::Tag::Close});
        frame();
    }
}

TEST_F(Forge, TheComposePanelListsWhatCanBeMadeFirstAndGreysTheRest) {
    constexpr int64_t ARMOUR = 10021002, SCALE = 40600001;
    // Enough for exactly one compose, as the request below confirms.
    hold(1, ARMOUR, 2);
    hold(2, SCALE, 20);
    openPanel(EventType::OPEN_CLOSE_NEWCOMPOSE_VIEW);
    frame();
    EXPECT_TRUE(shows("青龙打造"));
    EXPECT_TRUE(shows("2阶青龙"));
    // Without the battle pass's top tier there is no automatic compose.
    EXPECT_EQ(find("autoCompose"), nullptr);
    tap("合成");
    EXPECT_THAT(requests(), ElementsAre("m_item_compose_tos compose_id: 10021102 number: 1"));
    // Another button of the same text, belonging to a recipe that the bag doesn't allow, sends
    // nothing.
    tap("合成", 2);
    EXPECT_TRUE(requests().empty());
}

}  // namespace

namespace {

constexpr int64_t BLESSING_OIL = 1222110;

class ForgeLuck : public Forge {
protected:
    // Makes a single weapon at position 101 the worn list. Calling it again while the tab is open
    // changes the weapon under the open view.
    void wear(int64_t typeId, int luck) {
        deliver<moxproto::m_equip_list_toc>("equips { id: 50 typeid: " + std::to_string(typeId) +
                                            " num: 1 loadposition: 101 lucky_level: " + std::to_string(luck) + " }");
        openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_LUCKY});
        // An open tab redraws a moment after the change.
        advance(0.2);
    }
};

TEST_F(ForgeLuck, AnEligibleWeaponShowsItsNextStepAndSendsOncePerHalfSecond) {
    wear(1011027, 0);
    EXPECT_FALSE(shows("穿戴装备不满足打幸运！"));
    EXPECT_TRUE(shows("幸运+0（幸运加成：0%）"));
    EXPECT_TRUE(shows("成功率:  60%"));
    EXPECT_TRUE(shows("0/1"));
    // With 0 of the 1 needed, the tap is answered by a toast naming the material and no request
    // leaves.
    tap("升 级");
    EXPECT_EQ(toasts().back(), nameOf(BLESSING_OIL) + "不足");
    EXPECT_TRUE(requests().empty());

    hold(1, BLESSING_OIL, 3);
    advance(0.7);
    EXPECT_TRUE(shows("3/1"));
    tap("升 级");
    // The second tap falls 0.3 seconds after the first and is swallowed. The third comes 0.6
    // seconds after the first and goes out, though just 0.3 after the swallowed one, so a
    // swallowed tap does not start the wait again.
    advance(0.3);
    tap("升 级");
    EXPECT_THAT(requests(), ElementsAre("m_equip_lucky_upgrade_tos kind: 101"));
    advance(0.3);
    tap("升 级");
    EXPECT_THAT(requests(), ElementsAre("m_equip_lucky_upgrade_tos kind: 101"));
}

// The rules' box ended part of the way down a line, which it cut through its characters at the top and, scrolled
// to the end, at the bottom.
TEST_F(ForgeLuck, TheRulesShowWholeLinesScrolledToTheTopAndToTheEndAtEitherWidth) {
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        frame();
        wear(1011027, 0);
        auto* rules = dynamic_cast<ScrollView*>(find("rules"));
        ASSERT_TRUE(rules) << width;
        // If everything fitted, scrolling to the end would move nothing and the second round of
        // checks would prove nothing.
        EXPECT_GT(rules->getMaxOffset(), 0) << width << ": the rules are longer than their box";
        for (const Edge edge : {Edge::Top, Edge::Bottom})
            EXPECT_EQ(cutBy<Label>(edge, *rules, *rules), Texts{}) << width << " at the top";
        EXPECT_TRUE(shows("1、已穿戴的"));
        rules->scrollToBottom();
        for (const Edge edge : {Edge::Top, Edge::Bottom})
            EXPECT_EQ(cutBy<Label>(edge, *rules, *rules), Texts{}) << width << " at the end";
        const Label* last = nullptr;
        rules->forEachNode([&](Node& node) {
            // Later matches overwrite earlier ones, so the last piece with this text remains.
            if (auto* piece = dynamic_cast<Label*>(&node); piece && piece->getString() == "继承") last = piece;
        });
        ASSERT_TRUE(last) << width;
        // Being uncut at the edge is not enough, as a line wholly out of sight would pass that
        // too; the last one has to lie inside the box.
        EXPECT_TRUE(rules->getWorldBox().contains(last->getWorldBox())) << width << ": the last line";
        openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.tag = OpenCloseRequest::Tag::Close});
        frame();
    }
}

TEST_F(ForgeLuck, ATooLowOrFullWeaponCannotBeRaised) {
    // One type id below the weapon used elsewhere, and already too low for luck.
    wear(1011026, 0);
    EXPECT_TRUE(shows("穿戴装备不满足打幸运！"));
    EXPECT_FALSE(shows("升 级"));

    // At luck 15 the button's text changes to the full notice, the success rate disappears and a
    // tap sends nothing.
    wear(1011027, 15);
    EXPECT_TRUE(shows("已满级"));
    EXPECT_FALSE(shows("成功率:"));
    tap("已满级");
    EXPECT_TRUE(requests().empty());
}

}  // namespace

namespace {

TEST_F(Forge, TheAzureDragonSwitchComposesAtOnceOnlyWhenTheBagIsNearlyFull) {
    constexpr int64_t AZURE_BLADE = 10011001;
    // Needed for the switch to be on the panel at all.
    dataGlobal().zhanlingMax = true;
    std::vector<int64_t> lines;
    listen<EventType::AUTO_COMPOSE_DO>(this, [&](const AutoCompose& order) { lines.push_back(order.titleType); });
    for (int cell = 1; cell <= 10; ++cell) hold(cell, AZURE_BLADE);
    openPanel(EventType::OPEN_CLOSE_NEWCOMPOSE_VIEW);
    frame();
    tap("autoCompose");
    EXPECT_TRUE(SettingModel::getInstance().isOn("auto_compose_qinglong"));
    // With ten cells filled, switching on stores the setting but orders no compose.
    EXPECT_TRUE(lines.empty());

    // Switched off again, because the order is given at the moment of switching on and the fuller
    // bag needs a fresh one.
    tap("autoCompose");
    EXPECT_FALSE(SettingModel::getInstance().isOn("auto_compose_qinglong"));
    for (int cell = 11; cell <= 30; ++cell) hold(cell, AZURE_BLADE);
    tap("autoCompose");
    // A single order in the whole test: neither the first switching on nor the switching off added
    // one.
    EXPECT_THAT(lines, ElementsAre(38));
}

}  // namespace

namespace {

TEST_F(Forge, ASlotAtTheLastLevelShowsMaxAndTheSublimationPriceFollowsTheDiamonds) {
    const auto& ladder = gameconfig::equipSlotReinforceBySlot()[106];
    // The ladder is ordered by level, so its last key is the top level, whatever the table holds.
    const int64_t last = std::prev(ladder.end())->first;
    deliverSlots({{106, static_cast<int>(last)}});
    // Every other slot is lower: choose the helmet by hand.
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW);
    frame();
    tap("头盔");
    EXPECT_EQ(textOf("nextAttr1"), "攻击：MAX");
    // The attribute reads MAX, while this label still counts one level further.
    EXPECT_EQ(textOf("nextLvLabel"), "下级强化:" + std::to_string(last + 1));

    // The helmet's first sublimation costs what the table says, against diamonds and bound diamonds together.
    const int64_t price = gameconfig::equipSlotShenghuaBySlot()[106].at(0).gold();
    // price - 10 plus 10 bound is exactly the price, so this also checks that an equal amount
    // suffices.
    RoleModel::getInstance().setModel([price](p_role_detail& role) {
        role.mutable_attr()->set_gold(price - 10);
        role.mutable_attr()->set_gold_bind(10);
    });
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.tag = OpenCloseRequest::Tag::Close});
    openPanel(EventType::OPEN_CLOSE_FORGE_VIEW, {.index = FORGE_TAB_SUBLIMATE});
    frame();
    EXPECT_EQ(textOf("costLabel"), "所需消耗:" + std::to_string(price));
    EXPECT_EQ(dynamic_cast<Label*>(find("costLabel"))->getStyle().color, ui::color::yellow);
    // One bound diamond less leaves the sum one short of the price.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_attr()->set_gold_bind(9); });
    // The open panel recolours the price on this event, so the model has to be changed before it
    // is dispatched.
    dispatchEvent<EventType::ROLE_BGOLD_CHANGED>({});
    EXPECT_EQ(dynamic_cast<Label*>(find("costLabel"))->getStyle().color, ui::color::red);
}

}  // namespace

}  // namespace forgeTest
