/*
 * Keeps the last reported record of each line beside the ladders built from the `school` table,
 * and derives from the two where a line stands and whether it can be raised. stepsOf turns stage
 * and stars into ladder positions, isNotice tests the next step's demands, and the other line
 * queries run isNotice over TYPES. The special rings' check is separate and reads worn items,
 * ingots and the ring score instead.
 */
#include "features/growth/college/CollegeModel.h"

#include <algorithm>

#include "config/derived/Growth.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/mainScreen/FuncNotices.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr int64_t RING_TOP_LEVEL = 10;

void noticeStronger() {
    FuncNotices::refresh({"college", "stronger"});
}

}  // namespace

CollegeModel::CollegeModel() {
    for (const auto row : gameconfig::school()) steps_[row.type()].push_back(row);
    // stepsOf finds a step by arithmetic alone, so the order by stage, then star, must put step n
    // at index n - 1.
    for (auto& [type, steps] : steps_)
        std::ranges::stable_sort(steps, [](const auto& a, const auto& b) {
            return std::pair(a.level(), a.star()) < std::pair(b.level(), b.star());
        });
}

// Lines absent from the list keep their earlier record. Unlike the single-record change, this does
// not emit p_school_info.
void CollegeModel::setCollegeInfoList(const std::vector<Record>& list) {
    for (const Record& record : list)
        if (record.type != 0) m_tCollegeInfoList[record.type] = record;
    noticeStronger();
}

void CollegeModel::changeCollegeInfoListByType(const Record& record) {
    if (record.type == 0) return;
    m_tCollegeInfoList[record.type] = record;
    p_school_info.emit(record);
    noticeStronger();
}

CollegeModel::Record CollegeModel::getCollegeInfoListByType(int64_t type) const {
    const auto found = m_tCollegeInfoList.find(type);
    return found == m_tCollegeInfoList.end() ? Record{.type = type} : found->second;
}

const std::vector<gameconfig::schoolRow>& CollegeModel::getSchollVoByType(int64_t type) const {
    // The empty ladder is static so that the reference returned for an unknown type stays valid.
    static const std::vector<gameconfig::schoolRow> none;
    const auto found = steps_.find(type);
    return found == steps_.end() ? none : found->second;
}

// Stage 1 without stars has reached nothing, and its next step is the first; stage L without stars stands where
// stage L - 1 with ten does. Stages and stars beyond the ladder stand at its top.
CollegeModel::Steps CollegeModel::stepsOf(int64_t type) const {
    const Record record = getCollegeInfoListByType(type);
    const size_t count = getSchollVoByType(type).size();
    // Stage 2 with 3 stars gives (2 - 1) * 10 + 3 = 13 steps reached, so current is 13 and next is
    // 14. Negative input ends at 0.
    const int64_t reached =
        std::max<int64_t>((std::max<int64_t>(record.level, 1) - 1) * STARS_A_STAGE + record.star, 0);
    Steps steps{.activated = reached > 0};
    steps.atTop = count == 0 || static_cast<size_t>(reached) >= count;
    const size_t bounded = std::min<size_t>(reached, count);
    // Both positions stay at 1 or above even for an empty ladder, so a caller must check that the
    // ladder has rows before using position - 1 as an index.
    steps.current = std::max<size_t>(bounded, 1);
    steps.next = std::min<size_t>(reached == 0 ? 1 : bounded + 1, std::max<size_t>(count, 1));
    return steps;
}

bool CollegeModel::isNotice(int64_t type, bool showTips, bool countMoney) const {
    // A line never reported has no dot, although getCollegeInfoListByType would answer with a
    // default record for it.
    if (!m_tCollegeInfoList.contains(type) || getSchollVoByType(type).empty()) return false;
    const Record record = getCollegeInfoListByType(type);
    const Steps steps = stepsOf(type);
    const auto tip = [showTips](const Markup& text) {
        if (showTips) NotifyOnScreen::add(text);
        return false;
    };
    if (steps.atTop) return tip("已达最高等级！");
    const auto& target = getSchollVoByType(type).at(steps.next - 1);
    if (myRole().level() < target.need_level()) return tip("等级不足！");
    // Ingots count only on request, so the plain red dot can be lit while the role cannot yet pay.
    if ((showTips || countMoney) && myRole().allSilver() < target.money()) return tip("元宝不足！");
    if (record.exp < target.exp()) return tip("精华不足！");
    return true;
}

bool CollegeModel::isNoticeGuide() const {
    return std::ranges::any_of(TYPES, [this](int64_t type) { return isNotice(type, false, true); });
}

bool CollegeModel::isNotice2() const {
    return std::ranges::any_of(TYPES, [this](int64_t type) { return isNotice(type); });
}

std::optional<int64_t> CollegeModel::getCanUpgreadeExceptType(int64_t type) const {
    for (const int64_t each : TYPES)
        if (each != type && isNotice(each, false, true)) return each;
    return std::nullopt;
}

std::optional<int> CollegeModel::getViewTabIndex() const {
    for (size_t n = 0; n < TYPES.size(); ++n)
        if (isNotice(TYPES.at(n))) return static_cast<int>(n) + 1;
    return std::nullopt;
}

bool CollegeModel::isSpecialRingsNotice() {
    const int64_t score = ExchangeShopModel::getInstance().getScoreByType(ScoreType::RING_TYPE);
    for (const int position : RoleModel::getSpecialRingLoadpositions()) {
        const GoodsPtr ring = WornModel::getInstance().getEquipsByLoadPosition(position);
        if (!ring || ring->typeId() == 0) continue;
        const auto* row = gameconfig::mount2ById().find(ring->typeId());
        if (!row) continue;
        // One ring that meets all three conditions is enough; a ring at level 10 is passed over
        // whatever the role holds.
        if (myRole().allSilver() >= row->gold() && row->needExp() <= score && row->propLevel() < RING_TOP_LEVEL)
            return true;
    }
    return false;
}
