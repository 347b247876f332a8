/*
 * Lays out the goods controls that features share in two windows of the gallery's own, filled with
 * fixed goods and prices. markedGoods makes the goods for the row of icons, and each build places
 * its shapes at fixed points. The callbacks for claiming and composing are empty, so those buttons
 * change nothing.
 */
#include "gallery/Samples.h"
#include "game/widgets/goods/AttrLines.h"
#include "game/widgets/goods/ClaimList.h"
#include "game/widgets/goods/ComposeCard.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/windows/BasePanel.h"

namespace gallery {
namespace {

constexpr int64_t STONE = 22010001, GEM = 28600001;

GoodsList markedGoods() {
    GoodsList goods;
    // The loop takes each record by value because the elements of an initializer list are const
    // and can't be moved from; the copy can. An end time of 1 lies far behind the server's clock,
    // so that item has expired, and the last one's count has seven digits to fit into its cell.
    for (GoodsRecord record : std::initializer_list<GoodsRecord>{
             {.typeid_ = 1011017, .bind = true, .ronglian = 3, .fengling = {.level = 12}},
             {.typeid_ = 1012005},
             {.typeid_ = 1880001, .fuling_level = 7},
             {.typeid_ = 9010001, .children_fengling = {.level = 3}},
             {.typeid_ = 8010012},
             {.typeid_ = 9310001},
             {.typeid_ = 2990103},
             {.id = 1, .typeid_ = 5010001, .end_time = 1},
             {.typeid_ = ItemId::EXP_BEAD, .bead_acc_exp = 1'000'000},
             {.typeid_ = STONE, .num = 1'234'567}})
        goods.push_back(GoodsModel::createWithPGoods(makeRecord(std::move(record))));
    return goods;
}

/// The shapes that features share.
class GoodsShapesView : public BasePanel {
    void build() override {
        setTitleTxt("物品控件");
        const ItemList rewards{{STONE, 200, true}, {GEM, 3}, {1011017, 1}};
        auto& icons = ui::addChild(*this, ui::newRow(10), {34, 458});
        for (const GoodsPtr& goods : markedGoods()) icons.addItem(ui::newGoodsIcon(goods));
        ui::addChild(*this, ui::newRewardStrip(rewards, {.showNames = true}), {30, 340});
        ui::addChild(*this, ui::newColumn(8, ui::newCostRow({GEM, 50}), ui::newCostRow(MONEY_TYPE_BGOLD, 500)),
                     {370, 350});
        // The third line gives a single value, the other two a pair.
        ui::addChild(*this, ui::newAttrLines({{"attack", 120, 150}, {"defense", 80, 95}, {"amplify", 250}}),
                     {720, 350});

        auto& list = ui::addChild(*this, ClaimList::create({.onClaim = [](int64_t) {}, .guide = true}), {24, 24});
        list.setContentSize(912, 304);
        // Claimed, claimable at 120 of 100, and unmet twice, at 30 of 100 and at 120 of 200.
        list.show({{1, "角色达到50级", rewards, ClaimState::Claimed, "", 50},
                   {2, "角色达到100级", rewards, ClaimState::Claimable, "120/100", 100},
                   {3, "累计充值100元", rewards, ClaimState::Unmet, "30/100", 100, true},
                   {4, "角色达到200级", rewards, ClaimState::Unmet, "120/200", 200}});
    }
};

/// A compose tab's right side.
class ComposeCardView : public BasePanel {
public:
    ComposeCardView() : BasePanel({.style = 2, .size = {480, 520}}) {}

private:
    void build() override {
        setTitleTxt("合成");
        auto& card = ui::addChild(*this, ui::newComposeCard({.onCompose = [](int64_t) {}}), {20, 16});
        // The cost of 0 shows, beside the 5000, what the card does with a currency it needs
        // nothing of.
        card.show({.product = {GEM, 1},
                   .materials = {{22700101, 6}, {ItemId::MEDICINE, 2}},
                   .money = {{MONEY_TYPE_SILVER, 5000}, {MONEY_TYPE_GOLD, 0}}});
    }
};

const Samples goodsShapesSamples{
    // A showcase of the shapes, whose claim asks nothing of the server.
    {.name = "GoodsShapesView",
     .open = [](LocalWorld&) { PanelManager::pushView(Node::make<GoodsShapesView>()); },
     .tolerated = {"claim \"领取\" brings nothing"}},
    {.name = "ComposeCardView", .open = [](LocalWorld&) { PanelManager::pushView(Node::make<ComposeCardView>()); }},
};

}  // namespace
}  // namespace gallery
