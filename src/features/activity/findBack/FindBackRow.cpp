/*
 * Fills one row of the retrieval list from an entry and formats its picture, counts and rewards.
 * The entry's type finds the row of the retrieve table, and that row decides the picture and,
 * through FindBackModel, the two rewards. Cells may have shown another entry before, so a fill
 * also removes or hides what the new entry lacks. The button hands the entry and its preview on to
 * the count popup.
 */
#include "features/activity/findBack/FindBackRow.h"

#include <fmt/format.h>

#include "features/activity/findBack/FindBackEvents.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/goods/RewardStrip.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int64_t PICTURE_OF_MAP = 4;
// Has to stay equal to ESCORT in FindBackModel.cpp, which is local to that file.
constexpr int64_t FIND_BACK_ROW_ESCORT = 1;
constexpr int64_t TEN_THOUSAND = 10000;
constexpr const char* REWARD_PLACES[] = {"reward1", "reward2"};

/// Escort rewards carry their own bind flags; of the others the second is bound and the first not.
config::Item shownItem(const gameconfig::retrieveRow& row, config::Item item, size_t position) {
    if (row.cfgType() != FIND_BACK_ROW_ESCORT) item.bind = position == 1;
    return item;
}

void showReward(TableCell& cell, const gameconfig::retrieveRow& row, const config::Item& item, size_t position) {
    // An empty reward clears its place, or the icon of an earlier fill would stay in the cell.
    if (item.typeid_ == 0) return cell.removeChildByName(REWARD_PLACES[position]);
    auto& icon = cell.place(REWARD_PLACES[position], ui::newGoodsIcon(shownItem(row, item, position)));
    // Only the first reward of the other kinds is shortened: the trial land's 20000000 reads
    // "2000w". Escort counts and second rewards keep the icon's own number.
    if (position == 0 && row.cfgType() != FIND_BACK_ROW_ESCORT && item.num > 1)
        icon.setNumText(FindBackUtil::shortCount(item.num));
}

}  // namespace

namespace FindBackUtil {

std::string kindPicture(const gameconfig::retrieveRow& row) {
    return fmt::format("#findBack/{}.png", row.iconType() == PICTURE_OF_MAP ? row.mapId() : row.iconType());
}

std::string shortCount(int64_t count) {
    // The division drops the remainder, so 19999 reads "1w" just as 10000 does.
    return count < TEN_THOUSAND ? std::to_string(count) : std::to_string(count / TEN_THOUSAND) + "w";
}

RetrievePreview previewOf(const RetrieveEntry& entry) {
    const auto row = gameconfig::retrieve().find(entry.type);
    return row ? FindBackModel::getItemsByCfgtype(*row) : RetrievePreview{};
}

}  // namespace FindBackUtil

void fillFindBackRow(TableCell& cell, const RetrieveEntry& entry) {
    cell.setText("times", fmt::format("找回次数:{}次", entry.remain_times));
    // The button is made once per cell, but the click handler is set on each fill and holds a copy
    // of the entry. Without that, a reused cell would open the popup of its former entry.
    cell.placeOnce("retrieve", [] { return ui::newGreen1Button("找 回"); })
        .onClick([entry] {
            openPanel<EventType::OPEN_CLOSE_FINDBACK_TIP_VIEW>(
                FindBackTipOptions{.cfg = entry, .goodsTab = FindBackUtil::previewOf(entry)});
        })
        .leadsToAView();
    const auto row = gameconfig::retrieve().find(entry.type);
    // A kind newer than our table shows no picture and no rewards.
    if (!row) {
        if (auto* kind = cell.find("kind")) kind->setVisible(false);
        for (const char* place : REWARD_PLACES) cell.removeChildByName(place);
        return;
    }
    // Showing the picture again undoes the hiding done when the same cell held an entry without a
    // table row.
    cell.setPicture("kind", FindBackUtil::kindPicture(*row)).setVisible(true);
    const RetrievePreview preview = FindBackModel::getItemsByCfgtype(*row);
    for (size_t position = 0; position < preview.size(); ++position)
        showReward(cell, *row, preview[position], position);
}
