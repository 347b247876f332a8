/*
 * Keeps the same goods in three views, by id, by type and by cell, with a running total for each
 * type. addGoods hands a known id to updateGoods; both write the record to the stack's own model
 * and to the separate model of its cell. Totals are not summed on demand: a held model's
 * recordChanged runs trackCount, which runs adjustCount, and a change in extension items also
 * moves the last extendable position. Cells must be laid out by setBagGrid or bagGridChanged
 * before goods are added, because a record without a cell is skipped.
 */
#include "game/items/BagModel.h"

#include "base/Capped.h"
#include "base/Containers.h"
#include "base/Log.h"
#include "game/items/ItemEvents.h"
#include "game/items/ItemHooks.h"
#include "game/items/WornModel.h"
#include "runtime/Hook.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "tables/packLattice.h"

namespace {

RecordPtr emptyRecordAt(int position) {
    return makeRecord({.position = position});
}

/// Below this many, a map of models is not pruned.
constexpr size_t FEW_MODELS = 64;

/// Whether nobody but the bag holds the model or listens to it.
bool unfollowed(const GoodsPtr& model) {
    // The count of 1 is the map's own reference. The model has to come in by reference, since a
    // copy would raise the count and nothing would be pruned.
    return model.use_count() == 1 && model->recordChanged.empty();
}

/// Before a model is added: once the map has doubled since it was last pruned, drops the models that nobody follows
/// and that `mayGo` lets go, so that each look over it is paid for by as many additions as it holds.
template <class MayGo>
void pruneUnfollowed(std::map<int64_t, GoodsPtr>& models, size_t& sizeAfterLast, MayGo mayGo) {
    // A pass that leaves 50 models puts the next one at 100; a pass that leaves 10 puts it at 64.
    if (models.size() < std::max(FEW_MODELS, 2 * sizeAfterLast)) return;
    std::erase_if(models, [&](const auto& each) { return unfollowed(each.second) && mayGo(*each.second); });
    sizeAfterLast = models.size();
}

int shownCellsFor(int opened) {
    if (opened == 0) return 0;
    // One opened cell makes one page and shows 60 cells, 31 make two pages and show 90; at 300 the
    // cap leaves no locked page.
    const int pages = (opened + BagModel::DEF_OPEN_NUM - 1) / BagModel::DEF_OPEN_NUM;
    return std::min(pages + 1, BagModel::MAX_PAGE_NUM) * BagModel::DEF_OPEN_NUM;
}

}  // namespace

BagModel::BagModel() = default;
BagModel::~BagModel() = default;

void BagModel::addGoods(const RecordPtr& record, GoodsChange change) {
    // updateGoods also answers true for a known id whose record has no cell, so such a record
    // stops here and is not added a second time.
    if (updateGoods(record, change) || !hasCellFor(*record)) return;
    cellAt(record->position)->setRecord(record);

    // The type's placeholder turns into the stack, so whoever already follows it sees the goods
    // arrive. This copy keeps it alive when the map entry goes, and the next stack of the type
    // gets a model of its own.
    const GoodsPtr model = spareModel(record->typeid_);
    spareItemModels_.erase(record->typeid_);
    model->setRecord(record, true);
    goodsById_[record->id] = model;
    goodsByTypeid_[record->typeid_].push_back(model);
    // Connected after setRecord, so trackCount does not see the first record and the line below
    // counts it just once.
    model->recordChanged.connect(*this, [this](const auto& now, const auto& before, bool) { trackCount(now, before); });
    adjustCount(record->typeid_, record->num);

    useOrOffer(record, change, !change.rearrange);
    dispatchEvent<EventType::BAG_GOODS_ADD>(model);
    goodsAdded.emit();
}

bool BagModel::updateGoods(const RecordPtr& record, GoodsChange change) {
    const GoodsPtr model = getBagGoodsById(record->id);
    if (!model) return false;
    if (!hasCellFor(*record)) return true;

    // The old record is kept because the type list and the cell to leave are found through it once
    // the model has moved on.
    const RecordPtr old = model->record();
    if (old->typeid_ != record->typeid_) {
        std::erase(goodsByTypeid_[old->typeid_], model);
        goodsByTypeid_[record->typeid_].push_back(model);
    }
    // Forced, so listeners hear of it even when the same record object comes again. The signal
    // also runs trackCount, which brings the totals up to date.
    model->setRecord(record, true);
    // If A moves from 3 to 5 and B from 5 to 3, A's update empties cell 3 and takes cell 5. B's
    // update then finds A in cell 5, leaves it alone and fills cell 3.
    if (old->position != record->position) vacateCell(*old);
    cellAt(record->position)->setRecord(record, true);

    const bool spinning = callHook(ItemHooks::getInstance().isFortuneDishSpinning);
    useOrOffer(record, change, !bagViewOpened_ && !recycleViewOpened_ && !change.noGrowth && !spinning);
    goodsUpdated.emit();
    return true;
}

