/*
 * Lets the player recycle faction pieces through a shared recycle page, to which it supplies the
 * rules: which goods qualify, what they yield and where the confirmed ids go. The filter menu
 * chooses all pieces of one quality class at once. Confirming only sends the request; the page is
 * told of the recycling when the server's success event arrives.
 */
#include "features/faction/faction/FactionModel.h"
#include "features/faction/factionEquip/FactionEquipController.h"
#include "features/faction/factionEquip/FactionEquipEvents.h"
#include "features/faction/factionEquip/FactionEquipTabs.h"
#include "game/role/RoleModel.h"
#include "game/widgets/goods/RecyclePage.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/DropDownMenu.h"

namespace {

bool isRecyclable(const GoodsModel& goods) {
    // Having a row in the recycle table is the whole test, so yieldOf finds a yield for each piece
    // that passes it.
    return FactionModel::getCurrInfoById(goods.typeId()).has_value();
}

PieceYield yieldOf(const GoodsModel& goods) {
    const auto row = FactionModel::getCurrInfoById(goods.typeId());
    return row ? PieceYield{.items = row->recycle_items(), .exp = row->recycle_exp()} : PieceYield{};
}

/// Own-faction classes take the role's faction's pieces, the others the other faction's.
bool matches(const gameconfig::faction_equip_divide_showRow& filter, const GoodsModel& goods) {
    const auto row = FactionModel::getCurrInfoById(goods.typeId());
    if (!row) return false;
    // For a role of faction 2, a piece of faction 1 gives false and so fits only classes whose
    // isCamp is false. Grade and colour must then be equal as well, not merely lower.
    const bool own = row->faction_id() == myRole().faction_id();
    return own == filter.isCamp() && row->gradeNeed() == filter.gradeNeed() && row->color() == filter.color();
}

}  // namespace

void FactionEquipRecyleView::build() {
    page_ = &place("page", ui::newRecyclePage({
                               .isRecyclable = isRecyclable,
                               .yieldOf = yieldOf,
                               .alertTag = "FactionrecycleSpiritEquip",
                               .onConfirm = FactionEquipController::m_role2_faction_equip_divide_tos,
                               .chosenNameColor = ui::color::blue,
                           }));
    setText("filterLabel", "选择品质", ui::color::def1);
    place("filterBtn", ui::newBlueButton("筛选回收", [this] { openFilter(); }));
    listen<EventType::FACTION_EQUIP_RECYCLE_SUCC>([this] { page_->recycled(); });
}

void FactionEquipRecyleView::openFilter() {
    std::vector<Markup> titles;
    // The titles keep the list's order, because filterBy finds its class by the chosen row's
    // position.
    for (const auto& row : FactionModel::getInstance().getRecyclingList())
        titles.push_back(HtmlUtil::fromDesign(row.title()));
    // The button stands at the panel's foot: the list grows upwards from its top, leaving it in sight.
    ui::showDropDownMenuAbove(
        get("filterBtn"),
        {.titles = std::move(titles), .listener = guard([this](int64_t row) { filterBy(static_cast<int>(row)); })});
}

void FactionEquipRecyleView::filterBy(int row) {
    const auto& filters = FactionModel::getInstance().getRecyclingList();
    // Rows count from 1, so row 1 is the first class; at() throws for a row outside the list.
    const auto& filter = filters.at(row - 1);
    // The plain label that build placed under this name is removed before the marked-up title
    // takes the name over.
    removeChildByName("filterLabel");
    setHtml("filterLabel", HtmlUtil::fromDesign(filter.title()));
    // The predicate holds the class by reference, so it is meant for use during this call only.
    page_->chooseWhere([&filter](const GoodsModel& goods) { return matches(filter, goods); });
}
