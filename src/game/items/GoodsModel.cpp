/*
 * Joins a goods record with the item table's row for its type and answers questions about the item
 * from the two. The create functions end in the constructor, which loads the row at once.
 * setRecord swaps the record, reloads the row and the kind if the type differs, and only then
 * emits recordChanged, so listeners find all three in step. The later queries test the kind
 * against ranges or look the item up in a table.
 */
#include "game/items/GoodsModel.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "config/derived/Collections.h"
#include "config/derived/ServerOpening.h"
#include "game/items/SuitModel.h"
#include "game/util/Names.h"
#include "platform/Files.h"
#include "runtime/state/DataGlobal.h"
#include "tables/cfg_slot_stone.h"
#include "tables/equipRecycle.h"
#include "tables/sheng_equip.h"
#include "tables/suitVO.h"

namespace {

// The leading `#` is what addLooseIcon goes by to leave this picture out.
constexpr char UNKNOWN_ICON[] = "#common/1.png";

// Each pair is a first and a last kind; equal ends, as in {283, 283}, stand for a single kind.
constexpr std::pair<int64_t, int64_t> EQUIPMENT_KINDS[] = {
    {100, 141}, {147, 199},   {283, 283},   {501, 507},   {601, 604},   {720, 721},   {801, 806},   {907, 911},
    {921, 940}, {1001, 1010}, {1101, 1112}, {1201, 1210}, {1301, 1304}, {1401, 1410}, {1601, 1610}, {1701, 1704},
};

/// The tenth star belongs to the level that it completes.
LevelStar decodeProgress(int progress) {
    // A progress of 25 is level 2 with 5 stars; 20 becomes level 1 with 10 stars, and 0 stays
    // level 0 without stars.
    const LevelStar plain{progress / 10, progress % 10};
    return plain.star == 0 && plain.level > 0 ? LevelStar{plain.level - 1, 10} : plain;
}

}  // namespace

std::string ItemConstant::posName(int64_t position) {
    static constexpr const char* MAIN_SLOTS[] = {"武器", "护甲", "项链", "腰带", "鞋子",
                                                 "头盔", "戒指", "戒指", "手镯", "手镯"};
    constexpr int64_t LAST_MEDAL_POSITION = 120;
    // The check keeps the index below in range: MAIN_SLOTS is read by distance from
    // EQUIP_POS_WEAPON, so its names must stay in position order. Later positions up to 120 share
    // one name.
    if (position < EQUIP_POS_WEAPON || position > LAST_MEDAL_POSITION) return "";
    return position <= EQUIP_POS_BRACELET_RIGHT ? MAIN_SLOTS[position - EQUIP_POS_WEAPON] : "勋章";
}

GoodsModel::GoodsModel(RecordPtr record) : record_(std::move(record)) {
    forceUpdateItemConfig();
}

GoodsPtr GoodsModel::create(int64_t typeId, int64_t num) {
    return create(config::Item{typeId, num});
}

GoodsPtr GoodsModel::create(const config::Item& item) {
    return createWithPGoods(makeRecord({.typeid_ = item.typeid_, .num = item.num, .bind = item.bind}));
}

GoodsPtr GoodsModel::createWithPGoods(RecordPtr record) {
    return std::make_shared<GoodsModel>(std::move(record));
}

GoodsPtr GoodsModel::createWithPGoods(const moxproto::p_goods& message) {
    return createWithPGoods(makeRecord(message));
}

void GoodsModel::setRecord(RecordPtr record, bool force) {  // NOLINT(performance-unnecessary-value-param)
    // Pointers are compared, not contents: a new record with equal values still emits, while one
    // edited in place needs `force`.
    if (record == record_ && !force) return;
    const RecordPtr old = std::exchange(record_, record);
    if (typeId() != row_.typeid_()) forceUpdateItemConfig();
    // `record` and `old` are references held by this call, so both stay valid if a listener sets
    // yet another record meanwhile.
    recordChanged.emit(*record, *old, force);
}

void GoodsModel::forceUpdateItemConfig() {
    // Type 0 and a type without a row both end with a default row, so row_ can be read without a
    // check.
    row_ =
        typeId() == 0 ? gameconfig::itemVORow() : gameconfig::itemVO().find(typeId()).value_or(gameconfig::itemVORow());
    kind_ = row_.kind();
}