void BagModel::removeGoods(int64_t id) {
    const GoodsPtr model = getBagGoodsById(id);
    if (!model) return;
    const RecordPtr record = model->record();
    // Sent while the goods are still in every index, so a listener can still look them up by id.
    if (model->itemConfig().family_cont() > 0 && !record->bind)
        dispatchEvent<EventType::GOODS_FOR_FAMILY_REMOVE>(*record);

    // The indexes let go before the cell and the model announce that they are empty, so a listener
    // that asks the bag no longer finds the goods.
    goodsById_.erase(id);
    std::erase(goodsByTypeid_[record->typeid_], model);
    vacateCell(*record);
    if (!spareItemModels_.contains(record->typeid_)) pruneSpares();
    // The model is kept as the type's placeholder, so its followers see the next stack that
    // arrives. With several stacks, the one removed last takes the place.
    spareItemModels_[record->typeid_] = model;
    model->setRecord(emptyRecordAt(record->position));
    // Disconnected only after the model is emptied, because trackCount must still see that change
    // to take the stack's number off the total.
    model->recordChanged.disconnect(*this);
    goodsRemoved.emit();
}

void BagModel::removeInvalidGoodsByComp(const std::set<int64_t>& valid) {
    removeWhere([&](const GoodsModel& goods) {
        if (valid.contains(goods.id())) return false;
        gprint("移除无效物品 id = {}", goods.id());
        return true;
    });
}

void BagModel::resetBagGoodsFromIndex(int position) {
    removeWhere([position](const GoodsModel& goods) { return goods.p_goods().position >= position; });
}

void BagModel::removeWhere(const Filter& filter) {
    // getAllBagGoods returns a list of its own, so removeGoods may erase from goodsById_ while the
    // loop runs.
    for (const auto& goods : getAllBagGoods(filter)) removeGoods(goods->id());
}

void BagModel::refreshEquips() {
    for (const auto& cell : getEquipInBag()) cell->notifyChanged();
}

GoodsModel* BagModel::cellAt(int position) const {
    const auto* cell = nth(cells_, position);
    return cell ? cell->get() : nullptr;
}

bool BagModel::hasCellFor(const GoodsRecord& record) const {
    if (cellAt(record.position)) return true;
    logWarning("goods {} lie at position {}, outside the bag", record.id, record.position);
    return false;
}

// Other goods may have been moved into the cell already.
void BagModel::vacateCell(const GoodsRecord& record) {
    GoodsModel* cell = cellAt(record.position);
    if (cell && cell->id() == record.id) cell->setRecord(emptyRecordAt(record.position));
}

GoodsPtr& BagModel::spareModel(int64_t typeId) {
    // Pruning comes before the entry is made. A new placeholder that nobody holds yet would be
    // dropped in the same pass, and the returned reference would dangle.
    if (!spareItemModels_.contains(typeId)) pruneSpares();
    GoodsPtr& spare = spareItemModels_[typeId];
    if (!spare) spare = GoodsModel::create(typeId);
    return spare;
}

// A placeholder that nobody holds becomes nobody's stack; one made again when next asked for is the same.
void BagModel::pruneSpares() {
    pruneUnfollowed(spareItemModels_, spareModelsPruned_, [](const GoodsModel&) { return true; });
}

void BagModel::trackCount(const GoodsRecord& now, const GoodsRecord& before) {
    // A stack that shrinks from 20 to 15 adjusts its type by -5. When the type differs, as when a
    // model is emptied, the old type loses the whole old number and the new one gains the whole
    // new number.
    if (now.typeid_ == before.typeid_) return adjustCount(now.typeid_, now.num - before.num);
    adjustCount(before.typeid_, -before.num);
    adjustCount(now.typeid_, now.num);
}

