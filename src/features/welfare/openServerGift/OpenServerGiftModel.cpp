/*
 * Keeps the latest welfare replies and a count of waiting rewards per slot, and answers what the
 * hall, its icon and the gift panels ask of them. Replies are stored before they are announced, so
 * a listener that reads the model back sees the new state. Slots run from 1 to SLOTS, and element
 * 0 of the array stays unused so that a counter is its own index. The gift list is parsed from the
 * tables once and then kept, while the seven-day, king-city and race rows are read anew on each
 * call.
 */
#include "features/welfare/openServerGift/OpenServerGiftModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/derived/Activities.h"
#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "features/welfare/WelfareEvents.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/util/Dates.h"
#include "runtime/util/Durations.h"
#include "tables/itemVO.h"
#include "tables/openServerActivity.h"
#include "tables/openServerActivityRank.h"

namespace {
// The reward_status value that counts as waiting: a record of 2, 1, 0, 0, 0, 0, 0 has one such
// day.
constexpr int64_t OPEN_SERVER_GIFT_MODEL_CLAIMABLE = 1;
}  // namespace

int64_t OpenServerGiftModel::getRewardNumByType(int counter) const {
    return counter > 0 && counter <= SLOTS ? counters_[counter] : 0;
}

void OpenServerGiftModel::updateOffLineExp(const moxproto::m_offline_exp_op_toc& reply) {
    offlineExp.set(reply);
    dispatchEvent<EventType::UPDATE_OFFLINEEXP_VIEW>();
}

void OpenServerGiftModel::setRewardNumByType(int counter, int64_t value) {
    if (counter > 0 && counter <= SLOTS) counters_[counter] = value;
    // Emitted even when the value is unchanged or the slot does not exist, with the number and
    // value as given; a read of such a slot still returns 0.
    counterChanged.emit(counter, value);
}

void OpenServerGiftModel::setRewardNumByType2(int counter, int64_t delta) {
    if (counter > 0 && counter <= SLOTS) {
        counters_[counter] += delta;
        // Listeners get the new total, not the delta: 5 with a delta of -2 announces 3. The total
        // has no lower bound, and readers treat zero and below as nothing waiting.
        counterChanged.emit(counter, counters_[counter]);
    } else {
        counterChanged.emit(0, 0);
    }
}

bool OpenServerGiftModel::isHaveReardNumInRewardHall() const {
    for (int counter = 1; counter <= SLOTS; ++counter) {
        // The seven-day login has a button of its own.
        if (counter == SEVENDAY_LOGIN || counters_[counter] <= 0) continue;
        // Below the level the loop goes on instead of returning false, since a later slot may
        // still light the icon.
        if (counter != ALL_PEOPLE_WELFARE || myRole().level() >= ALL_PEOPLE_WELFARE_LEVEL) return true;
    }
    return false;
}

void OpenServerGiftModel::set7DayServerData(const moxproto::m_welfare_query_toc& reply) {
    sevenDay.set(reply);
    // The record is stored first, because this write emits counterChanged and its listeners may
    // read the record.
    setRewardNumByType(SEVENDAY_LOGIN, std::ranges::count(reply.reward_status(), OPEN_SERVER_GIFT_MODEL_CLAIMABLE));
}

bool OpenServerGiftModel::isHaveSevenDayLoginRward() const {
    const auto& days = sevenDay.get();
    return days && days->welfare_type() == SEVEN_DAY_WELFARE &&
           std::ranges::count(days->reward_status(), OPEN_SERVER_GIFT_MODEL_CLAIMABLE) > 0;
}

std::vector<gameconfig::welfareRow> OpenServerGiftModel::get7DayConfig() {
    std::vector<gameconfig::welfareRow> rows;
    for (auto row : gameconfig::welfare())
        if (row.welfareType() == SEVEN_DAY_WELFARE) rows.push_back(row);
    return rows;
}

std::optional<gameconfig::welfareRow> OpenServerGiftModel::get7DayConfig(int day) {
    const auto* row = gameconfig::welfare2()[SEVEN_DAY_WELFARE].find(day);
    return row ? std::optional(*row) : std::nullopt;
}

std::vector<int64_t> OpenServerGiftModel::getWangChengZhengBaoConfig(int suitClass, bool mergedServer) {
    constexpr int64_t MERGED_KING_CITY = 3, KING_CITY = 13;
    std::vector<int64_t> items;
    // Keeps the column number within 1 to 3; a category of 0, for instance, reads the first
    // column.
    const int category = std::clamp(myRole().category(), 1, 3);
    for (const auto& row : gameconfig::mergeServerGiftVO_type()[mergedServer ? MERGED_KING_CITY : KING_CITY]) {
        const int64_t item = row.goodsId(category);
        // The column is chosen by the player's own class, but suitClass filters by what the item
        // table allows. An item missing from that table is left out.
        const auto itemRow = gameconfig::itemVO().find(item);
        if (itemRow && itemRow->category_limit() == suitClass) items.push_back(item);
    }
    return items;
}

