#include "base/Containers.h"
#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "engine/Sprite.h"
#include "gallery/Screen.h"
#include "game/items/BagModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/elements/MonsterElement.h"
#include "proto/cross_devil.pb.h"
#include "support/BagFixture.h"
#include "support/WorldTest.h"

namespace blessingTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int64_t TRAVELLER = 77;
// The blessing 1011019 takes 1011218 at 7 points a piece; 1011119 belongs to another blessing.
constexpr int64_t SAINT_BLADE = 1011218, OTHER_BLADE = 1011119;

class Blessing : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        for (int id : {1, 2, 3}) hold(id, SAINT_BLADE);
        hold(4, OTHER_BLADE);
        hold(5, SAINT_BLADE);
        MonsterElement traveller;
        traveller.id = TRAVELLER;
        traveller.m_bIsTimeTraval = true;
        sceneHooks().elementPicked.emit(traveller);
        frame();
    }

    bool isOpen(const std::string& view) { return contains(panels(), view); }
    static size_t chosenMarks() { return screen::findAll("selGoodItemSpr").size(); }
    std::string priceIcon() {
        const auto* icon = dynamic_cast<const Sprite*>(find("priceIcon"));
        return icon && icon->isVisible() ? icon->getPicture() : "";
    }
};

TEST_F(Blessing, PiecesOfOneKindAddTheirChanceAndCost) {
    ASSERT_TRUE(shows("祈福装备"));
    EXPECT_THAT(texts(), IsSupersetOf({"成功几率：", "消耗货币：", "已放入装备", "一键放入", "祈福"}));
    tap("祈福");
    EXPECT_EQ(lastToast(), "请先放入第一件装备!");
    tap("一键放入");
    EXPECT_EQ(lastToast(), "请先放入第一件装备!");

    tap("item1");  // piece 1
    EXPECT_THAT(texts(), IsSupersetOf({"19转苍穹战刀", "7", "（+0）", "%", "100000", "聖·17转不屈战刀"}));
    EXPECT_EQ(priceIcon(), "#common/bsilver.png");  // the blessing's price is in bound ingots
    tap("item1", 2);                                // piece 4, of another kind
    EXPECT_TRUE(shows("100000"));

    tap("一键放入");
    EXPECT_THAT(texts(), IsSupersetOf({"21", "（+8）", "500000"}));
    tap("item2", 2);  // piece 5, a fourth
    EXPECT_THAT(toasts(), Contains("最多只可以放入三件装备"));

    EXPECT_EQ(chosenMarks(), 3u);
    tap("remove3");
    EXPECT_THAT(texts(), IsSupersetOf({"14", "（+4）", "300000"}));
    EXPECT_EQ(chosenMarks(), 2u);  // the removed piece's icon in the list is no longer marked
    tap("祈福");
    EXPECT_EQ(requests(), Texts{"m_cross_devil_deal_tos deal_typeid: 1011019 goodsid_list: [1, 2]"});

    deliver<m_cross_devil_deal_toc>("is_succ: true deal_typeid: 1011019");
    EXPECT_THAT(toasts(), Contains("天降洪福！祈福成功获得了【19转苍穹战刀】"));
    EXPECT_FALSE(shows("300000"));
    EXPECT_EQ(textOf("prizeName"), "");
    deliver<m_cross_devil_deal_toc>();
    EXPECT_THAT(toasts(), Contains("运气不好，祈福失败。"));
}

TEST_F(Blessing, RemovingTheLastPieceClearsThePrizeAndOnePieceAloneFindsNoMates) {
    tap("item1", 2);  // piece 4, the only one of its kind
    EXPECT_TRUE(shows("巃·19转苍穹战刀"));
    tap("一键放入");
    EXPECT_EQ(lastToast(), "没有同类型装备!");
    tap("remove1");
    EXPECT_FALSE(shows("巃·19转苍穹战刀"));
    tap("item1");
    EXPECT_TRUE(shows("19转苍穹战刀"));
}

TEST_F(Blessing, TheTravellersLeavingClosesThePanel) {
    dispatchEvent<EventType::MONSTER_IS_REMOVE>(TRAVELLER + 1);
    EXPECT_TRUE(isOpen("BlessingEquipmentView"));
    dispatchEvent<EventType::MONSTER_IS_REMOVE>(TRAVELLER);
    frame();
    EXPECT_EQ(lastToast(), "时空旅行者已离去!");
    EXPECT_FALSE(isOpen("BlessingEquipmentView"));
}

