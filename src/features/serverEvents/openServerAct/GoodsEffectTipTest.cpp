/*
 * Shows preview cards in the window layer and checks which effect a mount plays and where, and
 * that the close button takes the card away.
 */
#include "features/serverEvents/openServerAct/GoodsEffectTip.h"
#include "runtime/screen/LayerManager.h"
#include "support/ClientTest.h"
#include "ui/basics/Nodes.h"

namespace goodsEffectTipTest {

namespace {

using GoodsEffectTipTest = ClientTest;

GoodsEffectTip& show(GoodsEffectRecord record) {
    return ui::addCentered(LayerManager::windowLayer(), std::make_unique<GoodsEffectTip>(std::move(record)));
}

// All three classes get the same title, so the result does not depend on the player's class. Each
// card is removed before the next is shown.
TEST_F(GoodsEffectTipTest, AMountPlaysTheLookOfItsItemAtItsOffset) {
    const struct {
        const char* mount;
        const char* effect;
        Vec2 offset;
    } cases[] = {
        {"140|6", "1400003", {0, 20}},   // a graded mount: kind, level, then 01
        {"124|6", "1240003_1", {0, 0}},  // a mount of the second look
    };
    for (const auto& each : cases) {
        auto& tip = show({.showname = {"坐骑", "坐骑", "坐骑"}, .mount = each.mount});
        frame();
        const Node* effect = tip.find(each.effect);
        ASSERT_TRUE(effect) << each.mount;
        EXPECT_EQ(effect->getPosition(), each.offset) << each.mount;
        tip.removeFromParent();
    }
}

// The skill's effect stands for the card: it is found while the card is up and gone with it.
TEST_F(GoodsEffectTipTest, TheCloseButtonRemovesTheCard) {
    show({.showType = GoodsEffectRecord::SKILL});
    frame();
    EXPECT_TRUE(find("liedizhanaoyi"));
    tap("close");
    EXPECT_FALSE(find("liedizhanaoyi"));
}

}  // namespace

}  // namespace goodsEffectTipTest
