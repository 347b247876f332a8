/*
 * Formats amounts, measures numbers and texts, and looks up a few values for display. expToOther
 * builds on numToOther for the part below one 亿. The pay ratio comes from the settings or a table,
 * and the service contacts from a hook that VipController fills, which spares this code a
 * dependency on the VIP feature.
 */
#include "game/util/Numbers.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "config/fixed/GameConstants.h"
#include "game/settings/SettingModel.h"
#include "runtime/Hook.h"
#include "tables/misc_config.h"

namespace GameUtil {
namespace {

constexpr int64_t WAN = 10'000;
constexpr int64_t YI = WAN * WAN;

}  // namespace

std::string numToOther(int64_t amount) {
    // Division drops the remainder, so 19999 shows as "1万"; negative amounts are written out in
    // full.
    return amount < WAN ? text::number(amount) : text::number(amount / WAN) + "万";
}

std::string expToOther(int64_t amount) {
    if (amount < YI) return numToOther(amount);
    const int64_t rest = amount % YI;
    // A rest below 10000 is left out: 100005000 gives "1亿", while 123456789 gives "1亿2345万".
    return text::number(amount / YI) + "亿" + (rest >= WAN ? numToOther(rest) : "");
}

int getMaxNum(int64_t number) {
    // The minus sign is not a digit: -120 counts 3. Zero counts 1.
    return static_cast<int>(text::number(number).size()) - (number < 0);
}

std::vector<int64_t> getIntList(int64_t first, int64_t last) {
    std::vector<int64_t> numbers;
    for (int64_t number = first; number <= last; ++number) numbers.push_back(number);
    return numbers;
}

int64_t getPayRatio() {
    constexpr char KEY[] = "pay_gold_ratio";
    const auto* setting = SettingModel::getInstance().getAgentSetting(KEY);
    // An agent setting, when present, overrides the table's ratio.
    return setting ? setting->val_int : gameconfig::misc_config().at(KEY).value().asInt();
}

std::string getPayRatioStr() {
    return "1RMB=" + text::number(getPayRatio()) + "钻石";
}

int calStrTotalByte(std::string_view text, bool chineseAsOne) {
    int total = 0;
    // Only lead bytes add to the total; continuation bytes (0x80 to 0xbf) match no range. The byte
    // must be unsigned for these comparisons to work. "ab中" gives 5, or 3 with chineseAsOne.
    for (const unsigned char lead : text) {
        if (lead >= 0x01 && lead <= 0x7f) total += 1;
        if (lead >= 0xc0 && lead <= 0xdf) total += 2;
        if (lead >= 0xe0 && lead <= 0xef) total += chineseAsOne ? 1 : 3;
        if (lead >= 0xf0 && lead <= 0xf7) total += 4;
    }
    return total;
}

std::string getServerName(const std::string& serverName) {
    const auto parts = text::split(serverName, "_");
    return parts.size() > 1 ? parts[1] : serverName;
}

std::string getAttackName(int64_t category) {
    static constexpr const char* NAMES[] = {"攻击", "仙力", "巫力"};
    // nth counts from 1, so category 1 is the first name.
    const auto* name = nth(NAMES, category);
    return name ? *name : "";
}

bool isShenHeSkillId(int64_t skillId) {
    return (skillId >= 101 && skillId <= 107) || (skillId >= 201 && skillId <= 207);
}

std::optional<ServiceContacts> getPlatFormSdkInfo() {
    return callHook(ServiceContactHook::getInstance().getFrechangeInfo);
}

}  // namespace GameUtil
