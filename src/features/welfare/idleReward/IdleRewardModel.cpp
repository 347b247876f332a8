/*
 * Keeps the idle record and depot in step and derives from them what the panels need. The depot is
 * optional: until its first record arrives, the queries return empty lists and removals do
 * nothing.
 */
#include "features/welfare/idleReward/IdleRewardModel.h"

#include <algorithm>

#include "base/Capped.h"
#include "game/role/RoleModel.h"

void IdleRewardModel::updateOffLineGoodsList(const google::protobuf::RepeatedPtrField<moxproto::p_goods>& taken) {
    if (!offLineGoods->has_value()) return;
    offLineGoods.edit([&taken](auto& depot) {
        auto& goods = *depot->mutable_goods_lst();
        const auto wasTaken = [&taken](const moxproto::p_goods& each) {
            return std::ranges::any_of(taken, [&each](const moxproto::p_goods& one) { return one.id() == each.id(); });
        };
        // Goods are matched by id, and those that stay keep their order, on which nextWithdrawal
        // depends.
        goods.erase(std::remove_if(goods.begin(), goods.end(), wasTaken), goods.end());
    });
    // The count is taken after the removal: 12 goods less 10 taken leaves 2.
    offLineInfor.edit([this](auto& record) { record.set_get_equip_num((*offLineGoods)->goods_lst_size()); });
}

std::vector<GoodsPtr> IdleRewardModel::getDepotModel() const {
    std::vector<GoodsPtr> cells;
    const auto& record = *offLineGoods;
    if (!record) return cells;
    const auto& depot = *record;
    for (const auto& goods : depot.goods_lst()) cells.push_back(GoodsModel::createWithPGoods(goods));
    // No depot is as large as an absurd record says.
    constexpr int64_t MOST_CELLS = 1000;
    // 12 goods in a depot of 30 get 18 empty cells. If there are more goods than the size says,
    // all of them are still listed and no empty cell is added.
    const int64_t size = capped(depot.depot_num(), {.most = MOST_CELLS});
    while (std::ssize(cells) < size) cells.push_back(GoodsModel::create());
    return cells;
}

std::vector<int64_t> IdleRewardModel::nextWithdrawal() const {
    std::vector<int64_t> ids;
    const auto& depot = *offLineGoods;
    if (!depot) return ids;
    // With 12 goods the first call gives ten ids. Once those are removed from the model, the next
    // call gives the last two.
    for (const auto& goods : depot->goods_lst()) {
        if (std::ssize(ids) == DEPOT_FETCH_SIZE) break;
        ids.push_back(goods.id());
    }
    return ids;
}

std::optional<gameconfig::offlineRow> IdleRewardModel::tier() {
    const int64_t grade = myRole().grade();
    // Both ends of a row's range count as inside. A grade that no row covers gives nullopt, so
    // callers need a fallback.
    for (auto row : gameconfig::offline())
        if (row.grade_min() <= grade && grade <= row.grade_max()) return row;
    return std::nullopt;
}
