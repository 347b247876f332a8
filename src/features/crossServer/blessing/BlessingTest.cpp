#include "base/Containers.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/elements/MonsterElement.h"
#include "proto/cross_devil.pb.h"
#include "support/BagFixture.h"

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

    std::string lastToast() {
        const Texts shown = toasts();
        return shown.empty() ? "" : shown.back();
    }
    bool isOpen(const std::string& view) { return contains(panels(), view); }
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
    tap("item1", 2);  // piece 4, of another kind
    EXPECT_TRUE(shows("100000"));

    tap("一键放入");
    EXPECT_THAT(texts(), IsSupersetOf({"21", "（+8）", "500000"}));
    tap("item2", 2);  // piece 5, a fourth
    EXPECT_THAT(toasts(), Contains("最多只可以放入三件装备"));

    tap("remove3");
    EXPECT_THAT(texts(), IsSupersetOf({"14", "（+4）", "300000"}));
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

}  // namespace

}  // namespace blessingTest
