/*
 * Drives the recycle panel with taps, server messages and passing time, and checks the texts,
 * requests and settings that result. The fixture dresses a level 100 role and cuts the recycle
 * table down to two rows, so that the expected sums can be worked out by hand. Most panel tests
 * store ticks or fill the bag before opening, because the first selection depends on both. Two
 * tests deliver a recycle reply without opening the panel, to look at the result alone.
 */
#include "engine/Stage.h"
#include "features/inventory/recycle/RecycleController.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingEvents.h"
#include "game/settings/SettingModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/equip_recycle.pb.h"
#include "runtime/state/DataGlobal.h"
#include "support/BagFixture.h"
#include "tables/equipRecycle.h"
#include "tables/equipRecycleShow.h"
#include "ui/lists/PageView.h"

namespace recycleTest {

namespace {

using namespace moxproto;
using testing::Contains;
using testing::Not;
constexpr int64_t WEAK_SWORD = 1011001, WORN_SWORD = 1011002, GOOD_SWORD = 1011003;
constexpr int64_t WING_STONE = 22010004;

class Recycle : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        setRole("level: 100");
        // The worn sword has to beat the two in the table: a piece that the role would rather wear
        // is not offered, and the counters below would come out lower.
        WornModel::getInstance().putOn(makeRecord({.id = 900, .typeid_ = GOOD_SWORD, .loadposition = 101}));
        // A piece of kind 1 yields 10 stones and 5 diamonds, one of kind 2 yields 10 stones and 2
        // wing stones.
        config::substitute(gameconfig::equipRecycle,
                           "typeID,recycle_id,strong,gold,reward\n1011001,1,10,5,\n1011002,2,10,0,22010004|2|1\n");
    }
    static void setRole(const std::string& attrs) {
        // Merging changes only the attributes named, so a test can set the super-VIP level and
        // keep level 100 from SetUp.
        RoleModel::getInstance().setModel(
            [&](auto& role) { role.mutable_attr()->MergeFrom(parse<moxproto::p_role_attr>(attrs)); });
    }
    static void tick(int64_t kind) {
        SettingModel::getInstance().setConfigExtInfo({{.key = SettingModel::recycleKey(kind), .val3 = true}});
    }
    void openRecycle() {
        openPanel(EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW);
        // Takes the opening's own requests out of the record, so that a later check sees only what
        // the test itself caused.
        requests();
        deliver<m_equip_recycle_info_toc>("left_list { key: 1 val: 50 } left_list { key: 2 val: 50 }");
        frame();
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_THAT(panels(), Contains("EquipRecycleView2"));
    }
    static std::string rewards() { return textOf("rewards"); }
};

TEST_F(Recycle, TheFirstOpeningReloadsTheBagAndWaitsForTheAllowances) {
    requests();  // the bounty asks for its list on the first level change of a run
    openPanel(EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW);
    EXPECT_EQ(requests(), (Texts{"m_goods_inbag_list_tos bagid: 1", "m_equip_recycle_info_tos"}));
    EXPECT_TRUE(bag().getEquipRecyleViewIsOpen());
    EXPECT_THAT(panels(), Not(Contains("EquipRecycleView2")));
    // Even a reply without any counts releases the waiting panel.
    deliver<m_equip_recycle_info_toc>();
    frame();
    EXPECT_THAT(panels(), Contains("EquipRecycleView2"));
    closePanel(EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW);
    EXPECT_FALSE(bag().getEquipRecyleViewIsOpen());
}

TEST_F(Recycle, TickedKindsPreselectTheirPiecesAndTheStripAddsThemUp) {
    tick(1);
    setRole("super_vip_level: 10");
    for (int id = 1; id <= 3; ++id) hold(id, WEAK_SWORD);
    hold(4, WORN_SWORD);
    openRecycle();
    EXPECT_EQ(textOf("count"), "已选择：3/4");
    // Three pieces of kind 1 give 3 × 5 diamonds and 3 × 10 stones. The strip shows the stones
    // without the bonus, which has its own text: 18% of 30 is 5.4, shown as 5.
    EXPECT_EQ(rewards(), "钻石(15)强化石(30)");
    EXPECT_EQ(textOf("bonus"), "强化石回收加成18%(+5)");

    tap("1-6转装备");
    EXPECT_EQ(textOf("count"), "已选择：4/4");
    EXPECT_EQ(rewards(), "钻石(15)强化石(40)" + GoodsModel::create(WING_STONE)->itemConfig().name() + "(2)");
    // Unticking kind 1 leaves only the piece of kind 2, which yields no diamonds, so their line
    // goes away. With nothing selected, both main lines come back as zeros.
    tap("100级以下");
    EXPECT_EQ(rewards(), "强化石(10)" + GoodsModel::create(WING_STONE)->itemConfig().name() + "(2)");
    tap("icon", 4);
    EXPECT_EQ(textOf("count"), "已选择：0/4");
    EXPECT_EQ(rewards(), "钻石(0)强化石(0)");
    // A single piece can be selected although its kind is no longer ticked.
    tap("icon", 1);
    EXPECT_EQ(textOf("count"), "已选择：1/4");
}

