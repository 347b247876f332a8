/*
 * Keeps the role's scores, exchange limits, claimed merit rewards, exchange log and holiday
 * offers, and works out from them and the config tables what can be exchanged. Setters store
 * first, and those that signal do so afterwards, so a view may read the model back from its
 * handler. Questions of readiness join the stored scores with worn equipment, the bag, and the
 * role's grade and level. Category lists and lowest conditions are computed when first needed and
 * then kept.
 */
#include "features/inventory/exchange/ExchangeShopModel.h"

#include <algorithm>

#include "base/Containers.h"
#include "base/Text.h"
#include "config/ActIconConstant.h"
#include "config/derived/Shops.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemConstant.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"

namespace {

/// The cost code of a row's third cost that takes an item from the bag.
constexpr int64_t COST_BAG_ITEM = 23;
/// The categories of the treasure hunt's score exchange.
const char* const EQUIP_CATEGORIES[] = {ExchangeList::CAILIAO};

/// The amount of a cost, a code and an amount; 0 when it has none.
int64_t amountOf(const std::vector<int64_t>& cost) {
    // nth counts from 1, so {3, 100} gives 100, while an empty cost or a lone code gives 0.
    const int64_t* amount = nth(cost, 2);
    return amount ? *amount : 0;
}

bool isNone(const std::vector<int64_t>& cost) {
    // A table cell holding a single 0 stands for no cost, so {0} is treated like an empty list.
    return cost.empty() || (cost.size() == 1 && cost.front() == 0);
}

bool reaches(int64_t grade, int64_t level) {
    return myRole().grade() >= grade && myRole().level() >= level;
}

}  // namespace

ExchangeRow ExchangeRow::of(const gameconfig::npcExchangeRow& row) {
    // A deduct1 of {3, 100} becomes costCode 3 and cost 100; an empty one or {0} gives 0 for both.
    const auto cost = row.deduct1();
    return {.exchangeId = row.exchangeId(),
            .name = row.name(),
            .moduleId = row.moduleId(),
            .reward = row.reward1(),
            .bind = row.bind(),
            .costCode = cost.empty() ? 0 : cost.front(),
            .cost = amountOf(cost)};
}

int64_t ExchangeShopModel::getScoreByType(int type) const {
    return valueOr(scores_, type);
}

// Empty until the score has been stored, which lets a caller tell an unknown score from a score of
// 0; getScoreByType gives a plain number either way.
std::optional<int64_t> ExchangeShopModel::getBossScore() const {
    const int64_t* score = findIn(scores_, ScoreType::BOSSSCORE);
    return score ? std::optional(*score) : std::nullopt;
}

void ExchangeShopModel::setScore(const RoleScore& score) {
    scores_[score.type] = score.score;
    announceScore(score.type);
}

void ExchangeShopModel::changeScore(const RoleScore& change) {
    // A difference needs a whole score to be added to, so a kind not yet stored stays absent and
    // only rank_reward is emitted. With 100 stored, a change of -30 leaves 70, and 70 is what is
    // announced.
    if (int64_t* score = findIn(scores_, change.type)) {
        *score += change.score;
        return announceScore(change.type);
    }
    rank_reward.emit();
}

void ExchangeShopModel::announceScore(int type) {
    // Reads with at, which throws for a missing kind, so callers must have stored the score first.
    const RoleScore score{type, scores_.at(type)};
    update_score.emit(score);
    dispatchEvent<EventType::EXCHARGE_SCORE_CHANGE>(score);
    if (type == ScoreType::RING_TYPE) MainUIModel::getInstance().sq_score_change.emit();
    if (type == ScoreType::ZHENYAO) guzhou_data_change.emit();
    rank_reward.emit();
}

std::optional<ExchangeShopModel::Row> ExchangeShopModel::getNpcExchangeItemByID(int64_t exchangeId) {
    return gameconfig::npcExchange().find(exchangeId);
}

const ExchangeShopModel::Rows* ExchangeShopModel::getItemListByType(const std::string& listKey) {
    return gameconfig::npcExchangeConfig().find(listKey);
}

// Returns null both for an unknown list and for one with no row to show. Neither result is cached,
// so a role that reaches the first row's level later gets its list from a later call.
const ExchangeShopModel::Rows* ExchangeShopModel::getCategoryData(const std::string& listKey) {
    if (const Rows* cached = findIn(categories_, listKey)) return cached;
    const Rows* rows = getItemListByType(listKey);
    if (!rows) return nullptr;
    Rows taken;
    const bool isMaterials = listKey == ExchangeList::CAILIAO;
    for (const Row& row : *rows) {
        // A row of the player's class waits for his tier and level; the materials are for everyone.
        const bool isOwnClass = row.category() == dataGlobal().myCategory;
        // A row of the player's own class that is out of reach is dropped even from the materials
        // list, because the second test applies only to the other rows.
        if (isOwnClass ? reaches(row.jingjie(), row.level()) : isMaterials && row.moduleId() == ExchangeList::CAILIAO)
            taken.push_back(row);
    }
    if (taken.empty()) return nullptr;
    const auto colour = [](const Row& row) {
        const auto item = getItemInfo(row.exchangeId());
        return item ? item->color() : 0;
    };
    // The highest colour comes first. Rows of equal colour keep the table's order, and a reward
    // without an item row counts as colour 0.
    std::ranges::stable_sort(taken, std::greater{}, colour);
    return &(categories_[listKey] = std::move(taken));
}

