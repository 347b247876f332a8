/*
 * Gives features small shared services: judging reply codes, asking before the game quits, and
 * writing numbers, weekdays and times as text. What the player sees goes through the Prompts
 * hooks; while those are unfilled, a refusal or the exit question shows nothing, but errorHandler
 * still returns its verdict.
 */
#include "runtime/Helper.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "engine/Stage.h"
#include "runtime/Hook.h"
#include "runtime/Prompts.h"
#include "runtime/util/Durations.h"
#include "tables/errorCode.h"

namespace Helper {
namespace {

constexpr const char* NUMERALS[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr const char* WEEKDAYS[] = {"一", "二", "三", "四", "五", "六", "日"};

/// A positive number with every unit spelt out, so twelve is 一十二.
std::string spell(std::uint64_t number) {
    static constexpr std::pair<std::uint64_t, const char*> UNITS[] = {
        {100'000'000, "亿"}, {10'000, "万"}, {1000, "千"}, {100, "百"}, {10, "十"}};
    for (const auto& [unit, word] : UNITS) {
        if (number < unit) continue;
        std::string head = spell(number / unit) + word;
        const auto rest = number % unit;
        if (rest == 0) return head;
        // A gap in the digits is read as 零: 105 leaves 5, which is below 100 / 10, and gives 一百零五,
        // while 120 leaves 20 and gives 一百二十.
        return head + (rest < unit / 10 ? NUMERALS[0] : "") + spell(rest);
    }
    return NUMERALS[number];
}

struct ExitQuestion : Singleton<ExitQuestion> {
    Handle<Node> alert;
};

}  // namespace

bool errorHandler(std::int64_t code, const std::string& reason) {
    if (code != 0) showRefusal(code, reason);
    return code == 0;
}

void showRefusal(std::int64_t code, const std::string& reason) {
    callHook(Prompts::getInstance().showRefusal, code, reason);
}

std::string errorText(std::int64_t code) {
    if (const auto row = gameconfig::errorCode().find(code)) return row->codeReason();
    return code == 0 ? "操作失败" : fmt::format("操作失败({})", code);
}

void exitConfirm() {
    auto& alert = ExitQuestion::getInstance().alert;
    // Pressing back again while the question is up must not stack a second alert.
    if (alert) return;
    alert = callHook(
        Prompts::getInstance().showAlert,
        Prompts::Alert{.tag = "exit",
                       .text = "你确定要退出游戏吗？",
                       .confirmLabel = "确定",
                       .cancelLabel = "取消",
                       .onConfirm = [] { Stage::getInstance().quit("the player confirmed 你确定要退出游戏吗？"); }});
}

bool isClickInTarget(const Node& node, Vec2 point) {
    return node.hitTest(point);
}

std::string getNumText(std::int64_t number) {
    const auto size = static_cast<std::uint64_t>(number);
    // Negating the unsigned copy is defined even for the lowest int64, whose positive counterpart
    // does not fit the signed type.
    std::string words = spell(number < 0 ? -size : size);
    // Only a leading 一十 is shortened: 12 becomes 十二 and 100000 becomes 十万, but 110 stays 一百一十.
    if (words.starts_with("一十")) words.erase(0, std::string_view("一").size());
    return number < 0 ? "负" + words : words;
}

std::vector<std::string> getDayText(std::string_view openDay) {
    std::vector<std::string> days;
    for (const char digit : openDay) {
        // '3' - '0' is 3 and gives 三; a separator such as '|' gives 76, which matches no weekday
        // and is skipped.
        if (const auto* day = nth(WEEKDAYS, digit - '0')) days.emplace_back(*day);
    }
    return days;
}

std::string int2time(std::int64_t seconds) {
    return GameUtil::secondFormatTime(seconds);
}

std::string int2minsec(std::int64_t seconds) {
    // A negative time shows as 00:00. Minutes do not roll over into hours: 3665 gives 61:05.
    seconds = std::max<std::int64_t>(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace Helper