class BlessingInWorld : public WorldTest {
protected:
    int64_t ingots() {
        return devserver::Roles::money(player(), MONEY_TYPE_SILVER) +
               devserver::Roles::money(player(), MONEY_TYPE_BSILVER);
    }

    size_t blades() {
        return BagModel::getInstance()
            .getAllBagGoods([](const GoodsModel& goods) { return goods.typeId() == SAINT_BLADE; })
            .size();
    }

    /// Puts all the pieces of the first one's kind into the slots, checks the price shown and asks the blessing; the
    /// panel resets on the answer.
    static void blessAll(const std::string& price) {
        tap("item1");
        tap("一键放入");
        ASSERT_TRUE(shows(price));
        tap("祈福");
        ASSERT_TRUE(advanceUntil([price] { return !shows(price); }, 5));
    }

    /// Places the role on the server `dx` cells east of the element.
    void standBeside(const MonsterElement& element, int dx) {
        const Cell at = element.gridPosition();
        auto& maps = domain<devserver::Maps>();
        maps.place(player(), maps.copyOf(player())->nearestFreeCell({at.x + dx, at.y}));
        settle();
    }

    /// The role comes to the field, where the time traveller stands.
    MonsterElement* toTheField() {
        domain<devserver::Maps>().moveTo(player(), DEVIL_ISLAND_FIELD_MAP_ID);
        if (!advanceUntilOn(DEVIL_ISLAND_FIELD_MAP_ID)) return nullptr;
        settle();
        for (const auto& [id, monster] : ElementsManager::getAllMonsterCache())
            if (monster->m_bIsTimeTraval) return monster;
        return nullptr;
    }
};

/// Nothing stood on the island to offer the blessing, and the local server took no piece for it.
TEST_F(BlessingInWorld, TheTravellerOnTheFieldTakesThePiecesAndThePriceOfTheirNumber) {
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), {{SAINT_BLADE, 3}}));
    MonsterElement* traveller = toTheField();
    ASSERT_NE(traveller, nullptr);
    EXPECT_EQ(traveller->mdata.monster_name, "时空旅行者");

    // Picked from the arrival, some cells off, the traveller is walked up to before it offers the blessing.
    tap(*traveller);
    ASSERT_TRUE(advanceUntil([] { return shows("祈福装备"); }, 10));
    EXPECT_LE(getGridDistance(ElementsManager::getMyPlayer().lastCell, traveller->gridPosition()), 3);
    const int64_t before = ingots();
    blessAll("500000");
    EXPECT_EQ(blades(), 0u);
    EXPECT_EQ(before - ingots(), 500000);
    const Texts shown = toasts();
    EXPECT_TRUE(contains(shown, "运气不好，祈福失败。") || contains(shown, "天降洪福！祈福成功获得了【19转苍穹战刀】"))
        << text::join(shown, "|");

    tap("祈福");  // the pieces are gone: nothing is chosen
    EXPECT_THAT(toasts(), Contains("请先放入第一件装备!"));
}

/// The blessing was granted wherever it was asked, in the city as on the far side of the field.
TEST_F(BlessingInWorld, ABlessingAskedAwayFromTheTravellerIsRefusedAndKeepsThePieces) {
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), {{SAINT_BLADE, 2}}));
    settle();
    const auto askFromHere = [this] {
        openPanel(EventType::OPEN_CLOS_BLESSING_EQUIPMENT_VIEW, {.id = TRAVELLER});
        const int64_t before = ingots();
        blessAll("300000");
        EXPECT_EQ(toasts().back(), "运气不好，祈福失败。");
        EXPECT_EQ(ingots(), before);
        EXPECT_EQ(blades(), 2u);
        tap("closeBtn");
        frame();
    };
    askFromHere();  // in the main city

    MonsterElement* traveller = toTheField();
    ASSERT_NE(traveller, nullptr);
    standBeside(*traveller, 12);
    askFromHere();
}

TEST_F(BlessingInWorld, ABlessingThatCannotBePaidKeepsThePieces) {
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), {{SAINT_BLADE, 2}}));
    MonsterElement* traveller = toTheField();
    ASSERT_NE(traveller, nullptr);
    standBeside(*traveller, 2);
    ASSERT_EQ(domain<devserver::Roles>().pay(player(), MONEY_TYPE_BSILVER, ingots() - 100), 0);
    settle();
    tap(*traveller);
    ASSERT_TRUE(shows("祈福装备"));
    blessAll("300000");
    EXPECT_THAT(toasts(), Contains("运气不好，祈福失败。"));
    EXPECT_EQ(ingots(), 100);
    EXPECT_EQ(blades(), 2u);
}

}  // namespace

}  // namespace blessingTest