ExchangeCost ExchangeShopModel::getItemConsumeInfo(int64_t exchangeId, bool want1, bool want2, bool want3) {
    const auto row = getNpcExchangeItemByID(exchangeId);
    if (!row) return {};
    ExchangeCost cost;
    if (want1) cost.tDeduct1 = row->deduct1();
    if (want2) cost.tDeduct2 = row->deduct2();
    // A third cost of none is left empty here, while the first two are handed on as they stand,
    // even as {0}.
    if (want3 && !isNone(row->deduct3())) cost.tDeduct3 = row->deduct3();
    return cost;
}

std::optional<gameconfig::itemVORow> ExchangeShopModel::getItemInfo(int64_t exchangeId) {
    const auto row = getNpcExchangeItemByID(exchangeId);
    return row ? getItemInfoByItemId(row->reward1().typeid_) : std::nullopt;
}

std::optional<gameconfig::itemVORow> ExchangeShopModel::getItemInfoByItemId(int64_t typeId) {
    return gameconfig::itemVO().find(typeId);
}

EquipExchangeTest ExchangeShopModel::isEquipCanExchange(int64_t exchangeId) const {
    const auto row = getNpcExchangeItemByID(exchangeId);
    if (!row) return {};
    const ExchangeCost cost = getItemConsumeInfo(exchangeId, true, !isNone(row->deduct2()), true);
    // wornOk and bagOk start true, so that a row without a second or third cost is not held back
    // by it.
    EquipExchangeTest test{
        .scoreOk = getScoreByType(ScoreType::BAOZHANG) >= amountOf(cost.tDeduct1), .wornOk = true, .bagOk = true};
    bool isGodItemWorn = false;
    // The second element is a type that has to be worn, looked for at the position given by its
    // item's kind. A type without an item row counts as not worn.
    if (const int64_t* required = nth(cost.tDeduct2, 2)) {
        const auto item = getItemInfoByItemId(*required);
        const GoodsPtr worn = item ? WornModel::getInstance().getEquipsByLoadPosition(item->kind()) : nullptr;
        test.wornOk = worn && worn->typeId() == *required;
        isGodItemWorn = test.wornOk && worn->p_goods().is_suit;
    }
    // Read as code, type and count: {23, type, 5} needs five of that type. Under any other code
    // bagOk stays true.
    if (const int64_t* code = nth(cost.tDeduct3, 1); code && *code == COST_BAG_ITEM) {
        const int64_t* typeId = nth(cost.tDeduct3, 2);
        const int64_t* count = nth(cost.tDeduct3, 3);
        // Strengthening stones are the role's own count, never goods of the bag.
        const auto held = [](int64_t type) {
            return type == ItemId::RECYCLE_STONE
                       ? myRole().strong()
                       : BagModel::getInstance().getKindOfGoodsModelByTypeid(type)->p_goods().num;
        };
        test.bagOk = typeId && count && held(*typeId) >= *count;
    }
    // bagOk is reported in every case but weighs on ok only when the required piece is worn and
    // marked is_suit.
    test.ok = test.scoreOk && test.wornOk && (!isGodItemWorn || test.bagOk);
    return test;
}

const std::map<std::string, ExchangeShopModel::Condition>& ExchangeShopModel::getEquipCondition() {
    // Worked out once, for the class set at that moment, so the player's class must be known
    // before the first call.
    if (conditions_) return *conditions_;
    conditions_.emplace();
    for (const char* key : EQUIP_CATEGORIES) {
        Condition& lowest = (*conditions_)[key];
        const Rows* rows = getItemListByType(key);
        for (const Row& row : rows ? *rows : Rows{}) {
            if (row.category() != dataGlobal().myCategory && row.moduleId() != ExchangeList::CAILIAO) continue;
            // -1 stands for "none yet", not for a lowest value.
            if (lowest.grade < 0 || row.jingjie() < lowest.grade) lowest.grade = row.jingjie();
            // Grade and level are lowered independently and may come from different rows: grade 2
            // with level 10 and grade 1 with level 50 give 1 and 10.
            if (lowest.level < 0 || row.level() < lowest.level) lowest.level = row.level();
        }
    }
    return *conditions_;
}

