// The depot and the shop of the guild model.

#include <algorithm>

#include "features/guild/FamilyEvents.h"
#include "features/guild/family/FamilyModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "platform/storage/UserDefault.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"

namespace {

constexpr int DEPOT_ROW = 4;
constexpr int BAG_ROW = 5;
constexpr int BAG_LEAST_CELLS = 25;
constexpr size_t MOST_DESTROYED_AT_ONCE = 10;
constexpr const char* GOD_MARK = "【神】";

// Rounds up to a whole number of steps: 10 in steps of 4 gives 13 / 4 = 3, hence 12, while 8 stays
// 8 and 0 stays 0. The formula holds for a count of 0 or more.
int64_t roundUp(int64_t count, int64_t step) {
    return (count + step - 1) / step * step;
}

std::string guideKey() {
    return std::to_string(dataGlobal().myId) + "depotGuideKey";
}

GoodsPtr findCell(const GoodsList& cells, int64_t itemId) {
    const auto found =
        std::find_if(cells.begin(), cells.end(), [&](const GoodsPtr& cell) { return cell->id() == itemId; });
    return found == cells.end() ? nullptr : *found;
}

// An empty cell has the id 0, so the search for 0 finds the first free one. For the same reason
// the methods below test an item id for 0 before they call `findCell`: otherwise it would hand
// them an empty cell as a match.
GoodsPtr firstEmpty(const GoodsList& cells) {
    return findCell(cells, 0);
}

std::string nameOf(const std::string& name, bool isSuit) {
    return isSuit ? GOD_MARK + name : name;
}

}  // namespace

void FamilyModel::emptyDepotCell(GoodsModel& cell) {
    cell.setRecord(makeRecord());
}

// The cells fill whole rows: 10 open grids give 12 cells, and a negative number counts as 0. Each
// cell is a model of its own, which later calls refill in place.
void FamilyModel::initFamilyDepotModel(int64_t openGrids) {
    depotGridNum_ = std::max<int64_t>(0, openGrids);
    depotCells_ = roundUp(depotGridNum_, DEPOT_ROW);
    depotGoods_.clear();
    for (int64_t i = 0; i < depotCells_; ++i) depotGoods_.push_back(GoodsModel::create());
}

// A filter that is switched off lets every item through; with both on, an item must fit the role's
// category and cost no more contribution than the member has.
bool FamilyModel::isMyJobAndCanDuiHuan(const GoodsModel& item) const {
    const auto& row = item.itemConfig();
    if (selectJob_ && row.category_limit() != myRole().category()) return false;
    return !selectDuihuan_ || myMemberContribution() >= row.family_cont();
}

void FamilyModel::setFamilyDepotGrid(const google::protobuf::RepeatedPtrField<moxproto::p_goods>& items) {
    // Counts all the depot's items, also those that the filters hide or that find no cell below.
    allNum_ = items.size();
    dispatchEvent<EventType::FAMILY_DEPOT_EQUIP_UPDATA>();
    for (const GoodsPtr& cell : depotGoods_)
        if (cell->id() != 0) emptyDepotCell(*cell);
    size_t next = 0;
    for (const auto& item : items) {
        if (next >= depotGoods_.size()) break;
        const GoodsPtr goods = GoodsModel::createWithPGoods(item);
        // `next` moves on only for an item that passes, so the shown goods lie in the first cells
        // without gaps.
        if (isMyJobAndCanDuiHuan(*goods)) depotGoods_[next++]->setRecord(goods->record());
    }
    dispatchEvent<EventType::FAMILY_DEPOT_DATA_UPDATA>();
}

void FamilyModel::AddFamilyDepotGood(const moxproto::p_goods& item) {
    ++allNum_;
    dispatchEvent<EventType::FAMILY_DEPOT_EQUIP_UPDATA>();
    const GoodsPtr goods = GoodsModel::createWithPGoods(item);
    // A hidden item is still counted above, and so is one that finds no empty cell.
    if (!isMyJobAndCanDuiHuan(*goods)) return;
    if (const GoodsPtr cell = firstEmpty(depotGoods_)) cell->setRecord(goods->record());
}

void FamilyModel::removeFamilyDepotGood(int64_t itemId, bool isSuit, int kind) {
    const GoodsPtr cell = itemId ? findCell(depotGoods_, itemId) : nullptr;
    if (!cell) return;
    // The row belongs to the cell's present item, so the tip is composed before the cell is
    // emptied at the end.
    const auto& row = cell->itemConfig();
    if (kind == 2) {
        ui::showTip(HtmlUtil::format("您销毁了物品【{}】", nameOf(row.name(), isSuit)));
    } else {
        const std::string name = nameOf(GameUtil::getNameWithRonglian(row.name(), cell->p_goods().ronglian), isSuit);
        ui::showTip(HtmlUtil::format("您消耗了{}点贡献度，兑换了{}", row.family_cont(), name));
    }
    --allNum_;
    dispatchEvent<EventType::FAMILY_DEPOT_EQUIP_UPDATA>();
    emptyDepotCell(*cell);
}

