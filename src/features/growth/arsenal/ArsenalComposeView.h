#pragma once

#include <map>
#include <string>
#include <vector>

#include "tables/compose.h"
#include "ui/windows/BaseLayer.h"

/// The compose tab: the arsenal's recipes by group in a folding menu, and the chosen one's product, in its first
/// level when it is a beast-soul piece, with its combat power and materials. It composes one at a time.
class ArsenalComposeView : public BaseLayer {
public:
    ArsenalComposeView() : BaseLayer({.layout = "ArsenalComposeView"}) {}

    /// The menu's groups: the title of each sort that has a recipe for the player's class, in sort order.
    static std::vector<std::string> tabTitles();
    /// The recipes of a group for the player's class, by key.
    static std::vector<gameconfig::composeRow> recipesOf(const std::string& title);

protected:
    void build() override;

private:
    const std::vector<gameconfig::composeRow>& recipesOfLine(int line);
    std::vector<std::string> captionsOf(int line);
    void choose(int line, int entry);
    void showRight(bool shown);
    void showMaterials(const gameconfig::composeRow& recipe);
    void compose();

    std::vector<std::string> titles_;
    std::map<int, std::vector<gameconfig::composeRow>> recipes_;  ///< by menu line, filled when first needed
    int64_t productId_ = 0;
    bool occupied_ = false;
    int line_ = 0, entry_ = 0;
};