void ExchangeShopModel::updateRewardInfos() {
    ExchangeRewardCounts counts;
    for (const char* key : EQUIP_CATEGORIES) {
        const Rows* rows = getCategoryData(key);
        const auto ready = rows ? std::ranges::count_if(
                                      *rows, [this](const Row& row) { return isEquipCanExchange(row.exchangeId()).ok; })
                                : 0;
        // A category without a list still adds its 0, which keeps the positions in counts.list in
        // step with EQUIP_CATEGORIES.
        counts.list.push_back(static_cast<int>(ready));
        counts.totalNum += static_cast<int>(ready);
    }
    rewardCounts_ = counts;
    update_red_point.emit(rewardCounts_);
}

bool ExchangeShopModel::checkIfEquipedExchange() const {
    const int64_t score = getScoreByType(ScoreType::BAOZHANG);
    for (const GoodsPtr& worn : WornModel::getInstance().getAllLoadEquips()) {
        // The next piece's exchange is looked up under the worn type plus one: a worn type 100
        // asks for exchange 101. Only grade, level and score are tested here, not the second and
        // third costs.
        const auto next = getNpcExchangeItemByID(worn->typeId() + 1);
        if (next && reaches(next->jingjie(), next->level()) && score >= amountOf(next->deduct1())) return true;
    }
    return false;
}

bool ExchangeShopModel::hasZhangongReward() const {
    const Rows* rows = getItemListByType(ExchangeList::ZHANGONG);
    if (!rows) return false;
    const int64_t merit = getScoreByType(ScoreType::ZHANGONG);
    return std::ranges::any_of(*rows, [&](const Row& row) {
        // Merit is compared and not deducted, so claimed_ is what keeps a reward already taken
        // from counting again.
        return !claimed_.contains(row.exchangeId()) && amountOf(row.deduct1()) <= merit;
    });
}

void ExchangeShopModel::updateZhangongHasGotExchangeId(const std::vector<int64_t>& exchangeIds) {
    // Adds without clearing, so the full log and the single-id updates can share this method, and
    // an id told twice changes nothing.
    claimed_.insert(exchangeIds.begin(), exchangeIds.end());
    update_zhangong_exchange_log.emit();
    rank_reward.emit();
}

void ExchangeShopModel::setActivityExchangeList(const moxproto::m_jieri_txdq_exchange_toc& reply) {
    const auto currency = getItemInfoByItemId(reply.item_id());
    // A currency without an item row leaves the name empty; the offers are still listed.
    const std::string currencyName = currency ? currency->name() : "";
    currency_ = {reply.item_id(), currencyName};
    festival_.clear();
    for (const auto& entry : reply.exchange_list()) {
        const auto reward = getItemInfoByItemId(entry.three());
        // An entry's key is the exchange id, val the price and three the type of the reward, one
        // piece of it. Whether it is bound follows the currency, not the reward. A price of 30
        // gives an exchangeinfo of the currency's name, the colon and 30.
        festival_.push_back({.exchangeId = entry.key(),
                             .name = reward ? reward->name() : "",
                             .moduleId = ExchangeList::ACTIVITY,
                             .reward = {entry.three(), 1},
                             .bind = currency && currency->bind(),
                             .cost = entry.val(),
                             .exchangeinfo = currencyName + "：" + text::number(entry.val()),
                             .val2 = currencyName});
    }
    activity_exchange_list.emit();
}

bool ExchangeShopModel::isHolidayExchangeOn() {
    constexpr int ICON_SHOWN = 1;
    return MainUIModel::getInstance().getIconStatusById(ActIconConstant::MISC_ACTIVITY) == ICON_SHOWN;
}

bool ExchangeShopModel::isHaveActivityExchangeItem() const {
    // An item id of 0 means that no offers have been stored yet, so the bag is not searched for
    // it.
    return isHolidayExchangeOn() && currency_.exchangeItemId != 0 &&
           BagModel::getInstance().getAllGoodsBy410(currency_.exchangeItemId) > 0;
}

void ExchangeShopModel::setLimitData(const std::vector<ExchangeLimit>& limits) {
    // Clearing first drops limits that the new list no longer has. Unlike updateLimitData, this
    // emits no signal.
    limits_.clear();
    for (const ExchangeLimit& limit : limits) limits_[limit.key] = limit;
}

void ExchangeShopModel::updateLimitData(const ExchangeLimit& limit) {
    limits_[limit.key] = limit;
    limit_exchange_update.emit();
}

// Null when no limit is stored for the exchange. The pointer leads into limits_, which
// setLimitData clears, so read it at once and do not keep it.
const ExchangeLimit* ExchangeShopModel::getLimitData(int64_t exchangeId) const {
    return findIn(limits_, exchangeId);
}

void ExchangeShopModel::updateExchangeLogs(const moxproto::m_exchange_npc_log_toc& reply) {
    // The reply replaces the log as a whole; its entries are not added to the earlier ones.
    logs_.assign(reply.deal_logs().begin(), reply.deal_logs().end());
    update_exchange_log.emit();
}