void BagModel::adjustCount(int64_t typeId, int64_t difference) {
    if (typeId == 0 || difference == 0) return;
    const GoodsPtr total = getKindOfGoodsModelByTypeid(typeId);
    // The number is changed inside the total's record and not through setRecord, so the
    // notification has to be sent by hand.
    total->p_goods().num += difference;
    total->notifyChanged();
    // Must follow the new total, which setLastExtendPos reads back.
    if (typeId == ItemId::BAG_EXTENSION) setLastExtendPos();
}

bool BagModel::isAutoUse(const GoodsModel& goods) {
    const int64_t cardLevel = goods.itemConfig().autouse_month_lv();
    // A card level of 0 is ruled out first, since a month_vip_lv of 0 would already reach it.
    return goods.itemConfig().isAutoUse() ||
           (cardLevel > 0 && dataGlobal().month_vip_lv >= cardLevel && goods.fitsMyClass());
}

void BagModel::useOrOffer(const RecordPtr& record, GoodsChange change, bool mayOffer) {
    // A separate model is handed out, which keeps this record when the bag's own model takes the
    // next one.
    const GoodsPtr goods = GoodsModel::createWithPGoods(record);
    if (isAutoUse(*goods)) {
        // While the dish spins, an item of this sort is neither used nor offered.
        if (!callHook(ItemHooks::getInstance().isFortuneDishSpinning)) autoUseDue.emit(goods);
    } else if (mayOffer) {
        offerDue.emit(record, change);
    }
}

void BagModel::setBagGrid(int opened) {
    setOpenedCells(opened);
    gridChanged.emit();
}

void BagModel::bagGridChanged(int opened) {
    const int before = bagOpenNum_;
    setOpenedCells(opened);
    // Going from 30 to 36 opened cells, the models of 31 to 36 already exist as locked cells and
    // get no new record, so they have to be told.
    for (int position = before + 1; position <= bagOpenNum_; ++position) cellAt(position)->notifyChanged();
    gridChanged.emit();
}

void BagModel::setOpenedCells(int opened) {
    bagOpenNum_ = capped(opened, {.most = BAG_MAX_GRID_NUM});
    // Cells are only appended, so a cell's model keeps its position even when a smaller number
    // comes in.
    while (getBagGridNum() < shownCellsFor(bagOpenNum_))
        cells_.push_back(GoodsModel::createWithPGoods(emptyRecordAt(getBagGridNum() + 1)));
    setLastExtendPos();
}

void BagModel::setLastExtendPos() {
    const int reach = bagOpenNum_ + getMaxGridNumByExtendNum(getAllGoodsBy410(ItemId::BAG_EXTENSION));
    // With 60 cells opened and items for 4 more the reach is 64; the signal is sent only when that
    // number differs from the last.
    if (std::exchange(lastPositionByExtend_, reach) != reach) extendReachChanged.emit();
}

std::optional<OpenGridCost> BagModel::priceOfCell(int position) const {
    constexpr int CELLS_PER_ROW = 6;
    if (position > BAG_MAX_GRID_NUM) return std::nullopt;
    // Prices are kept by row of six cells, rounding up: positions 31 to 36 read row 6, and 37
    // reads row 7.
    const auto row = gameconfig::packLattice().find((position + CELLS_PER_ROW - 1) / CELLS_PER_ROW);
    if (!row) return std::nullopt;
    return OpenGridCost{row->need_gold(), row->needItem()};
}

void BagModel::setJingYanZhuTime(int64_t claimsLeft) {
    jingyanzhu_usetime_ = claimsLeft;
    beadClaimsChanged.emit();
}

int64_t BagModel::getAllGoodsBy410(int64_t typeId) const {
    const auto* total = findIn(countModels_, typeId);
    return total ? (*total)->num() : 0;
}

GoodsPtr BagModel::getKindOfGoodsModelByTypeid(int64_t typeId) {
    // As with the placeholders, pruning precedes the insertion, or a new total that still counts
    // nothing could be dropped at once. Totals above zero stay even when nobody follows them.
    if (!countModels_.contains(typeId))
        pruneUnfollowed(countModels_, countModelsPruned_, [](const GoodsModel& total) { return total.num() == 0; });
    GoodsPtr& total = countModels_[typeId];
    if (!total) total = GoodsModel::create(typeId);
    return total;
}

GoodsList BagModel::getBagGoodsByTypeid(int64_t typeId) {
    const auto* stacks = findIn(goodsByTypeid_, typeId);
    // The list of a type stays in the map after its last stack has left, so the answer is then an
    // empty list and not a placeholder.
    return stacks ? *stacks : GoodsList{spareModel(typeId)};
}

