#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "ui/basics/Colors.h"

/// How players reach the operator's service.
struct ServiceContacts {
    std::string qq, group_qq, vip_qq;
};

/// Filled in by the VIP feature.
struct ServiceContactHook : Singleton<ServiceContactHook> {
    std::function<std::optional<ServiceContacts>()> getFrechangeInfo;
    /// Its answer has changed.
    Signal<> frechangeInfo;
};

namespace GameUtil {

/// 9999, 1万, 1亿2345万.
std::string expToOther(int64_t amount);
/// 9999, 1万, 12345万.
std::string numToOther(int64_t amount);
/// The count of decimal digits.
int getMaxNum(int64_t number);
/// first, first + 1, ... last.
std::vector<int64_t> getIntList(int64_t first, int64_t last);

/// Diamonds for 1 RMB.
int64_t getPayRatio();
std::string getPayRatioStr();

constexpr Color getColorByCompValue(int64_t need, int64_t have, Color enough = ui::color::white,
                                    Color lacking = ui::color::red) {
    return have < need ? lacking : enough;
}

/// The text's length in bytes, a three-byte character counting as one if `chineseAsOne`.
int calStrTotalByte(std::string_view text, bool chineseAsOne);
/// "s12_abc" without its prefix.
std::string getServerName(const std::string& serverName);
/// What a class calls its attack; empty for anything but 1 to 3.
std::string getAttackName(int64_t category);
/// Whether the skill has an icon of its own on review servers.
bool isShenHeSkillId(int64_t skillId);
std::optional<ServiceContacts> getPlatFormSdkInfo();

}  // namespace GameUtil
