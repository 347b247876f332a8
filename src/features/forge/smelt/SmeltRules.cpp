/*
 * Decides which items can be smelted together and what the page says about level, price and
 * chance. The chosen target and consumed item live in `ForgeModel`: `pick` fills or empties them
 * tap by tap, and `smelt` sends their ids. A refusal comes back as text for the player and leaves
 * the choice as it was.
 */
#include "features/forge/smelt/SmeltRules.h"

#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "tables/ronglian.h"

namespace smelt {
namespace {

ForgeModel& model() {
    return ForgeModel::getInstance();
}

int64_t levelOf(const GoodsModel& goods) {
    return goods.p_goods().ronglian;
}

}  // namespace

// Stops at the table's count: with 10 rows, levels 9 and 10 both give 10.
int64_t previewLevel(int64_t level) {
    return std::min(level + 1, gameconfig::ronglian().allcount());
}

bool canRise(int64_t level) {
    return gameconfig::ronglian().contains(level + 1);
}

// The row of the level to be reached holds the price, so going from 0 to 1 costs what row 1 says.
// None means that there is no higher level.
std::optional<int64_t> priceFrom(int64_t level) {
    const auto next = gameconfig::ronglian().find(level + 1);
    if (!next) return std::nullopt;
    return next->money();
}

std::string chanceWord(int64_t targetLevel, int64_t costLevel) {
    const auto next = gameconfig::ronglian().find(targetLevel + 1);
    if (!next) return "";
    const auto consumed = gameconfig::ronglian().find(costLevel);
    // The consumed item's own level adds to the chance; a level without a row adds nothing.
    const int64_t chance = next->rate() + (consumed ? consumed->rate_add() : 0);
    // Bands of a threshold and a word, thresholds ascending: the last one reached names the chance.
    std::string word;
    for (const config::Term& band : next->rate_name()) {
        // With thresholds 0, 50 and 80 and a chance of 60, the words of 0 and 50 are taken in turn
        // and 80 ends the loop, so the word of 50 stays.
        if (band.size() < 2 || band[0].asInt() > chance) break;
        word = band[1].text;
    }
    return word;
}

PickResult pick(const GoodsPtr& goods) {
    if (!goods || goods->typeId() == 0) return {};
    if (!goods->p_goods().baoshi_list.empty()) return {.refusal = "请先将宝石卸下再放入"};
    const GoodsPtr target = model().getSmeltTargetModel();
    if (!target) {
        if (!canRise(levelOf(*goods))) return {.refusal = "熔炼等级已满"};
        model().setSmeltTargetModel(goods);
        return {.changed = true};
    }
    // Tapping the target again drops the consumed item too, since that one was checked against
    // this target.
    if (goods->id() == target->id()) {
        clear();
        return {.changed = true};
    }
    if (goods->typeId() != target->typeId()) return {.refusal = "请选择同部位同转生等级装备"};
    // Equal levels pass; only an item above the target is refused.
    if (levelOf(*goods) > levelOf(*target)) return {.refusal = "该装备比熔炼目标装备属性更高"};
    const GoodsPtr cost = model().getSmeltCostModel();
    // A second tap on the consumed item takes it out, and another fitting item replaces it.
    model().setSmeltCostModel(cost && cost->id() == goods->id() ? nullptr : goods);
    return {.changed = true};
}

void clear() {
    model().setSmeltTargetModel(nullptr);
    model().setSmeltCostModel(nullptr);
}

PickResult smelt() {
    const GoodsPtr target = model().getSmeltTargetModel();
    const GoodsPtr cost = model().getSmeltCostModel();
    if (!target || !cost) return {.refusal = "请先放入熔炼装备和材料"};
    if (!canRise(levelOf(*target))) return {.refusal = "熔炼等级已满"};
    // The price is the server's to check.
    ForgeController::m_equip_ronglian_tos(target->id(), cost->id());
    // Says only that the request was sent. The choice stays in the model, as nothing here clears
    // it.
    return {.changed = true};
}

}  // namespace smelt
