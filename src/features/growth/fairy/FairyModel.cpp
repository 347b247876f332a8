/*
 * Keeps the last fairy record and answers questions about it with the help of the config tables.
 * Both setters store first and emit last, so whoever listens to the signal reads the new state.
 */
#include "features/growth/fairy/FairyModel.h"

#include <algorithm>

#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"
#include "tables/fairy_add.h"

namespace {

constexpr int GIFTS = 3;

}  // namespace

void FairyModel::setFairyInfo(const Record& record) {
    m_tFairyInfo_ = record;
    hasRecord_ = true;
    m_fairy_info_toc.emit();
}

void FairyModel::changeLvl(int64_t level) {
    m_tFairyInfo_.set_level(static_cast<int32_t>(level));
    m_fairy_info_toc.emit();
}

bool FairyModel::isBuyGiftListIsFull() const {
    const auto& bought = m_tFairyInfo_.buy_gift_list();
    if (bought.size() < GIFTS) return false;
    return std::all_of(bought.begin(), bought.begin() + GIFTS, [](int64_t goods) { return goods != 0; });
}

bool FairyModel::isBuyByGoodsId(int64_t goodsId) const {
    const auto& bought = m_tFairyInfo_.buy_gift_list();
    const auto end = bought.begin() + std::min(bought.size(), GIFTS);
    return std::find(bought.begin(), end, goodsId) != end;
}

// The line opens as the other growth lines do, a 9999 being no condition.
bool FairyModel::isNotice() const {
    // False as well for a level without a row, such as -3, and for the last level, which has no
    // row after it. The step costs what the current level's row says, not the next one's.
    if (!GameUtil::getOpenSysConditions(OPEN_ROW).isOpen()) return false;
    const int64_t level = m_tFairyInfo_.level();
    const auto row = gameconfig::fairy().find(level);
    return row && gameconfig::fairy().find(level + 1) && myRole().gold_bind() >= row->cost_gold();
}

bool FairyModel::isSkillOn(int skill) const {
    const auto& added = m_tFairyInfo_.add_list();
    return skill >= 1 && skill <= added.size() && added[skill - 1] == 1;
}

int64_t FairyModel::skillBonus(int skill) const {
    // Skills count from 1 and the record's list from 0, so skill 3 is on when added[2] is 1.
    if (!isSkillOn(skill) || skill > gameconfig::fairy_add().allcount()) return 0;
    return gameconfig::fairy_add().atRowNumber(skill).value();
}