TEST_F(Recycle, AKindNotOpenYetCannotBeTicked) {
    config::substitute(gameconfig::equipRecycleShow, "id,career,recycle_id,openday,name\n1,1,1,99,远古装备\n");
    hold(1, WEAK_SWORD);
    openRecycle();
    tap("远古装备");
    EXPECT_THAT(toasts(), Contains("开服99天后才可以回收"));
    // The day limit here belongs to the kind's row, so the sword is still listed; only the tick is
    // refused.
    EXPECT_EQ(textOf("count"), "已选择：0/1");
}

TEST_F(Recycle, EightKindsAPageWithRoomForOneMore) {
    std::string rows = "id,career,recycle_id,openday,name\n";
    for (int kind = 1; kind <= 8; ++kind) rows += fmt::format("{0},1,{0},0,第{0}类\n", kind);
    config::substitute(gameconfig::equipRecycleShow, rows);
    openRecycle();
    auto& pages = dynamic_cast<PageView&>(*find("kinds"));
    // Eight kinds already make a second page, although the eighth is shown before any turning.
    EXPECT_EQ(pages.getPageCount(), 2);
    EXPECT_TRUE(shows("第8类"));
    EXPECT_FALSE(find("leftArrow"));
    tap("rightArrow");
    // Gives the page time to finish turning before its index and the arrows are read.
    advance(1);
    EXPECT_EQ(pages.getCurPageIndex(), 2);
    EXPECT_FALSE(find("rightArrow"));
    EXPECT_TRUE(find("leftArrow"));
}

TEST_F(Recycle, ARecycleUnselectsWhatRemainsAndSelectsWhatIsNewOfATickedKind) {
    tick(1);
    hold(1, WEAK_SWORD);
    hold(2, WEAK_SWORD);
    openRecycle();
    setRole("level: 99");
    tap("确认回收");
    EXPECT_THAT(toasts(), Contains("100级以上玩家才可以回收装备"));
    setRole("level: 100");
    tap("确认回收");
    // The exact match also proves that the refused attempt at level 99 sent nothing.
    EXPECT_EQ(requests(), Texts{"m_equip_recycle_do_tos equipids: [1, 2]"});

    // Sword 1 goes and sword 3 arrives, while sword 2 stays. Sword 2 was listed before and loses
    // its selection; sword 3 is new and of a ticked kind, so it is selected: 1 of 2.
    deliver<m_goods_update_toc>(goods(1, WEAK_SWORD, 0, 1) + goods(3, WEAK_SWORD, 1, 3));
    deliver<m_equip_recycle_do_toc>("equip_list: 1011001");
    EXPECT_EQ(textOf("count"), "已选择：1/2");
    EXPECT_TRUE(shows("钻石×5"));
    EXPECT_TRUE(shows("强化石×10"));
    tap("resultPicture");
    EXPECT_FALSE(shows("钻石×5"));

    // Takes away the last selected piece, so that confirming has nothing to send.
    tap("icon", 2);
    tap("确认回收");
    EXPECT_EQ(requests(), Texts{});
    EXPECT_THAT(toasts(), Contains("请选择要回收的装备"));
}

TEST_F(Recycle, ABurstOfBagChangesKeepsThePlayersChoice) {
    tick(1);
    hold(1, WEAK_SWORD);
    hold(2, WEAK_SWORD);
    openRecycle();
    tap("icon", 1);
    hold(3, WEAK_SWORD);
    hold(4, WORN_SWORD);
    advance(0.1);
    // The list is not rebuilt at once, so the two new swords are not counted yet.
    EXPECT_EQ(textOf("count"), "已选择：1/2");
    advance(1);
    // Sword 1 stays unselected as the player left it, sword 2 stays selected, and sword 3 joins
    // through its ticked kind. Sword 4 is listed, but its kind is not ticked: 2 of 4.
    EXPECT_EQ(textOf("count"), "已选择：2/4");
}

