#pragma once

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

/// The cross-server faction war's rewards, for a role whose bag had no room for them as the war ended.
inline GameLetter factionWar() {
    return {.title = "阵营战奖励", .text = "背包空间不足，阵营战结束时的奖励已随本信附上，请查收附件。"};
}

/// A team boss's clear reward and the drops won by the dice, for a role whose bag had no room for them.
inline GameLetter teamBoss() {
    return {.title = "组队BOSS奖励", .text = "背包空间不足，组队BOSS的奖励已随本信附上，请查收附件。"};
}

/// A hall of fame stage's first-clear reward, for a role whose bag had no room for it as the stage was won.
inline GameLetter hallOfFame() {
    return {.title = "名人堂奖励", .text = "背包空间不足，名人堂首胜的奖励已随本信附上，请查收附件。"};
}

/// A realm-token instance's reward, for a role whose bag had no room for it as the boss fell.
inline GameLetter realmCopy() {
    return {.title = "境界令牌副本奖励", .text = "背包空间不足，境界令牌副本的奖励已随本信附上，请查收附件。"};
}

/// The tower's rewards for a floor's first arrival of the day and for the first places at the top, for a role whose
/// bag had no room for them as it arrived.
inline GameLetter climbTower() {
    return {.title = "神塔奖励", .text = "背包空间不足，登上神塔的奖励已随本信附上，请查收附件。"};
}

/// The cross-server 3v3's item for a won fight, for a role whose bag had no room for it as the fight ended.
inline GameLetter arena3v3() {
    return {.title = "跨服3v3奖励", .text = "背包空间不足，跨服3v3获胜的奖励已随本信附上，请查收附件。"};
}

/// A guild demon hunt's pieces for a won run, for a role whose bag had no room for them as the run was won.
inline GameLetter demonHunt() {
    return {.title = "帮派诛魔奖励", .text = "背包空间不足，帮派诛魔的奖励已随本信附上，请查收附件。"};
}

/// The ladder's items for a challenge and for the season's dan, for a role whose bag had no room for them as they
/// were paid.
inline GameLetter ladder() {
    return {.title = "天梯奖励", .text = "背包空间不足，天梯的奖励已随本信附上，请查收附件。"};
}

}  // namespace devserver::rewardLetters