std::string GoodsModel::getImgPath() const {
    // An empty model gets an empty path without a lookup, which keeps empty cells out of the log.
    return typeId() == 0 ? "" : getImgPathByTypeid(typeId());
}

std::string GoodsModel::getImgPathByTypeid(int64_t typeId) {
    const auto row = gameconfig::itemVO().find(typeId);
    if (!row) {
        gprint("物品typeid= {}不存在", typeId);
        return UNKNOWN_ICON;
    }
    std::string path = "icon/goods/" + row->itemPicTempName() + ".png";
    if (Files::getInstance().exists(path)) return path;
    gprint("物品:{}，icon图片不存在", row->name());
    return UNKNOWN_ICON;
}

void GoodsModel::addLooseIcon(std::vector<std::string>& pictures, int64_t typeId) {
    if (typeId == 0) return;
    if (std::string icon = getImgPathByTypeid(typeId); !icon.starts_with('#') && !contains(pictures, icon))
        pictures.push_back(std::move(icon));
}

void GoodsModel::addLooseIcons(std::vector<std::string>& pictures, std::span<const config::Item> items) {
    for (const config::Item& item : items) addLooseIcon(pictures, item.typeid_);
}

std::string GoodsModel::getNamePrefixed() const {
    // The table's name comes first; the record's own name serves only when the type has no row.
    return GameUtil::getEquipName(hasConfig() ? row_.name() : record_->name, *record_);
}

bool GoodsModel::fitsMyClass() const {
    return isOneOf(row_.category_limit(), {0, dataGlobal().myCategory});
}

int GoodsModel::getHasXianQianPosByTypeid(int64_t gemTypeId) const {
    const auto* found = findIf(record_->baoshi_list, [&](const auto& gem) { return gem.typeid_ == gemTypeId; });
    // 0 means that no such gem is set; with several of the type, the position is that of the first
    // in the list.
    return found ? found->pos : 0;
}

bool GoodsModel::isEquipedInBaoShi() const {
    return record_->loadposition > 0 && gameconfig::cfg_slot_stone().contains(kind_);
}

LevelStar GoodsModel::getStrengthLevelStar() const {
    return decodeProgress(record_->reinforce_result);
}

LevelStar GoodsModel::getWuHunLevelStar() const {
    return decodeProgress(record_->wuhun_level);
}

bool GoodsModel::isEquipGoods() const {
    const auto holdsKind = [this](const auto& range) { return kindWithin(range.first, range.second); };
    // Kind 0 is turned away before the ranges and the isChildrenEquip test, so an empty model does
    // not count as equipment.
    return kind_ != 0 && (std::ranges::any_of(EQUIPMENT_KINDS, holdsKind) || isChildrenEquip());
}

bool GoodsModel::slotWithin(int64_t first, int64_t last) const {
    // An item without a kind is judged by the position that its record gives as worn.
    const int64_t slot = kind_ != 0 ? kind_ : record_->loadposition;
    return slot >= first && slot <= last;
}

bool GoodsModel::isShengOrShenEquip() const {
    return gameconfig::sheng_equip().contains(typeId());
}

bool GoodsModel::isInEquipRecycle() const {
    return gameconfig::equipRecycle().contains(typeId());
}

bool GoodsModel::isInForeverRecycle() const {
    return gameconfig::open_recycle_forever2().contains(typeId());
}

bool GoodsModel::isInSingleRecycle() const {
    return gameconfig::open_recycle_single2().contains(typeId());
}

bool GoodsModel::isInFashionsEquip() const {
    return gameconfig::fashions_activate3().contains(typeId());
}

bool GoodsModel::isInSuit() const {
    // Looked up by the row's suit id, where the table checks above go by type id.
    return gameconfig::suitVO().contains(row_.suitId());
}

bool GoodsModel::isShowEquipBuffSuitAttr() const {
    // The kind and the equipment level together select the buff, so the answer can differ between
    // levels of one kind.
    return SuitModel::getSuitBuffConfig(kind_, SuitModel::getEquipLevel(typeId())).has_value();
}
