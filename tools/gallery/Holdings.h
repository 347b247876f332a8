#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gallery {

/// What the role holds at one moment, as a player reads it off the bag and the purse: how many of each kind of goods,
/// and each number of the role's attributes, the currencies among them.
struct Holdings {
    static Holdings now();

    std::map<int64_t, int64_t> goods;
    std::map<std::string, int64_t> numbers;
};

/// What a tap did to the holdings.
struct HoldingsChange {
    /// Goods or a number rose: something arrived.
    bool arrived = false;
    /// Each number and each kind of goods that fell, by how much; and bound and unbound money of one kind together, as
    /// a price may take of both.
    std::vector<int64_t> spent;

    bool any() const { return arrived || !spent.empty(); }
};
HoldingsChange compare(const Holdings& before, const Holdings& after);

/// The whole numbers that the texts show: "100", "x100", "售价:100元宝", "1,000".
std::vector<int64_t> numbersIn(const std::vector<std::string>& texts);

}  // namespace gallery
