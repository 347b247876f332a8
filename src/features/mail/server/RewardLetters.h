#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "features/mail/server/Letters.h"

namespace devserver::rewardLetters {

// The letters of the rewards that come by mail whose words no table gives. A reward whose table names its letter's
// title and text (the rune tower's `biaoti` and `zhengwen`) builds its letter from the row.

/// The honour battle's reward: the winner's, or the one for taking part after leaving the battle.
inline GameLetter honourBattle(bool won, std::vector<config::Item> goods) {
    return {.title = "荣耀之战奖励",
            .text = won ? "恭喜你在本次天下第一活动中获胜，获胜奖励请查收附件。"
                        : "感谢你参与本次荣耀之战，参与奖励请查收附件。",
            .goods = std::move(goods)};
}

/// A gift code's pack.
inline GameLetter giftCode(std::vector<config::Item> goods) {
    return {.title = "激活码礼包", .text = "你已成功兑换激活码，礼包请查收附件。", .goods = std::move(goods)};
}

/// The returning player's gift, sent once a round of the event.
inline GameLetter comeBackGift(std::vector<config::Item> goods) {
    return {.title = "回归礼包", .text = "欢迎回归！这是为你准备的回归礼包，请查收附件。", .goods = std::move(goods)};
}

/// A letter for a reward that a full bag had no room for: its title, and the text naming the reward as `what`.
inline GameLetter forAFullBag(std::string title, const std::string& what) {
    return {.title = std::move(title), .text = "背包空间不足，" + what + "的奖励已随本信附上，请查收附件。"};
}

// The letters of the rewards paid as something ends (a war, a fight, a run, a season) to a role whose bag had no
// room for them: the faction war's, a team boss's clear and the drops its dice give, a hall of fame stage's first
// clear, a realm-token instance's token, the climbing tower's floors and top, a won 3v3 fight's item, a guild demon
// hunt's pieces, the ladder's challenge and season rewards, a guild escort's cart handed in, a temple cleared and the
// gift of a faction joined at random, and the quiz's at its window's end.
inline const GameLetter FACTION_WAR = forAFullBag("阵营战奖励", "阵营战结束时");
inline const GameLetter QUIZ = forAFullBag("答题竞赛奖励", "答题竞赛结束时");
inline const GameLetter TEAM_BOSS = forAFullBag("组队BOSS奖励", "组队BOSS");
inline const GameLetter HALL_OF_FAME = forAFullBag("名人堂奖励", "名人堂首胜");
inline const GameLetter REALM_COPY = forAFullBag("境界令牌副本奖励", "境界令牌副本");
inline const GameLetter CLIMB_TOWER = forAFullBag("神塔奖励", "登上神塔");
inline const GameLetter ARENA_3V3 = forAFullBag("跨服3v3奖励", "跨服3v3获胜");
inline const GameLetter DEMON_HUNT = forAFullBag("帮派诛魔奖励", "帮派诛魔");
inline const GameLetter LADDER = forAFullBag("天梯奖励", "天梯");
inline const GameLetter GUILD_ESCORT = forAFullBag("物资运送奖励", "物资运送");
inline const GameLetter GUILD_ESCORT_ROBBED = forAFullBag("物资运送奖励", "物资车被劫后");
inline const GameLetter GUILD_CART_ROBBED = forAFullBag("劫镖奖励", "劫走物资车");
inline const GameLetter TEMPLE = forAFullBag("神殿奖励", "神殿通关");
inline const GameLetter FACTION_JOINED = forAFullBag("阵营奖励", "随机加入阵营");

// The letters of rewards paid once, as something happens, to a role whose bag had no room for them: a fireworks show's
// gift, a won Nian beast hunt's, the better piece that a time traveller's blessing gives for the pieces it took, a
// script rule's gift, and the group buy's vouchers that the ready-made veteran starts with.
inline const GameLetter FIREWORKS = forAFullBag("烟花副本奖励", "烟花副本");
inline const GameLetter NIAN_HUNT = forAFullBag("狩猎年兽奖励", "狩猎年兽");
inline const GameLetter BLESSING = forAFullBag("祈福装备奖励", "祈福装备");
inline const GameLetter SCRIPT_GIFT = forAFullBag("活动奖励", "活动");
inline const GameLetter GROUP_BUY_VOUCHERS = forAFullBag("跨服团购奖励", "跨服团购");

/// A table's letter text with each `marker` ("~p", "~s") filled by the next of `values`, in order; a marker past the
/// values stays as it is.
inline std::string filled(std::string_view text, std::string_view marker, const std::vector<std::string>& values) {
    std::string result;
    size_t next = 0;
    for (const std::string& value : values) {
        const size_t at = text.find(marker, next);
        if (at == std::string_view::npos) break;
        result.append(text.substr(next, at - next)).append(value);
        next = at + marker.size();
    }
    return result.append(text.substr(next));
}

/// A player's words (a name) as they go into a letter's rich text: shown as they were typed, never as markup.
inline std::string asTyped(std::string_view words) {
    const std::string amps = text::replaceAll(words, "&", "&amp;");
    return text::replaceAll(text::replaceAll(amps, "<", "&lt;"), ">", "&gt;");
}

/// A place on a board of the flower event (天香斗艳) as its round ends: the board as its tab names it, the place
/// from 1.
inline GameLetter flowerBoard(const std::string& board, int64_t place, std::vector<config::Item> goods) {
    return {.title = "鲜花排行奖励",
            .text = "恭喜你在天香斗艳活动的" + board + "中获得第" + text::number(place) + "名，排行奖励请查收附件。",
            .goods = std::move(goods)};
}

/// A place in the New Year beast's damage ranking as its week ends, from 1.
inline GameLetter newYearBeast(int64_t place, std::vector<config::Item> goods) {
    return {.title = "元旦凶兽奖励",
            .text = "元旦凶兽活动已结束，你在凶兽副本中的伤害排名第" + text::number(place) + "，奖励请查收附件。",
            .goods = std::move(goods)};
}

}  // namespace devserver::rewardLetters

namespace devserver::rewardLetters {

/// A reward of the guild flag battle, whose table names each row's letter by its number alone: a letter for each row
/// earned, saying what earned it (`deed`).
inline GameLetter flagBattle(const std::string& deed, std::vector<config::Item> goods) {
    return {.title = "跨服帮派战奖励",
            .text = "感谢你参加跨服帮派战，" + deed + "，特地为你准备以下奖励：",
            .goods = std::move(goods)};
}

}  // namespace devserver::rewardLetters
