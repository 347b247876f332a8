#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/domains/Bag.h"
#include "features/mail/server/Letters.h"

/// A piece of equipment, one a cell: what a full bag is filled with.
inline constexpr int64_t FULL_BAG_FILLER = 1021003;

/// Fills the role's bag on the server so that none of `rewards` fits any longer: takes out every stack of them, onto
/// which one could still go, and lays a piece of equipment into each free cell. The role's client hears of it as of
/// any change of the bag.
inline void fillBag(devserver::Bag& bag, devserver::Player& player, const std::vector<int64_t>& rewards = {}) {
    for (const int64_t typeId : rewards) ASSERT_TRUE(bag.remove(player, typeId, devserver::Bag::count(player, typeId)));
    while (devserver::Bag::container(player).freeCells() > 0) ASSERT_TRUE(bag.add(player, FULL_BAG_FILLER));
}

/// Takes `cells` pieces of the filler out again.
inline void makeRoom(devserver::Bag& bag, devserver::Player& player, int cells) {
    ASSERT_TRUE(bag.remove(player, FULL_BAG_FILLER, cells));
}

/// The role's letters, newest first, each as its title and its attachments' types and counts: "天梯奖励 22700101×2".
inline std::vector<std::string> mailed(devserver::Player& player) {
    std::vector<std::string> letters;
    for (const auto& letter : devserver::Letters::inbox(player).letters()) {
        std::string shown = letter.title();
        for (const auto& goods : letter.goods()) shown += fmt::format(" {}×{}", goods.key(), goods.val());
        letters.push_back(shown);
    }
    return letters;
}
