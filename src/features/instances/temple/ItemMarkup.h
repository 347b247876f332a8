#pragma once

#include "base/Text.h"
#include "config/CellValues.h"
#include "tables/itemVO.h"
#include "ui/basics/Colors.h"
#include "ui/text/HtmlUtil.h"

/// "神殿令X1" as rich text: the name in the colour of its grade, the count in `countColor`. Empty for an unknown item.
inline Markup itemMarkup(const config::Item& item, Color countColor) {
    const auto row = gameconfig::itemVO().find(item.typeid_);
    if (!row) return {};
    return HtmlUtil::colored(row->name(), ui::goodsColor(row->color())) +
           HtmlUtil::colored("X" + text::number(item.num), countColor);
}
