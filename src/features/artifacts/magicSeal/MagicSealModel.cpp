/*
 * Indexes the seal tables once, in the constructor, and answers lookups from those maps. A kind
 * and grade lead to a type id, and the type id to its table row; an unknown key gives nullopt or
 * an empty map. The seals held are not stored here but filtered from the bag and worn models at
 * each call.
 */
#include "features/artifacts/magicSeal/MagicSealModel.h"

#include "base/Containers.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"

namespace {

constexpr GameUtil::OpenSysConditions FALLBACK{.zhuansheng = 12, .days = 18, .level = 1};

// A type without a row in moyinVO is no seal and fails first, so `keep` sees seals only; an empty
// `keep` lets each of them pass.
bool passes(const GoodsModel& goods, const std::function<bool(const gameconfig::moyinVORow&)>& keep) {
    const auto row = MagicSealModel::getCurrInfoById(goods.typeId());
    return row && (!keep || keep(*row));
}

}  // namespace

MagicSealModel::MagicSealModel() {
    for (const auto row : gameconfig::moyinVO()) byKindAndGrade_[row.kind()][row.grade()] = row.type_id();
    // Counts the grades of the lowest kind and takes that for all kinds; with an empty table the
    // maximum stays 0.
    if (!byKindAndGrade_.empty()) max_upgrade_level_ = static_cast<int64_t>(byKindAndGrade_.begin()->second.size());
    for (const auto row : gameconfig::moyin_attr()) {
        auto& values = random_attr_list_[row.type_id()];
        for (const config::Tuple& entry : row.random_attr()) {
            // Shorter entries are skipped, and a repeated attribute id keeps its last value.
            if (entry.size() >= 2) values[entry[0]] = entry[1];
        }
    }
}

GameUtil::OpenSysConditions MagicSealModel::getOpenSysConditions() {
    return GameUtil::getOpenSysConditions(MAGIC_SEAL_SYSTEM_ID, FALLBACK);
}

std::optional<gameconfig::moyinVORow> MagicSealModel::getCurrInfoById(int64_t typeId) {
    return gameconfig::moyinVO().find(typeId);
}

std::optional<gameconfig::moyinVORow> MagicSealModel::getUpgradeInfo(int64_t kind, int64_t grade) const {
    const auto* grades = findIn(byKindAndGrade_, kind);
    const int64_t* typeId = grades ? findIn(*grades, grade) : nullptr;
    return typeId ? gameconfig::moyinVO().find(*typeId) : std::nullopt;
}

std::optional<gameconfig::moyin_attrRow> MagicSealModel::getAttrInfo(int64_t kind, int64_t grade) const {
    const auto row = getUpgradeInfo(kind, grade);
    return row ? gameconfig::moyin_attr().find(row->type_id()) : std::nullopt;
}

std::map<int64_t, int64_t> MagicSealModel::getRandomAttrValue(int64_t typeId) const {
    return valueOr(random_attr_list_, typeId);
}

GoodsList MagicSealModel::bagSeals(const std::function<bool(const gameconfig::moyinVORow&)>& keep) {
    return BagModel::getInstance().getAllBagGoods([&keep](const GoodsModel& goods) { return passes(goods, keep); });
}

GoodsList MagicSealModel::wornSeals(const std::function<bool(const gameconfig::moyinVORow&)>& keep) {
    GoodsList worn;
    for (const int64_t position : magicSealposition) {
        GoodsPtr goods = WornModel::getInstance().getEquipsByLoadPosition(position);
        // A piece with id 0 counts as an empty position.
        if (goods && goods->id() != 0 && passes(*goods, keep)) worn.push_back(std::move(goods));
    }
    return worn;
}
