#pragma once

#include <span>
#include <string>
#include <string_view>

/// A chat emoticon: "$" and a Greek letter in a text, a looping animation on the screen.
struct Expression {
    static constexpr char ATLAS[] = "allPlist/expression.plist";
    static constexpr float SCALE = 0.45f;

    std::string_view key;
    int number;  ///< its place in the picker, from 1
    int frames;
    double seconds;  ///< of one pass
    std::string_view name;

    /// The sprite frame `frame`, counted from 1.
    std::string frameName(int frame) const;
};

/// All emoticons in the picker's order.
std::span<const Expression> ExpressionKeyConfig();

/// Null when `key` is no emoticon's key.
const Expression* ExpressionConfig(std::string_view key);
