#pragma once

#include <string_view>

#include "engine/Node.h"
#include "ui/basics/Colors.h"

namespace ui {

/// How a price that no longer holds (the full price beside a discount) is struck through.
struct StrikeStyle {
    Color color = color::red;
    float thickness = 2;
    /// A picture of a line, stretched to the price's width, in place of a line of `color`.
    std::string_view picture = {};
};

/// Strikes `price` (a label, or a row of figures and a currency's icon) through at its middle, from its left end to
/// its right, over what it shows. Called again once the price has changed, it strikes it anew, with one line still.
Node& strikeThrough(Node& price, StrikeStyle style = {});

}  // namespace ui