TEST_F(Recycle, ClosingStoresTheTickOfEveryKind) {
    tick(3);
    std::vector<ConfigExt> stored;
    listen<EventType::REQUEST_SYSTEM_CONFIG_EXT_CHANGE>(this, [&](const auto& list) { stored = list; });
    openRecycle();
    closePanel(EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW);
    // Without this, an empty list would pass the loop below unchecked.
    ASSERT_EQ(stored.size(), static_cast<size_t>(gameconfig::equipRecycleShow().size()));
    for (const ConfigExt& entry : stored) EXPECT_EQ(entry.val3, entry.key == "recyle_id_3") << entry.key;
}

TEST_F(Recycle, OnlyAHighMonthCardSwitchesTheAutomaticRecycle) {
    tick(1);
    int rechargeTab = 0;
    listenPanel(this, EventType::OPEN_CLOSE_RECHARGE_VIEW,
                [&](const OpenCloseRequest& request) { rechargeTab = request.index.value_or(0); });
    dataGlobal().month_vip_lv = 2;
    bag().setBagGrid(10);
    hold(1, WEAK_SWORD);
    openRecycle();
    // At month-card level 2 the tap leads to the recharge panel and the setting stays off; at
    // level 3 it turns on and the selected kind is recycled straight away.
    tap("至尊月卡自动回收");
    EXPECT_EQ(rechargeTab, 4);
    EXPECT_FALSE(SettingModel::getInstance().getSystemIsAutoRecyle());

    dataGlobal().month_vip_lv = 3;
    tap("至尊月卡自动回收");
    EXPECT_TRUE(SettingModel::getInstance().getSystemIsAutoRecyle());
    EXPECT_THAT(requests(), Contains("m_equip_recycle_do_tos equipids: [1]"));
}

TEST_F(Recycle, AResultKeepsTouchesOnItsPictureOnlyWhenItHasToScroll) {
    // Diamonds and stones make two lines more.
    const auto yielding = [](int items) {
        std::string reward;
        // Each item gets a type of its own, since equal types would be added up into one line. Two
        // items read 22010101|1|1,22010102|1|1, and the commas are why the field is quoted below.
        for (int item = 1; item <= items; ++item)
            reward += fmt::format("{}{}|1|1", item > 1 ? "," : "", 22010100 + item);
        config::substitute(gameconfig::equipRecycle,
                           "typeID,recycle_id,strong,gold,reward\n1011001,1,10,5,\"" + reward + "\"\n");
    };
    // 17 items and the two lines make 19, which has to scroll: a tap on the picture leaves the
    // result open, and a touch outside closes it. 16 items make 18 lines, which fit, so the same
    // tap closes it.
    yielding(17);
    deliver<m_equip_recycle_do_toc>("equip_list: 1011001");
    tap("resultPicture");
    EXPECT_TRUE(shows("回收成功"));
    Stage::getInstance().touchDown({20, 20});
    Stage::getInstance().touchUp({20, 20});
    EXPECT_FALSE(shows("回收成功"));

    yielding(16);
    deliver<m_equip_recycle_do_toc>("equip_list: 1011001");
    tap("resultPicture");
    EXPECT_FALSE(shows("回收成功"));
}

TEST_F(Recycle, TheResultAddsTheSuperVipBonusAndShowsNothingForNothing) {
    setRole("super_vip_level: 10");
    config::substitute(gameconfig::equipRecycle,
                       "typeID,recycle_id,strong,gold,reward\n1011001,1,20,0,\n1011002,1,0,0,\n");
    // 18% of 20 stones is 3.6, cut to 3, hence 23. The zero diamonds get no line.
    EXPECT_EQ(RecycleController::resultLines({1011001}), (std::vector<RecycleLine>{{"强化石", 23}}));
    int told = 0;
    listen<EventType::SELL_RECYCLE_SUCC>(this, [&] { ++told; });
    deliver<m_equip_recycle_do_toc>("equip_list: 1011002");
    EXPECT_FALSE(shows("回收成功"));
    // The event comes even when there is no result to show, so its listeners can still refresh.
    EXPECT_EQ(told, 1);
}

}  // namespace

}  // namespace recycleTest