GoodsPtr BagModel::findFirst(int64_t typeId) const {
    const auto* stacks = findIn(goodsByTypeid_, typeId);
    return stacks && !stacks->empty() ? stacks->front() : nullptr;
}

/// An item that does not count its uses has one.
int64_t BagModel::getGoodsRemainTimesByTypeid(int64_t typeId) const {
    int64_t uses = 0;
    // A stack of 5 without an endurance value adds 5 and one with 3 uses left adds 3, which makes
    // 8.
    for (const auto& stack : valueOr(goodsByTypeid_, typeId))
        uses += stack->p_goods().current_endurance.value_or(stack->num());
    return uses;
}

RecordPtr BagModel::getPgoodsByTypeid(int64_t typeId) const {
    const auto cells = getAllGodds([typeId](const GoodsModel& goods) { return goods.typeId() == typeId; });
    return cells.empty() ? makeRecord() : cells.front()->record();
}

GoodsPtr BagModel::getBagGoodsById(int64_t id) const {
    return valueOr(goodsById_, id);
}

GoodsPtr BagModel::getGoodsFromBagAndRoleById(int64_t id) const {
    const GoodsPtr held = getBagGoodsById(id);
    return held ? held : WornModel::getInstance().getEquipsById(id);
}

GoodsList BagModel::getAllBagGoods(const Filter& filter) const {
    GoodsList found;
    for (const auto& [id, goods] : goodsById_) {
        if (!filter || filter(*goods)) found.push_back(goods);
    }
    return found;
}

int BagModel::getAllBagGoodsNum(const Filter& filter) const {
    return static_cast<int>(filter ? getAllBagGoods(filter).size() : goodsById_.size());
}

GoodsList BagModel::getBagGoodsByKind(const std::vector<int64_t>& kinds) const {
    return getAllBagGoods([&](const GoodsModel& goods) { return contains(kinds, goods.kind()); });
}

GoodsList BagModel::getAllEquipGoods(const std::set<int64_t>& exceptKinds, const Filter& filter) const {
    return getAllBagGoods([&](const GoodsModel& goods) {
        return goods.isEquipGoods() && !exceptKinds.contains(goods.kind()) && (!filter || filter(goods));
    });
}

GoodsList BagModel::getAllEquipGoodsByEndurance(const std::set<int64_t>& exceptKinds) const {
    return getAllEquipGoods(exceptKinds, [](const GoodsModel& goods) {
        // A missing endurance value counts as 0, so such a piece is listed when its table
        // durability is above 0.
        return goods.p_goods().current_endurance.value_or(0) < goods.itemConfig().naijiudu();
    });
}

GoodsList BagModel::getAllEquipGoodsByZhuling(const std::set<int64_t>& exceptKinds) const {
    return getAllEquipGoods(exceptKinds,
                            [](const GoodsModel& goods) { return goods.itemConfig().maxZhuLingLevel() > 0; });
}

GoodsList BagModel::getEquip(int64_t category) const {
    return getAllEquipGoods({}, [category](const GoodsModel& goods) {
        return category == 0 || isOneOf(goods.itemConfig().category_limit(), {0, category});
    });
}

GoodsList BagModel::getGoodsByClassify(Classify type) const {
    return getAllBagGoods([type](const GoodsModel& goods) { return goods.itemConfig().type() == type; });
}

GoodsList BagModel::getAllGodds(const Filter& filter) const {
    GoodsList found;
    // These are the cells' models, which show other goods once the cell changes hands. To follow
    // one stack, take its held model from getBagGoodsById.
    std::ranges::copy_if(cells_, std::back_inserter(found),
                         [&](const GoodsPtr& cell) { return cell->id() != 0 && (!filter || filter(*cell)); });
    return found;
}

GoodsList BagModel::getGemstoneListInBag(size_t atLeast) const {
    GoodsList gems = getAllGodds(&GoodsModel::isGemstone);
    while (gems.size() < atLeast) gems.push_back(GoodsModel::create());
    return gems;
}

std::optional<int> BagModel::getEmptyItemPosition() const {
    // Stops at the opened cells, so a free cell on the locked page is not offered. setOpenedCells
    // has made a model for each of these positions.
    for (int position = 1; position <= bagOpenNum_; ++position) {
        if (cellAt(position)->id() == 0) return position;
    }
    return std::nullopt;
}