void FamilyModel::removeFamilyDepotAllGood(const google::protobuf::RepeatedField<int64_t>& ids) {
    for (int64_t id : ids)
        if (const GoodsPtr cell = id ? findCell(depotGoods_, id) : nullptr) emptyDepotCell(*cell);
    // Falls by the number of ids sent, since an id whose item the filters hide has no cell here
    // but was counted.
    allNum_ -= ids.size();
    ui::showTip(HtmlUtil::format("您已成功销毁{}件物品", ids.size()));
    dispatchEvent<EventType::FAMILY_DEPOT_EQUIP_UPDATA>();
    dispatchEvent<EventType::FAMILY_DEPOT_EQUIP_UPDATA_ALL>();
}

void FamilyModel::initFamilyDepotMyBag(GoodsList list) {
    const int64_t count = static_cast<int64_t>(list.size());
    // Up to 25 goods get 25 cells; beyond that whole rows of 5, so 27 goods get 30.
    const int64_t cells = count <= BAG_LEAST_CELLS ? BAG_LEAST_CELLS : roundUp(count, BAG_ROW);
    while (static_cast<int64_t>(list.size()) < cells) list.push_back(GoodsModel::create());
    depotMyGoods_ = std::move(list);
}

// Returns true only when the list had to grow by a row, the item and four empty cells; false means
// that an existing cell took it.
bool FamilyModel::addFamilyDepotMyBagGoods(const GoodsPtr& item) {
    if (const GoodsPtr cell = firstEmpty(depotMyGoods_)) {
        cell->setRecord(item->record());
        return false;
    }
    depotMyGoods_.push_back(GoodsModel::createWithPGoods(item->record()));
    for (int i = 1; i < BAG_ROW; ++i) depotMyGoods_.push_back(GoodsModel::create());
    return true;
}

void FamilyModel::removeFamilyDepotMyBagGoods(int64_t itemId) {
    if (const GoodsPtr cell = itemId ? findCell(depotMyGoods_, itemId) : nullptr) cell->setRecord(makeRecord());
}

// Toggles the item in the selection and returns whether it is selected afterwards. The removal
// comes before the limit, so that a full selection of 10 can still be reduced; an eleventh item is
// refused with a tip.
bool FamilyModel::setXiaoHuiData(int64_t itemId) {
    const auto found = std::find(xiaoHui_.begin(), xiaoHui_.end(), itemId);
    if (found != xiaoHui_.end()) {
        xiaoHui_.erase(found);
        return false;
    }
    if (xiaoHui_.size() >= MOST_DESTROYED_AT_ONCE) {
        ui::showTip("一次最多选择10个物品");
        return false;
    }
    xiaoHui_.push_back(itemId);
    return true;
}

bool FamilyModel::isHavenSelectDesAll(int64_t itemId) const {
    return std::find(xiaoHui_.begin(), xiaoHui_.end(), itemId) != xiaoHui_.end();
}

void FamilyModel::setGuideKey() {
    UserDefault::setInt(guideKey(), 1);
    depotGuideKey_ = 1;
}

// Reads the stored flag afresh and keeps it in the field; it is 0 until `setGuideKey` has stored 1
// under the key of this `myId`.
int64_t FamilyModel::getGuideKey() {
    depotGuideKey_ = UserDefault::getInt(guideKey(), 0);
    return depotGuideKey_;
}

// --- The shop

void FamilyModel::saveFamilyShopItem(const google::protobuf::RepeatedPtrField<FamilyShopGoodsRecord>& items) {
    shopGoods_.assign(items.begin(), items.end());
    // Emitted after the list is replaced, so that a listener reads the new goods.
    shopGoods.emit();
}

// The pointer leads into `shopGoods_` itself and must not be kept across a save or an update,
// which may move or erase the entries. An index out of range gives null.
const FamilyShopGoodsRecord* FamilyModel::getFamilyShopGoodsByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(shopGoods_.size()) ? &shopGoods_[index] : nullptr;
}

void FamilyModel::updateFamilyShopItem(int64_t itemId, int32_t count) {
    const auto found =
        std::find_if(shopGoods_.begin(), shopGoods_.end(), [&](const auto& entry) { return entry.id() == itemId; });
    if (found == shopGoods_.end()) return;
    if (count <= 0) {
        // Erasing moves the later entries down by one, so an index taken earlier may then name
        // another item.
        shopGoods_.erase(found);
    } else {
        found->set_num(count);
    }
    shopGoods.emit();
}
