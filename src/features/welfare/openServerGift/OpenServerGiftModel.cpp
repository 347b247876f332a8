#include "features/welfare/openServerGift/OpenServerGiftModel.h"

#include <algorithm>

#include "game/role/RoleModel.h"

namespace {
constexpr int64_t CLAIMABLE = 1;
}  // namespace

int64_t OpenServerGiftModel::getRewardNumByType(int counter) const {
    return counter > 0 && counter <= SLOTS ? counters_[counter] : 0;
}

void OpenServerGiftModel::setRewardNumByType(int counter, int64_t value) {
    if (counter > 0 && counter <= SLOTS) counters_[counter] = value;
    counterChanged.emit(counter, value);
}

void OpenServerGiftModel::setRewardNumByType2(int counter, int64_t delta) {
    if (counter > 0 && counter <= SLOTS) {
        counters_[counter] += delta;
        counterChanged.emit(counter, counters_[counter]);
    } else {
        counterChanged.emit(0, 0);
    }
}

bool OpenServerGiftModel::isHaveReardNumInRewardHall() const {
    for (int counter = 1; counter <= SLOTS; ++counter) {
        // The seven-day login has a button of its own.
        if (counter == SEVENDAY_LOGIN || counters_[counter] <= 0) continue;
        if (counter != ALL_PEOPLE_WELFARE || myRole().level() >= ALL_PEOPLE_WELFARE_LEVEL) return true;
    }
    return false;
}

void OpenServerGiftModel::set7DayServerData(const moxproto::m_welfare_query_toc& reply) {
    sevenDay.set(reply);
    setRewardNumByType(SEVENDAY_LOGIN, std::ranges::count(reply.reward_status(), CLAIMABLE));
}

bool OpenServerGiftModel::isHaveSevenDayLoginRward() const {
    return sevenDay->has_value() && (*sevenDay)->welfare_type() == SEVEN_DAY_WELFARE &&
           std::ranges::count((*sevenDay)->reward_status(), CLAIMABLE) > 0;
}
