/*
 * Shows the tip of one item after another, in states that bring out different parts of it. tipOf
 * turns a record into a sample; scrolledBy and differing take a finished sample and return it with
 * one more field set, so they can be wrapped around it. The table is built before a client exists,
 * so records become goods inside callbacks, when the server's time is known.
 */
#include "gallery/Samples.h"
#include "game/items/ItemHooks.h"
#include "game/items/WardrobeModel.h"
#include "game/items/WornModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "ui/lists/ScrollView.h"

namespace gallery {
namespace {

/// The tip of goods in the bag; `start_time` and `end_time` count from now.
Sample tipOf(const std::string& variant, GoodsRecord record, std::function<void(LocalWorld&)> prepare = {}) {
    record.id = 9001;
    record.bagid = BAG_ID_MAIN;
    // A record that gives no count has 0 and becomes one item; the potion's 20 stay.
    record.num = std::max<int64_t>(record.num, 1);
    // Makes new goods at each call, so the times count from the opening at hand: a start time of
    // 5400 lies an hour and a half ahead each time. A 0 means no time and is left alone. The
    // record is captured by value and stays as written.
    const auto goods = [record] {
        const RecordPtr shown = makeRecord(record);
        for (int64_t* time : {&shown->start_time, &shown->end_time}) {
            if (*time != 0) *time += gameGlobal().serverTime;
        }
        return GoodsModel::createWithPGoods(shown);
    };
    const auto open = [goods](LocalWorld&) { GoodsTip::showGoodsTip(goods()); };
    // The bag's cell that a tap opens it from.
    const auto cell = [goods] {
        ui::addChild(LayerManager::uiLayer(), Node::make<GoodsItem>(goods(), GoodsItemOptions{.clickEnable = true}),
                     {GoodsItem::SIZE, GoodsItem::SIZE});
    };
    return {.name = "GoodsTipView." + variant, .prepare = std::move(prepare), .open = open, .opener = cell};
}

Sample scrolledBy(float offset, Sample sample) {
    // Replaces whatever then the sample already had.
    sample.then = [offset](LocalWorld&) {
        // Each scroll view in the window layer moves to the same offset, whichever holds the tip.
        LayerManager::windowLayer().forEachNode([offset](Node& node) {
            if (auto* content = dynamic_cast<ScrollView*>(&node)) content->scrollTo(offset);
        });
    };
    return sample;
}

Sample differing(std::string why, Sample sample) {
    sample.differsOnReopening = std::move(why);
    return sample;
}

void wearEnhancedSet(LocalWorld&) {
    ItemHooks::getInstance().slotLevels = [](int64_t, bool) { return SlotLevels{12, 5}; };
    for (const GoodsPtr& worn : WornModel::getInstance().getAllLoadEquips()) {
        GoodsRecord& record = worn->p_goods();
        record.typeid_ += 7;
        record.tipin_level = 4;
        record.shenhua_level = 3;
        record.ronglian = 2;
        record.lucky_level = 3;
        record.baoshi_list = {{28610101, 1}, {28610102, 3}};
        // Comes after the new typeid_, so that the item's configuration is updated for the raised
        // number: 1011010, for example, becomes 1011017.
        worn->forceUpdateItemConfig();
    }
}

// Shared by three samples that differ in how far the tip is scrolled: not at all, by 380 and by
// 720. Defined above the table because objects of one source file are initialized in their order.
const GoodsRecord REFINED_SWORD{.typeid_ = 1011017,
                                .ronglian = 4,
                                .alchemist_prop_list = {{100, 4, 0}, {1, 15960, 12}, {4, 3325, 20}},
                                .alchemist_signature = "霜原剑客"};

const Samples goodsTipsSamples{
    tipOf("potion", {.typeid_ = ItemId::MEDICINE, .num = 20}),
    differing("the box it shows is usable an hour and a half after each opening: the open tip's wait has run out",
              tipOf("giftBox", {.typeid_ = 188001, .keep_days = 3, .start_time = 5400})),
    tipOf("bead", {.typeid_ = ItemId::EXP_BEAD, .bead_acc_exp = 5000}),
    tipOf("title", {.typeid_ = 22000001}),
    tipOf("gem", {.typeid_ = 28610101, .num = 3}),
    differing("its guide to wearing comes once the artifacts are known, which they are only after the first opening",
              tipOf("horcrux", {.typeid_ = 1440032, .reinforce_result = 1})),
    tipOf("plain", {.typeid_ = 1011006}),
    tipOf("enhanced", REFINED_SWORD, wearEnhancedSet),
    scrolledBy(380, tipOf("enhancedMiddle", REFINED_SWORD, wearEnhancedSet)),
    scrolledBy(720, tipOf("enhancedSuits", REFINED_SWORD, wearEnhancedSet)),
    scrolledBy(200, tipOf("clothesSuit", {.typeid_ = 5030001, .end_time = 200000})),
    tipOf("fashion", {.typeid_ = 5020059},
          [](LocalWorld&) { WardrobeModel::getInstance().setOneClothesState(5020059, 1); }),
    tipOf("flame", {.typeid_ = 1880001, .fuling_level = 2, .fengling = {2}}),
    tipOf("buffSuit", {.typeid_ = 17010001}),
    tipOf("dragon", {.typeid_ = 10010001}),
    scrolledBy(100, tipOf("zodiac", {.typeid_ = 11010003})),
    tipOf("seal", {.typeid_ = 8031001, .moyin_attr_list = {{100102, 447}, {100103, 250}}}),
    scrolledBy(150, tipOf("beastSoul", {.typeid_ = 20192101, .fursuit_stone_list = {{20041301, 1, 413}}})),
    tipOf("camp", {.typeid_ = 9310001}),
};

}  // namespace
}  // namespace gallery
