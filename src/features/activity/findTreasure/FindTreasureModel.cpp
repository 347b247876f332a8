/*
 * Keeps the hunt's replies as plain structs that views watch. A hunt info is split into own and
 * server-wide records before huntData is set, so the records already match it when the field
 * changes. A whole depot list is sorted by position as it comes in, while a merge keeps the order
 * it finds. Key counts are read from the bag at each call, not stored.
 */
#include "features/activity/findTreasure/FindTreasureModel.h"

#include <algorithm>

#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "proto/hunt.pb.h"
#include "tables/itemVO.h"
#include "tables/misc_config.h"

namespace {

HuntRecord recordOf(const moxproto::p_hunt_record& entry) {
    return {.role_id = entry.role_id(),
            .role_name = entry.role_name(),
            .item_id = entry.item_id(),
            .item_num = entry.item_num(),
            .item_lv = entry.item_lv()};
}

TodayRewardBox boxOf(const moxproto::p_hunt_today_reward& entry) {
    TodayRewardBox box{.times = entry.times(), .state = entry.state()};
    // A box without items keeps the default item, and any nonzero val2 marks the item as bound.
    if (!entry.items().empty()) {
        const auto& first = entry.items(0);
        box.item = {.typeid_ = first.key(), .num = first.val(), .bind = first.val2() != 0};
    }
    return box;
}

// An item that the table does not know counts as not server-wide.
bool isServerWide(int64_t typeId) {
    const auto row = gameconfig::itemVO().find(typeId);
    return row && row->color() >= FindTreasureModel::SERVER_RECORD_COLOR;
}

int64_t heldKeys(int64_t typeId) {
    return BagModel::getInstance().getKindOfGoodsModelByTypeid(typeId)->num();
}

}  // namespace

HuntInfo HuntInfo::from(const moxproto::m_hunt_info_toc& reply) {
    HuntInfo info{.today_times = reply.today_times(),
                  .free_times = reply.free_times(),
                  .center_item = reply.center_item(),
                  .side_items = {reply.side_items().begin(), reply.side_items().end()},
                  .advert_tips = reply.advert_tips(),
                  .activity_id = reply.activity_id()};
    for (const auto& entry : reply.history()) info.history.push_back(recordOf(entry));
    for (const auto& entry : reply.today_reward_list()) info.today_reward_list.push_back(boxOf(entry));
    return info;
}

void FindTreasureModel::setHuntData(HuntInfo info) {
    m_tPersionRecord.clear();
    m_tAllServerRecord.clear();
    const int64_t me = myRole().role_id();
    for (const HuntRecord& record : info.history) {
        // The two tests are independent: an own fine draw lands in both lists, a plain one of
        // another role in neither.
        if (record.role_id == me) m_tPersionRecord.push_back(record);
        if (isServerWide(record.item_id)) m_tAllServerRecord.push_back(record);
    }
    received_ = true;
    huntData.set(std::move(info));
}

const std::vector<HuntRecord>& FindTreasureModel::getRecordByStyle(int style) const {
    // The result is a reference, so the empty list has to outlive the call.
    static const std::vector<HuntRecord> none;
    if (style == PERSION) return m_tPersionRecord;
    if (style == ALLSERVER) return m_tAllServerRecord;
    return none;
}

void FindTreasureModel::changeRechord(const std::vector<config::Item>& gains) {
    for (const config::Item& gain : gains) {
        // Each gain goes to the front, so gains A and B leave B, A, then the older ones. The next
        // setHuntData clears these notes and rebuilds the list from the server's history.
        m_tPersionRecord.insert(m_tPersionRecord.begin(), {.role_id = myRole().role_id(),
                                                           .role_name = myRole().role_name(),
                                                           .item_id = gain.typeid_,
                                                           .item_num = gain.num,
                                                           .item_lv = 1});
    }
}

namespace {
void sortByPosition(std::vector<RecordPtr>& goods) {
    std::ranges::stable_sort(goods, {}, [](const RecordPtr& record) { return record->position; });
}
}  // namespace

void FindTreasureModel::setHuntDepotBagData(HuntDepot depot) {
    sortByPosition(depot.goods_lst);
    depotGoodsData.set(std::move(depot));
}

void FindTreasureModel::sortDepotBagDataByPosition() {
    depotGoodsData.edit([](HuntDepot& depot) { sortByPosition(depot.goods_lst); });
}

void FindTreasureModel::updateHuntDepotGoodsList(const std::vector<RecordPtr>& goods, bool merge) {
    depotGoodsData.edit([&](HuntDepot& depot) {
        if (!merge) {
            // Only the goods are replaced; depot_num stays as it was.
            depot.goods_lst = goods;
            sortByPosition(depot.goods_lst);
            return;
        }
        for (const RecordPtr& changed : goods) {
            const auto held = std::ranges::find(depot.goods_lst, changed->id, [](const RecordPtr& r) { return r->id; });
            // A merge never adds goods: an id that the depot does not hold is skipped.
            if (held == depot.goods_lst.end()) continue;
            if (changed->num == 0) {
                depot.goods_lst.erase(held);
            } else {
                // The new count goes into a copy that takes the old record's place, so a holder of
                // the old pointer keeps the old count. All other fields come from the held record,
                // not from the changed one.
                auto updated = std::make_shared<GoodsRecord>(**held);
                updated->num = changed->num;
                *held = std::move(updated);
            }
        }
    });
}

int64_t FindTreasureModel::getFreeTimes() const {
    return heldKeys(ITEM1) + huntData->free_times + heldKeys(ITEM2);
}

int64_t FindTreasureModel::isNotice() const {
    const auto gate = gameconfig::misc_config().find("find_treasure_svip_lv");
    // With the setting at 3, level 2 gives 0 and level 3 gives the full count; without the setting
    // there is no gate.
    if (gate && gate->value().asInt() > myRole().super_vip_level()) return 0;
    return getFreeTimes();
}

// Each box owns an equal share of the bar, whatever its count. For boxes at 10 (claimed), 30 and
// 60 with 20 draws, last is 1, part is (20 - 10) / (30 - 10) = 0.5, and the result is 1.5 * 100 /
// 3 = 50.
double todayRewardProgress(const std::vector<TodayRewardBox>& boxes, int64_t todayTimes) {
    const int n = static_cast<int>(boxes.size());
    if (n == 0) return 0;
    int last = 0;
    for (int i = 1; i <= n; ++i) {
        if (boxes[i - 1].state != CLAIM_UNMET) last = i;
    }
    // This has to return before boxes[last] is read, which would lie past the end.
    if (last == n) return 100;
    const double prev = last == 0 ? 0 : static_cast<double>(boxes[last - 1].times);
    const double next = static_cast<double>(boxes[last].times);
    // Two boxes of equal count give 0 instead of a division by zero, and the clamp keeps the bar
    // within its share when the count and the states disagree.
    const double part =
        next > prev ? std::clamp((static_cast<double>(todayTimes) - prev) / (next - prev), 0.0, 1.0) : 0;
    return (last + part) * 100 / n;
}

int todayRewardFocus(const std::vector<TodayRewardBox>& boxes) {
    // The order of the states is their priority: an unmet box is looked for only when none is
    // claimable.
    for (int state : {CLAIM_CLAIMABLE, CLAIM_UNMET}) {
        const auto box = std::ranges::find(boxes, state, &TodayRewardBox::state);
        if (box != boxes.end()) return static_cast<int>(box - boxes.begin()) + 1;
    }
    return 0;
}
