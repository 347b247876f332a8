#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Geometry.h"

class Node;

namespace Helper {

/// True for code 0. Otherwise shows `reason`, or the code's text when that is empty, as a tip.
bool errorHandler(std::int64_t code, const std::string& reason = {});

/// Shows why a request was refused, also when the reply gave no code.
void showRefusal(std::int64_t code, const std::string& reason);

/// The same test for a whole reply: by its `succ` if it has one, else by its `err_code` or `error_code`.
template <class Reply>
requires std::is_class_v<Reply>
bool errorHandler(const Reply& reply) {
    constexpr bool hasSucc = requires {
        reply.succ();
    };
    std::int64_t code = 0;
    if constexpr (requires { reply.err_code(); }) {
        code = reply.err_code();
    } else if constexpr (requires { reply.error_code(); }) {
        code = reply.error_code();
    } else {
        static_assert(hasSucc, "this reply does not say whether it succeeded");
    }

    bool succeeded = code == 0;
    if constexpr (hasSucc) succeeded = reply.succ();
    if (succeeded) return true;

    if constexpr (requires { std::string(reply.reason()); }) {
        showRefusal(code, reply.reason());
    } else {
        showRefusal(code, {});
    }
    return false;
}

/// The text of an error code, as the error table writes it: rich text.
std::string errorText(std::int64_t code);

/// Asks whether to leave the game, and leaves it on yes.
void exitConfirm();

/// Whether a point of the world space lies in the node's box.
bool isClickInTarget(const Node& node, Vec2 point);

/// In Chinese numerals: 十二, 一百零五.
std::string getNumText(std::int64_t number);
/// The weekdays that a cell such as "1|3|7" names: 一, 三, 日.
std::vector<std::string> getDayText(std::string_view openDay);

std::string int2time(std::int64_t seconds);    ///< 00:01:05
std::string int2minsec(std::int64_t seconds);  ///< 01:05

/// Sorts under several "comes before" tests, each deciding before the next. Equal elements keep their order.
template <class List, class... Comparators>
void compareSort(List& list, Comparators... before) {
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        int order = 0;
        ((order = order != 0 ? order : int(before(a, b)) - int(before(b, a))), ...);
        return order > 0;
    });
}

}  // namespace Helper
