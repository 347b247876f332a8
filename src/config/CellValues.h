#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

/// The records that structured cells are read as. One that comes from a cell meaning "none" tests false.
namespace config {

using Tuple = std::vector<int64_t>;

struct Item {
    int64_t typeid_ = 0;
    int64_t num = 0;
    bool bind = false;

    explicit operator bool() const { return typeid_ != 0; }
    bool operator==(const Item&) const = default;
};

/// A cell of the map grid.
struct GridPoint {
    int x = 0;
    int y = 0;

    explicit operator bool() const { return x != 0 || y != 0; }
    auto operator<=>(const GridPoint&) const = default;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;

    int secondsOfDay() const { return hour * 3600 + minute * 60 + second; }
    explicit operator bool() const { return secondsOfDay() != 0; }
    auto operator<=>(const TimeOfDay&) const = default;
};

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    TimeOfDay time = {};

    explicit operator bool() const { return year != 0; }
    auto operator<=>(const Date&) const = default;
};

struct DateRange {
    Date first;
    Date last;

    explicit operator bool() const { return static_cast<bool>(first); }
    bool operator==(const DateRange&) const = default;
};

/// A price: a currency word such as "gold_bind_unbind" or "silver_any", and how much of it.
struct Amount {
    std::string kind;
    int64_t amount = 0;

    explicit operator bool() const { return !kind.empty(); }
    bool operator==(const Amount&) const = default;
};

/// A jump command: "open|4|0" has the kind "open" and the args 4 and 0; "4|0" has the same args and no kind.
struct Jump {
    std::string kind;
    std::vector<int64_t> args;  ///< the jump code (or an id) and its parameters; a lone "0" keeps its 0

    explicit operator bool() const { return !kind.empty() || args.size() > 1 || (!args.empty() && args[0] != 0); }
    bool operator==(const Jump&) const = default;
};

}  // namespace config
