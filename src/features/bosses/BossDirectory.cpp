/*
 * Builds the two nodes that boss directories share: a table of bosses, four to a row, and a page
 * with one boss's details. The grid's places move into a shared vector that the table's cell
 * callback holds, so rows can be filled from it at any time after the building function has
 * returned. Filling a row sets or hides the elements of all four slots, and so does not depend on
 * what the row showed before.
 */
#include "features/bosses/BossDirectory.h"

#include <fmt/format.h>

#include "game/widgets/goods/RewardStrip.h"
#include "ui/lists/ScrollText.h"
#include "ui/lists/TableView.h"
#include "ui/text/HtmlUtil.h"

namespace {

constexpr int PLACES_IN_A_ROW = 4;
constexpr int BOSS_DIRECTORY_ROWS_IN_VIEW = 2;
constexpr float REWARDS_WIDTH = 260, REWARDS_HEIGHT = 90;

/// Hides an element of the layout that may not have been made yet.
void hide(BaseLayer& view, const std::string& name) {
    if (auto* node = view.find<Node>(name)) node->setVisible(false);
}

/// A picture, or nothing for none.
void showPicture(BaseLayer& view, const std::string& name, const std::string& picture) {
    if (picture.empty()) return hide(view, name);
    view.setPicture(name, picture);
    // An earlier fill of the same row may have hidden the element, so setting the picture alone
    // would not bring it back.
    view.setShown({name}, true);
}

void fillRow(TableCell& row, const std::vector<BossDirectory::Place>& places, int index) {
    for (int i = 1; i <= PLACES_IN_A_ROW; ++i) {
        // `index` and `i` both count from 1: row 2, slot 3 gives (2 - 1) * 4 + 3 - 1 = 6, the
        // seventh place.
        const size_t at = static_cast<size_t>((index - 1) * PLACES_IN_A_ROW + i - 1);
        const BossDirectory::Place* place = at < places.size() ? &places[at] : nullptr;
        const auto suffix = std::to_string(i);
        auto& hit = row.place("place" + suffix, ui::newNode({150, 190}));
        row.setShown({"frame" + suffix, "fresh" + suffix}, false);
        // The last row may be part empty: with 6 places, slots 3 and 4 of row 2 fall past the end
        // and are blanked.
        if (!place) {
            hit.setVisible(false);
            hide(row, "head" + suffix);
            hide(row, "name" + suffix);
            continue;
        }
        row.setShown({"frame" + suffix}, true);
        row.setShown({"fresh" + suffix}, place->refreshed);
        showPicture(row, "head" + suffix, place->head);
        showPicture(row, "name" + suffix, place->name);
        ui::onTap(hit, place->open);
    }
}

}  // namespace

std::unique_ptr<Node> BossDirectory::newGrid(std::vector<Place> places) {
    // Rounds up, so a part-filled row counts: 8 places give 2 rows and no scroll bar, 9 give 3
    // rows and a bar, none give 0 rows.
    const int rows = static_cast<int>((places.size() + PLACES_IN_A_ROW - 1) / PLACES_IN_A_ROW);
    auto shared = std::make_shared<std::vector<Place>>(std::move(places));
    return ui::newSimpleTableview(
        {.cell = "BossDirectory.row",
         .count = rows,
         .scrollBar = rows > BOSS_DIRECTORY_ROWS_IN_VIEW,
         .updateCell = [shared](TableCell& row, int index) { fillRow(row, *shared, index); }});
}

std::unique_ptr<Node> BossDirectory::newDetail(Detail detail) {
    auto page = ui::newView("BossDirectory.detail");
    page->setPicture("title", detail.title);
    page->place("text", ui::newScrollText(HtmlUtil::lines(detail.lines), {.width = 540}));
    ItemList rewards;
    for (const int64_t id : detail.rewards) rewards.push_back({.typeid_ = id, .num = 1});
    page->place("rewards", ui::newRewardPreview({REWARDS_WIDTH, REWARDS_HEIGHT}, {.showNum = false})).show(rewards);
    page->place("back", ui::newYellow1Button("返 回", std::move(detail.back)));
    page->place("go", ui::newGreen1Button(detail.goCaption, std::move(detail.go)));
    return page;
}
