#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BaseLayer;

/// What the boss tabs draw alike.
namespace BossLooks {

/// Replaces the view's element `name` by the monster's figure. Where a `ceiling` is given (a height in the view's
/// space, such as the foot of the text above the figure), a figure whose head would rise past it is shrunk, its feet
/// kept where they stand.
void showFigure(BaseLayer& view, std::string_view name, int64_t monsterTypeId, std::optional<float> ceiling = {});
/// Reads what `showFigure` reads of the monster's figure, its skin's description, for a panel's first page to find
/// read (`ui::readsAhead`); its sheets are loaded as the figure is shown.
void readFigureAhead(int64_t monsterTypeId);
/// The pictures of the sheets that `showFigure` loads for the monster, for a panel's first page to have decoded ahead
/// (`PanelRules::picturesAhead`); none where its skin has no description.
std::vector<std::string> figureSheets(int64_t monsterTypeId);
/// Hides an element that may not have been placed yet.
void hideIfPlaced(BaseLayer& view, std::string_view name);

}  // namespace BossLooks