const std::vector<OpenServerGiftModel::Gift>& OpenServerGiftModel::getGiftByType(int type) {
    if (!gifts_) {
        // Filled on the first call and kept, so returned references stay valid, and a table
        // replaced later is not seen. Rows of a type outside 1 to 5 are dropped here.
        gifts_.emplace();
        for (auto row : gameconfig::openServerGiftVO())
            if (row.giftType() >= 1 && row.giftType() <= GIFT_TYPES)
                (*gifts_)[row.giftType()].push_back({row, parseGiftDesc(row.desc())});
    }
    // Static, because the function returns a reference and needs an empty list that outlives the
    // call.
    static const std::vector<Gift> none;
    return type >= 1 && type <= GIFT_TYPES ? (*gifts_)[type] : none;
}

int OpenServerGiftModel::getDefaultIndex() {
    int types = 0;
    // Stops before GIFT_TYPES, so type 5 is not counted: with gifts of types 1, 3, 4 and 5 the
    // result is 3.
    for (int type = 1; type < GIFT_TYPES; ++type) types += getHaveType(type) ? 1 : 0;
    return types;
}

bool OpenServerGiftModel::getIsGetFlag(int group, int position) const {
    const auto it = shopHookData.find(group);
    // Positions start at 1 and the reply's array at 0. An unknown group or a position outside the
    // array counts as not taken.
    if (it == shopHookData.end() || position < 1 || position > it->second.buy_num_array_size()) return false;
    return it->second.buy_num_array(position - 1) == 0;
}

OpenServerGiftModel::GiftDesc OpenServerGiftModel::parseGiftDesc(std::string_view desc) {
    constexpr std::string_view COLOR = "color=";
    GiftDesc parsed;
    // Each round handles one coloured span, and a tag without its closing bracket or end tag ends
    // the search with what was found so far. A colour that does not parse is left out while its
    // text is kept, so the two lists match by index only when every colour parses.
    for (size_t at = desc.find(COLOR, 1); at != std::string_view::npos; at = desc.find(COLOR, at + 1)) {
        const size_t close = desc.find('>', at);
        if (close == std::string_view::npos) break;
        // color='#rrggbb' or color="#rrggbb"
        if (const auto color = Color::parse(desc.substr(at + COLOR.size() + 2, 6))) parsed.colors.push_back(*color);
        const size_t end = desc.find("</", close);
        if (end == std::string_view::npos) break;
        parsed.texts.emplace_back(desc.substr(close + 1, end - close - 1));
    }
    for (auto& text : parsed.texts) {
        // Only the first text with a digit is cut, to its first run of digits: "限购3件", "价值", "9折"
        // become "3", "价值", "9折". Comparing bytes works here because no byte of a multi-byte UTF-8
        // character falls in the range of the digits.
        const auto digit = std::ranges::find_if(text, [](char c) { return c >= '0' && c <= '9'; });
        if (digit == text.end()) continue;
        const auto past = std::find_if(digit, text.end(), [](char c) { return c < '0' || c > '9'; });
        text = std::string(digit, past);
        break;
    }
    return parsed;
}

std::string OpenServerGiftModel::formatYearMonthDay(int64_t time) {
    const DateRecord date = GameUtil::getServerDate(time);
    return fmt::format("{}年{:02}月{:02}日", date.year, date.month, date.day);
}

std::string OpenServerGiftModel::secondFormatTime(int64_t seconds) {
    // A negative duration, such as a countdown already past, reads as 0分0秒. Days and hours are
    // tested separately, so 86400 gives 1天0分0秒 without the hours.
    const auto parts = GameUtil::convertTimeFormTSFM(std::max<int64_t>(seconds, 0));
    std::string text;
    if (parts.days > 0) text += fmt::format("{}天", parts.days);
    if (parts.hours > 0) text += fmt::format("{}时", parts.hours);
    return text + fmt::format("{}分{}秒", parts.minutes, parts.seconds);
}

namespace {

/// A race row shows its rewards up to the first empty one of the fourth to sixth, five at most.
template <class Row>
ItemList raceRewards(const Row& row) {
    constexpr int ALWAYS = 3, MOST = 5;
    ItemList items;
    for (int n = 1; n <= MOST; ++n) {
        const config::Item item = row.reward(n);
        // An empty slot among the first three is skipped, but from the fourth on it ends the list:
        // with slots 1, 3 and 5 filled, only 1 and 3 are shown.
        if (n > ALWAYS && item.typeid_ <= 0) break;
        if (item.typeid_ > 0) items.push_back(item);
    }
    return items;
}

}  // namespace

std::vector<OpenServerGiftModel::RaceRow> OpenServerGiftModel::getPassionServiceConfig(int64_t type) {
    std::vector<RaceRow> rows;
    for (auto row : gameconfig::openServerActivityRank())
        if (row.type() == type)
            rows.push_back({.name = row.name(), .limitDesc = row.limitDesc(), .rewards = raceRewards(row)});
    // Targets follow the places. Place rows leave the fetch numbers and the id at 0, and a
    // negative maxFetchNum becomes 0, which means no limit.
    for (auto row : gameconfig::openServerActivity())
        if (row.type() == type)
            rows.push_back({.name = row.name(),
                            .rewards = raceRewards(row),
                            .maxFetchNum = std::max<int64_t>(row.maxFetchNum(), 0),
                            .receiveNum = row.receiveNum(),
                            .id = row.id()});
    return rows;
}

bool OpenServerGiftModel::isHaveReardCanFetch(int64_t type) {
    return OpenServerActModel::getInstance().isNoticed(type);
}
