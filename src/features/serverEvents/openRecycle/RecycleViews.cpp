/*
 * Provides the base shared by the recycle tabs, plus the first-drop and first-kill views. The base
 * shows the kind's date range and listens to the model; each view then redraws its whole list
 * whenever its own kind is reported. First drops are cards for display only, while first-kill rows
 * carry a claim button that sends its request through the controller.
 */
#include "features/serverEvents/openRecycle/RecycleViews.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/serverEvents/openRecycle/OpenRecycleController.h"
#include "game/items/GoodsModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"
#include "runtime/util/Dates.h"
#include "tables/open_recycle_all.h"
#include "tables/open_recycle_boss.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/lists/TableView.h"

namespace {

OpenRecycleModel& recycleViewsModel() {
    return OpenRecycleModel::getInstance();
}

std::string diamondsOf(const config::Item& gold) {
    return text::number(gold.num) + "钻石";
}

void fillDropCard(BaseLayer& card, const RecycleEntry& entry) {
    const auto row = OpenRecycleModel::getFirstDropConfig(entry.id());
    if (!row) return;
    const auto goods = GoodsModel::create(row->item_id());
    card.place("icon", std::make_unique<GoodsItem>(goods, GoodsItemOptions{.clickEnable = true}));
    card.setText("name", goods->getNamePrefixed(),
                 ui::goodsColor(GameUtil::getIndexByItemColor(goods->itemConfig().color())));
    card.setText("gold", diamondsOf(row->gold()), ui::color::yellow);
    card.setText("remain", fmt::format("剩余{}件", entry.remain_num()));
    // Any status past unmet shows the finished mark, a claimable one included, as this card has no
    // button.
    card.setShown({"done"}, entry.status() > 0);
}

}  // namespace

// Returns a copy, so views can sort it without disturbing the model. A kind not yet reported gives
// an empty list, the same as one reported without entries.
std::vector<RecycleEntry> RecycleKindView::entriesOf(int kind) {
    const auto* infos = recycleViewsModel().getInfos(kind);
    return infos ? infos->info : std::vector<RecycleEntry>{};
}

// A higher rank is more urgent: claimable 2, unmet 1, anything else 0. Ascending sorts therefore
// negate it.
int RecycleKindView::rankOf(int status) {
    return status == CLAIM_CLAIMABLE ? 2 : status == CLAIM_UNMET ? 1 : 0;
}

void RecycleKindView::build() {
    if (const auto row = gameconfig::open_recycle_all().find(kind_)) {
        setText("time", GameUtil::getDateByOpenday(row->start_day()) + "-" + GameUtil::getDateByOpenday(row->end_day()),
                ui::color::green);
    }
    // The signal fires for every kind, so the comparison keeps a report for another tab from
    // rebuilding this list.
    recycleViewsModel().datainfoChanged.connect(*this, [this](int kind) {
        if (kind == kind_) updateTable();
    });
}

std::vector<RecycleEntry> EquipFirstDropView::sorted(std::vector<RecycleEntry> entries) {
    std::ranges::stable_sort(entries, {}, [](const RecycleEntry& entry) {
        // An unmet entry 5 with stock gives (-1, 0, 5) and precedes an unmet entry 2 without
        // stock, (-1, 1, 2).
        return std::tuple(-rankOf(entry.status()), entry.remain_num() > 0 ? 0 : 1, entry.id());
    });
    return entries;
}

void EquipFirstDropView::updateTable() {
    RecycleCards::show<RecycleEntry>(*this, "EquipFirstDropView", sorted(entriesOf(kind())), fillDropCard);
}

std::vector<RecycleEntry> BossFirstKillView::sorted(std::vector<RecycleEntry> entries) {
    std::ranges::stable_sort(entries, {}, [](const RecycleEntry& entry) {
        // Claimable is tested before the name, since a claimable entry may already carry the
        // player's own name and would otherwise sink to the killed group.
        const int group = entry.status() == CLAIM_CLAIMABLE ? 0 : entry.role_name().empty() ? 1 : 2;
        return std::pair(group, entry.id());
    });
    return entries;
}

void BossFirstKillView::updateTable() {
    // Removed before the empty check, so a report without entries clears the tab.
    if (Node* list = find("list")) list->removeFromParent();
    const auto entries = sorted(entriesOf(kind()));
    if (entries.empty()) return;
    auto& list = place(
        "list",
        ui::newList<RecycleEntry>({.cell = "BossFirstKillView.row"}, [](TableCell& cell, const RecycleEntry& entry) {
            const auto row = gameconfig::open_recycle_boss().find(entry.id());
            cell.setText("name", row ? row->name() : "");
            cell.setText("reward", row ? diamondsOf(row->gold()) : "", ui::color::yellow);
            // Must agree with the grouping in sorted: a claimable row keeps its button even when a
            // killer is named.
            const bool killedBy = entry.status() != CLAIM_CLAIMABLE && !entry.role_name().empty();
            cell.setText("killer", killedBy ? entry.role_name() : "", ui::color::green);
            if (killedBy) {
                // Hides a "claim" node already in the cell, as the return below skips placing a
                // button.
                if (Node* button = cell.find("claim")) button->setVisible(false);
                return;
            }
            const bool claimable = entry.status() == CLAIM_CLAIMABLE;
            auto& button =
                cell.place("claim", ui::newGreen3Button(claimable ? "领取奖励" : "未击杀", [id = entry.id()] {
                               OpenRecycleController::m_open_recycle_fetch_tos(OpenRecycleModel::BOSS_FIRST_KILL, id);
                           }));
            // Until the reward is claimable the button stays visible but grey, labelled as not yet
            // killed.
            button.kind(ButtonKind::Claims).setGrey(!claimable);
        }));
    list.show(entries);
}
