#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"

namespace {

using GoodsWidgets = BagFixture;
using testing::Contains;
using testing::Not;

template <class T>
T& show(std::unique_ptr<T> widget) {
    return ui::addChild(LayerManager::topLayer(), std::move(widget), {200, 200});
}

Texts picturesOf(Node& root) {
    Texts pictures;
    root.forEachNode([&](Node& node) {
        if (const auto* sprite = dynamic_cast<Sprite*>(&node); sprite && sprite->isShown())
            pictures.push_back(sprite->getPicture());
    });
    return pictures;
}

TEST_F(GoodsWidgets, AnIconFollowsItsCount) {
    const GoodsPtr model = GoodsModel::create(ItemId::MEDICINE, 1);
    auto& icon = show(ui::newGoodsIcon(model));
    const std::pair<int64_t, Texts> cases[] = {{999'999, {"999999"}}, {1'234'567, {"123万"}}, {1, {}}};
    for (const auto& [count, expected] : cases) {
        model->setRecord(makeRecord({.typeid_ = ItemId::MEDICINE, .num = count}));
        EXPECT_EQ(texts(icon), expected);
    }
    EXPECT_EQ(GoodsItem::formatNum(10050), "1.005万");
    EXPECT_EQ(GoodsItem::formatNum(20000), "2万");
}

TEST_F(GoodsWidgets, FrameAndGlowFollowTheGrade) {
    config::substitute(gameconfig::itemVO, "typeid,kind,color\n1,101,1\n9,101,9\n10,101,10\n19,101,19\n");
    auto& icon = show(Node::make<GoodsItem>());
    const std::tuple<int, std::string, std::string> cases[] = {
        {9, "9", "itemsColor"}, {10, "1", "itemsColor"}, {19, "10", "itemsColor2"}};
    for (const auto& [grade, frame, glow] : cases) {
        icon.setItem({grade, 1});
        EXPECT_THAT(picturesOf(icon), Contains("#common/itemBg" + frame + ".png"));
        EXPECT_TRUE(icon.findByName(glow));
    }
    for (const GoodsRecord& dull : {GoodsRecord{.typeid_ = 1}, GoodsRecord{.typeid_ = 9, .current_endurance = 0}}) {
        icon.getModel()->setRecord(makeRecord(dull));
        EXPECT_FALSE(icon.findByName("itemsColor"));
    }
}

TEST_F(GoodsWidgets, MarksComeAndGo) {
    constexpr int64_t FASHION = 5010001, OTHER_CLASS_WEAPON = 1012005;
    auto& icon = show(Node::make<GoodsItem>());
    icon.getModel()->setRecord(makeRecord({.id = 1, .typeid_ = FASHION, .end_time = gameGlobal().serverTime + 9}));
    EXPECT_EQ(texts(icon), Texts{"限时"});
    icon.getModel()->setRecord(makeRecord({.id = 1, .typeid_ = FASHION, .end_time = gameGlobal().serverTime}));
    EXPECT_EQ(texts(icon), Texts{"过期"});

    icon.getModel()->setRecord(makeRecord({.typeid_ = OTHER_CLASS_WEAPON, .bind = true, .ronglian = 2}));
    EXPECT_THAT(picturesOf(icon),
                testing::IsSupersetOf({"#common/lock.png", "#common/fsflag.png", "#common/smelt_tag_2.png"}));
    icon.getModel()->setRecord(makeRecord());
    EXPECT_THAT(picturesOf(icon), Not(Contains("#common/lock.png")));
}

TEST_F(GoodsWidgets, ACostRowFollowsTheBag) {
    auto& row = show(ui::newCostRow({ItemId::MEDICINE, 5}));
    EXPECT_TRUE(shows("0/5"));
    hold(1, ItemId::MEDICINE, 5);
    EXPECT_TRUE(row.isMet());

    row.show({ItemId::HORN, 2});
    hold(1, ItemId::MEDICINE, 9);
    EXPECT_TRUE(shows("0/2"));
    EXPECT_FALSE(row.isMet());
}

TEST_F(GoodsWidgets, AClaimListPutsWhatCanBeClaimedFirst) {
    int64_t claimed = 0;
    auto& list = show(ClaimList::create({.onClaim = [&](int64_t id) { claimed = id; }}));
    list.setContentSize(912, 400);
    const ClaimCodes stateOf{.claimable = 5, .claimed = 6};
    list.show(
        {{1, "甲", {}, stateOf(6)}, {2, "乙", {}, stateOf(0)}, {3, "丙", {{987, 1}, {ItemId::HORN, 4}}, stateOf(5)}});
    EXPECT_THAT(list.items(), testing::ElementsAre(testing::Field(&ClaimRow::id, 3), testing::Field(&ClaimRow::id, 2),
                                                   testing::Field(&ClaimRow::id, 1)));
    EXPECT_EQ(list.getCellByIndex(1)->get<RewardStrip>("rewards").icons().size(), 1u);
    tap("领取");
    EXPECT_EQ(claimed, 3);
}

}  // namespace
